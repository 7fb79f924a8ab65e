#include "ovpointindex.h"

#include "ovidarray.h"
#include "ovpointlist.h"

#include "testrecorder.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

// A point that counts its destructions, to see which points a re-sort deletes.
class CountedPoint : public OvPoint {
public:
    CountedPoint(unsigned number, double x, int* deaths) : OvPoint(number, x), m_deaths(deaths) {}
    ~CountedPoint() override { ++*m_deaths; }

private:
    int* m_deaths;
};

// A list of counted points with the given numbers; point i has X = i (its place in the list).
struct NumberedList {
    explicit NumberedList(std::initializer_list<unsigned> numbers) {
        for (unsigned number : numbers) {
            points.push_back(new CountedPoint(number, static_cast<double>(points.size()), &deaths));
            list.AddTail(points.back());
        }
    }
    std::vector<unsigned> Numbers() const {
        std::vector<unsigned> numbers;
        for (OvPoint* p = list.First(); p; p = list.Next(p))
            numbers.push_back(p->GetNumber());
        return numbers;
    }

    int deaths = 0; // outlives the list, which deletes the remaining points
    OvPointList list;
    std::vector<OvPoint*> points; // in the order added, not owned
};

std::vector<unsigned> Ids(const TOvArray<unsigned int>& ids) {
    std::vector<unsigned> values;
    for (int i = 0; i < ids.GetSize(); ++i)
        values.push_back(*ids.GetAt(i));
    return values;
}

TEST(OvPointNumberIndex, FirstPointOfARepeatedNumberWins) {
    NumberedList fixture{5, 2, 5, 9};
    OvPointNumberIndex index(&fixture.list);
    EXPECT_EQ(index.GetList(), &fixture.list);
    EXPECT_EQ(index.GetCount(), 4); // the repeated 5 is counted too
    EXPECT_EQ(index.Find(5), fixture.points[0]);
    EXPECT_EQ(index.Find(2), fixture.points[1]);
    EXPECT_EQ(index.Find(9), fixture.points[3]);
    EXPECT_EQ(index.Find(7), nullptr);
    EXPECT_EQ(index.Find(0), nullptr);
}

TEST(OvPointNumberIndex, SortKeepsTheFirstPointOfEachNumberAndDeletesTheOthers) {
    NumberedList fixture{5, 2, 5, 9};
    OvPointNumberIndex index(&fixture.list);
    ASSERT_TRUE(index.SortList());
    EXPECT_EQ(fixture.Numbers(), (std::vector<unsigned>{2, 5, 9}));
    EXPECT_EQ(fixture.deaths, 1);
    // The nodes themselves were moved: the first 5 (X = 0) stays, and the index still holds.
    EXPECT_EQ(fixture.list.GetAt(1), fixture.points[0]);
    EXPECT_EQ(fixture.list.GetAt(0), fixture.points[1]);
    EXPECT_EQ(fixture.list.Last(), fixture.points[3]);
    EXPECT_EQ(index.Find(5), fixture.points[0]);
    EXPECT_EQ(fixture.list.Last()->GetNext(), nullptr);
    EXPECT_EQ(fixture.list.First()->GetPrev(), nullptr);
}

TEST(OvPointNumberIndex, NumbersCompareAsUnsigned) {
    NumberedList fixture{UINT_MAX, 0x80000000u, 1, 0, 0x7FFFFFFFu};
    OvPointNumberIndex index(&fixture.list);
    EXPECT_EQ(index.Find(UINT_MAX), fixture.points[0]);
    ASSERT_TRUE(index.SortList());
    EXPECT_EQ(fixture.Numbers(), (std::vector<unsigned>{0, 1, 0x7FFFFFFFu, 0x80000000u, UINT_MAX}));
}

TEST(OvPointNumberIndex, EmptyList) {
    OvPointList list;
    OvPointNumberIndex index(&list);
    EXPECT_TRUE(index.Rebuild());
    EXPECT_EQ(index.GetCount(), 0);
    EXPECT_EQ(index.Find(0), nullptr);
    EXPECT_TRUE(index.SortList());
    EXPECT_TRUE(list.IsEmpty());
}

TEST(OvPointNumberIndex, NoList) {
    OvPointNumberIndex index(nullptr);
    EXPECT_FALSE(index.Rebuild());
    EXPECT_EQ(index.GetCount(), 0);
    EXPECT_EQ(index.Find(0), nullptr);
    EXPECT_FALSE(index.SortList());
}

TEST(OvPointNumberIndex, RebuildTakesTheListAsItIsNow) {
    NumberedList fixture{3, 4};
    OvPointNumberIndex index(&fixture.list);
    OvPoint* added = fixture.list.AddTail(new OvPoint(8));
    delete fixture.list.Remove(fixture.points[0]);
    EXPECT_EQ(index.Find(8), nullptr); // a snapshot until rebuilt
    EXPECT_TRUE(index.Rebuild());
    EXPECT_EQ(index.GetCount(), 2);
    EXPECT_EQ(index.Find(3), nullptr);
    EXPECT_EQ(index.Find(4), fixture.points[1]);
    EXPECT_EQ(index.Find(8), added);
}

TEST(OvPointNumberIndex, SortRelinksOnlyPointsThatAreInTheList) {
    // A stale index is a caller error, but the re-sort must still leave a sound list: it
    // links in only the points it took out of the list.
    NumberedList fixture{7, 3, 7};
    OvPointNumberIndex index(&fixture.list);
    delete fixture.list.Remove(fixture.points[0]); // the indexed 7 is gone
    fixture.list.AddTail(new OvPoint(1));
    ASSERT_TRUE(index.SortList());
    EXPECT_EQ(fixture.Numbers(), (std::vector<unsigned>{1, 3, 7}));
    EXPECT_EQ(fixture.list.GetAt(2), fixture.points[2]);
    EXPECT_EQ(index.Find(7), fixture.points[2]);
}

TEST(OvPointNumberIndex, SortSendsNoInsertOrRemoveMessages) {
    NumberedList fixture{9, 4, 9, 1};
    Recorder recorder;
    ASSERT_TRUE(fixture.list.Attach(&recorder));
    OvPointNumberIndex index(&fixture.list);
    ASSERT_TRUE(index.SortList());
    // Nothing of the re-linking reaches the observers; at most the list's own summary that
    // tells them to rebuild.
    for (const auto& message : recorder.messages) {
        EXPECT_EQ(message.code, OvNotifyChanged);
        EXPECT_EQ(message.data, nullptr);
    }
    EXPECT_LE(recorder.messages.size(), 1u);

    // Notifications are on again afterwards.
    recorder.messages.clear();
    OvPoint* added = fixture.list.AddTail(new OvPoint(12));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].code, OvNotifyInserted);
    EXPECT_EQ(recorder.messages[0].data, added);

    // A caller that holds the notifications keeps them held.
    recorder.messages.clear();
    fixture.list.SetNotify(false);
    ASSERT_TRUE(OvPointNumberIndex(&fixture.list).SortList());
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_FALSE(fixture.list.IsNotifying());
    fixture.list.SetNotify(true);
}

// Against an ordered map filled independently: numbers of every size, repeated ones, numbers
// that hash to neighbouring slots (multiples of a power of two), and look-ups of absent ones.
TEST(OvPointNumberIndex, FindsWhatAnOrderedMapOfTheFirstPointsFinds) {
    std::mt19937 random(17);
    OvPointList list;
    std::map<unsigned, OvPoint*> firsts;
    for (int i = 0; i < 20000; ++i) {
        unsigned number = 0;
        switch (i % 4) {
        case 0:
            number = static_cast<unsigned>(random());
            break;
        case 1:
            number = static_cast<unsigned>(i / 4 + 1);
            break;
        case 2:
            number = static_cast<unsigned>(random() % 64) << 20;
            break;
        default:
            number = static_cast<unsigned>(random() % 2000);
            break; // repeats
        }
        OvPoint* point = list.AddTail(new OvPoint(number, i));
        firsts.emplace(number, point);
    }
    for (unsigned edge : {0u, 1u, 4294967295u, 2147483648u})
        firsts.emplace(edge, list.AddTail(new OvPoint(edge)));

    OvPointNumberIndex index(&list);
    EXPECT_EQ(index.GetCount(), 20004);
    for (const auto& [number, point] : firsts)
        ASSERT_EQ(index.Find(number), point) << number;
    for (int i = 0; i < 20000; ++i) {
        const unsigned number = static_cast<unsigned>(random());
        const auto it = firsts.find(number);
        ASSERT_EQ(index.Find(number), it == firsts.end() ? nullptr : it->second) << number;
    }

    ASSERT_TRUE(index.SortList());
    std::vector<OvPoint*> sorted;
    for (OvPoint* p = list.First(); p; p = list.Next(p))
        sorted.push_back(p);
    std::vector<OvPoint*> expected;
    for (const auto& entry : firsts)
        expected.push_back(entry.second);
    EXPECT_EQ(sorted, expected);
}

TEST(CommonPointNumbers, KeepsTheOrderAndRepeatsOfTheSecondList) {
    NumberedList first{1, 3};
    NumberedList second{3, 1, 3, 7};
    TOvArray<unsigned int> ids;
    ids.Add(99); // replaced, not appended to
    CommonPointNumbers(ids, &first.list, &second.list);
    EXPECT_EQ(Ids(ids), (std::vector<unsigned>{3, 1, 3}));
    EXPECT_EQ(first.Numbers(), (std::vector<unsigned>{1, 3})); // lists untouched
    EXPECT_EQ(second.Numbers(), (std::vector<unsigned>{3, 1, 3, 7}));
}

TEST(CommonPointNumbers, MissingOrEmptyListsGiveNoNumbers) {
    NumberedList some{1, 2};
    OvPointList empty;
    struct Case {
        OvPointList* first;
        OvPointList* second;
    } cases[] = {{nullptr, &some.list},
                 {&some.list, nullptr},
                 {&empty, &some.list},
                 {&some.list, &empty},
                 {nullptr, nullptr}};
    for (const Case& c : cases) {
        TOvArray<unsigned int> ids;
        ids.Add(5);
        CommonPointNumbers(ids, c.first, c.second);
        EXPECT_TRUE(ids.IsEmpty());
    }
}

} // namespace

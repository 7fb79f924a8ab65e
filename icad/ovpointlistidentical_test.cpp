/*
 * Checks CollectIdenticalPoints by point number: how many matches it counts, which points it
 * appends to the result and in what order, and that its inputs stay as they were. Fill builds the
 * lists and Numbers reads them back in list order, repeats included, so that whole lists compare
 * as vectors.
 */
#include "ovpointlist.h"

#include "testpoints.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A list of points with these numbers, at x = 100 * number + the point's position, on photo
// `photo`.
void Fill(OvPointList& list, const std::vector<unsigned>& numbers, int photo = 0) {
    for (size_t i = 0; i < numbers.size(); ++i) {
        // Adding the position keeps points of one number apart: {7, 7} gives x = 700 and 701.
        OvPoint* p = list.AddCopy(OvPoint(numbers[i], 100.0 * numbers[i] + i, 0, 0));
        p->SetPhoto(photo);
    }
}

std::vector<unsigned> Numbers(const OvPointList& list) {
    std::vector<unsigned> numbers;
    for (const OvPoint* p = list.First(); p; p = OvPointList::Next(p))
        numbers.push_back(p->GetNumber());
    return numbers;
}

TEST(CollectIdenticalPoints, EachPointOfTheSecondListMatchesOnce) {
    const struct {
        const char* what;
        std::vector<unsigned> first, second;
        int count;
        std::vector<unsigned> result;
    } cases[] = {
        {"two sevens against one", {7, 7}, {7}, 1, {7}},
        {"two sevens against two", {7, 7}, {7, 7}, 2, {7, 7}},
        {"in the first list's order", {3, 1, 2, 9}, {1, 2, 3, 5}, 3, {3, 1, 2}},
        {"nothing in common", {1, 2}, {3}, 0, {}},
        {"an empty second list", {1, 2}, {}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OvPointList first, second, result;
        Fill(first, c.first, 1);
        Fill(second, c.second, 2); // photos differ and are not compared
        // The 42 already in the result must survive in front, since matches are appended and the
        // list is not cleared first.
        Fill(result, {42});
        EXPECT_EQ(OvPointList::CollectIdenticalPoints(&first, &second, &result), c.count);
        std::vector<unsigned> expected = {42};
        expected.insert(expected.end(), c.result.begin(), c.result.end());
        EXPECT_EQ(Numbers(result), expected);
        // Matched points are removed from a working copy, never from the second list itself.
        EXPECT_EQ(Numbers(second), c.second); // untouched
        EXPECT_EQ(Numbers(first), c.first);
    }
}

// The copies are the first list's points, the first of a repeated number first.
TEST(CollectIdenticalPoints, TheResultHoldsCopiesOfTheFirstListsPoints) {
    OvPointList first, second, result;
    Fill(first, {7, 7}, 1);
    Fill(second, {7}, 2);
    ASSERT_EQ(OvPointList::CollectIdenticalPoints(&first, &second, &result), 1);
    ASSERT_EQ(result.Count(), 1);
    // Only one 7 can match, and it must be the one at x = 700, not 701.
    ExpectSameValues(*result.First(), *first.First());
    EXPECT_NE(result.First(), first.First());
}

TEST(CollectIdenticalPoints, TheFirstListAsTheResultOrANullList) {
    OvPointList first, second;
    Fill(first, {1, 2});
    Fill(second, {2, 1});
    EXPECT_EQ(OvPointList::CollectIdenticalPoints(&first, &second, &first), 2);
    // The copies go behind the originals in the first list's order, although the second list holds
    // 2 before 1.
    EXPECT_EQ(Numbers(first), (std::vector<unsigned>{1, 2, 1, 2}));
    EXPECT_EQ(OvPointList::CollectIdenticalPoints(nullptr, &second, &first), 0);
    EXPECT_EQ(OvPointList::CollectIdenticalPoints(&first, nullptr, &first), 0);
    EXPECT_EQ(OvPointList::CollectIdenticalPoints(&first, &second, nullptr), 0);
    // Still the four points from the first call: a null list returns 0 before anything is added.
    EXPECT_EQ(first.Count(), 4);
}

} // namespace

/*
 * Tests TOvArray for ownership, index limits, growth and sorting. Tracked counts its live objects,
 * and the fixture demands a count of zero after each test, so a leak or a double delete fails even
 * a test that looks at something else. Fragile makes one allocation fail, to produce the null
 * cells that the array counts but has no value for. Keyed sorts by its key alone and carries its
 * original index, which makes the order of equal keys visible.
 */
#include "ovarray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

namespace {

// A value that counts its live copies, so ownership faults (a leak, a double delete, a value
// deleted while still held) show up as a wrong count or a sanitizer report.
struct Tracked {
    static int live;
    int value;
    explicit Tracked(int v) : value(v) { ++live; }
    // Has to count as well, since the array makes its own values with this constructor. The
    // implicit one would leave live too low when those copies are destroyed.
    Tracked(const Tracked& other) : value(other.value) { ++live; }
    virtual ~Tracked() { --live; }
    bool operator==(const Tracked& other) const { return value == other.value; }
};
int Tracked::live = 0;

// A value whose allocation can be made to fail once.
struct Fragile {
    static bool failNext;
    int value;
    explicit Fragile(int v) : value(v) {}
    bool operator==(const Fragile& other) const { return value == other.value; }
    bool operator<=(const Fragile& other) const { return value <= other.value; }
    // The array allocates with new (std::nothrow), which picks this overload. As it is noexcept, a
    // null return makes the whole new expression null and no constructor runs. Declaring it also
    // hides the global forms, so a plain new Fragile would not compile.
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
        if (failNext) {
            // Resets itself, so only the next allocation fails and the ones after it succeed.
            failNext = false;
            return nullptr;
        }
        return ::operator new(size, std::nothrow);
    }
    static void operator delete(void* p) noexcept { ::operator delete(p); }
    // Matches the nothrow operator new and is called only if a constructor throws. The array's own
    // delete uses the overload above.
    static void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
};
bool Fragile::failNext = false;

class OvArrayTest : public ::testing::Test {
protected:
    // Starts from zero, so that a leak in one test does not fail the next one too.
    void SetUp() override { Tracked::live = 0; }
    // Runs after the test body has returned, when its local arrays and values are already
    // destroyed.
    void TearDown() override { EXPECT_EQ(Tracked::live, 0) << "values leaked or freed twice"; }

    // Adds the values first, first + 1 and so on. Each temporary dies at the end of its statement,
    // so live afterwards counts only the array's copies.
    static void Fill(TOvArray<Tracked>& array, int n, int first = 0) {
        for (int i = 0; i < n; ++i)
            array.Add(Tracked(first + i));
    }

    static std::vector<int> Values(const TOvArray<Tracked>& array) {
        std::vector<int> values;
        for (int i = 0; i < array.GetSize(); ++i)
            values.push_back(array.GetAt(i) ? array.GetAt(i)->value : -1);
        return values;
    }
};

TEST_F(OvArrayTest, NewArrayHas256EmptyCells) {
    TOvArray<Tracked> array;
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_EQ(array.GetCapacity(), 256);
    EXPECT_EQ(array.GetAt(0), nullptr);
}

TEST_F(OvArrayTest, AddStoresOwnCopies) {
    TOvArray<Tracked> array;
    Tracked original(5);
    Tracked* stored = array.Add(original);
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, &original);
    EXPECT_EQ(stored, array.GetAt(0));
    EXPECT_EQ(stored->value, 5);
    // The original and the array's copy.
    EXPECT_EQ(Tracked::live, 2);
    original.value = 6;
    EXPECT_EQ(array.GetAt(0)->value, 5);
}

TEST_F(OvArrayTest, The257thAddDoublesTheCapacityAndKeepsTheValues) {
    TOvArray<Tracked> array;
    Fill(array, 256);
    EXPECT_EQ(array.GetCapacity(), 256);
    std::vector<Tracked*> before;
    for (int i = 0; i < 256; ++i)
        before.push_back(array.GetAt(i));

    // The table is full at 256, so this call doubles it to 512 before storing. Growing moves cell
    // pointers only, which is why the addresses noted above must still hold.
    array.Add(Tracked(256));
    EXPECT_EQ(array.GetCapacity(), 512);
    ASSERT_EQ(array.GetSize(), 257);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(array.GetAt(i), before[i]) << i; // the values stay where they were
        EXPECT_EQ(array.GetAt(i)->value, i);
    }
    EXPECT_EQ(array.GetAt(256)->value, 256);

    // Adds the values 257 to 512. The last of them meets a count of 512 in a table of 512 cells,
    // which doubles it to 1024 and leaves 513 values.
    Fill(array, 256, 257);
    EXPECT_EQ(array.GetCapacity(), 1024);
    EXPECT_EQ(array.GetSize(), 513);
}

TEST_F(OvArrayTest, AddingOwnValueToAFullArray) {
    TOvArray<Tracked> array;
    Fill(array, 256, 100);
    // The reference points into the array's own storage while the table grows.
    array.Add(*array.GetAt(0));
    // The first call put a copy of 100 in cell 256. This one copies the 355 from cell 255 into
    // cell 0 and moves the rest up, so the 100 ends in cell 257.
    array.InsertAt(*array.GetAt(255), 0);
    EXPECT_EQ(array.GetAt(257)->value, 100);
    EXPECT_EQ(array.GetAt(0)->value, 355);
}

TEST_F(OvArrayTest, InsertAtMovesLaterCellsUp) {
    const struct {
        int index;
        bool stored;
        std::vector<int> expected;
    } cases[] = {
        {0, true, {9, 0, 1, 2}},     {1, true, {0, 9, 1, 2}}, {3, true, {0, 1, 2, 9}},
        {4, false, {0, 1, 2}},       {-1, false, {0, 1, 2}},  {INT_MAX, false, {0, 1, 2}},
        {INT_MIN, false, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        TOvArray<Tracked> array;
        Fill(array, 3);
        Tracked* stored = array.InsertAt(Tracked(9), c.index);
        EXPECT_EQ(stored != nullptr, c.stored) << c.index;
        if (stored) {
            EXPECT_EQ(stored, array.GetAt(c.index));
        }
        EXPECT_EQ(Values(array), c.expected) << c.index;
        EXPECT_EQ(array.GetAt(array.GetSize()), nullptr);
    }
}

TEST_F(OvArrayTest, InsertAtIntoAFullArrayGrows) {
    TOvArray<Tracked> array;
    Fill(array, 256);
    // Checks the cells on both sides of the insertion after the table has grown: 99 stays, the old
    // 100 moves to cell 101 and the last value, 255, to cell 256.
    array.InsertAt(Tracked(-5), 100);
    EXPECT_EQ(array.GetCapacity(), 512);
    EXPECT_EQ(array.GetSize(), 257);
    EXPECT_EQ(array.GetAt(99)->value, 99);
    EXPECT_EQ(array.GetAt(100)->value, -5);
    EXPECT_EQ(array.GetAt(101)->value, 100);
    EXPECT_EQ(array.GetAt(256)->value, 255);
}

TEST_F(OvArrayTest, RemoveAtDeletesAndMovesLaterCellsDown) {
    const struct {
        int index;
        std::vector<int> expected;
    } cases[] = {
        {0, {1, 2}},     {1, {0, 2}},          {2, {0, 1}},          {3, {0, 1, 2}},
        {-1, {0, 1, 2}}, {INT_MAX, {0, 1, 2}}, {INT_MIN, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        TOvArray<Tracked> array;
        Fill(array, 3);
        array.RemoveAt(c.index);
        EXPECT_EQ(Values(array), c.expected) << c.index;
        // A valid index must delete exactly one value, which leaves 2 alive. A refused one leaves
        // all 3.
        EXPECT_EQ(Tracked::live, static_cast<int>(c.expected.size())) << c.index;
        EXPECT_EQ(array.GetAt(static_cast<int>(c.expected.size())), nullptr);
    }
}

TEST_F(OvArrayTest, RemoveAtZeroMovesTheLaterValuesDown) {
    TOvArray<Tracked> array;
    Fill(array, 3);
    Tracked* second = array.GetAt(1);
    Tracked* third = array.GetAt(2);
    array.RemoveAt(0);
    EXPECT_EQ(array.GetAt(0), second);
    EXPECT_EQ(array.GetAt(1), third);
    EXPECT_EQ(array.GetAt(2), nullptr);
    // Nothing beyond the count is copied or deleted again.
    TOvArray<Tracked> copy;
    copy = array;
    EXPECT_EQ(copy.GetSize(), 2);
    // Two values in the array and two in its copy. The cell vacated by the removal adds nothing.
    EXPECT_EQ(Tracked::live, 4);
}

TEST_F(OvArrayTest, RemoveAllLeaves256CellsWhateverTheCapacity) {
    // Covers an empty table, a full one and tables that have grown to 512 and 1024 cells, all of
    // which must go back to 256.
    for (int n : {0, 3, 256, 257, 1000}) {
        TOvArray<Tracked> array;
        Fill(array, n);
        array.RemoveAll();
        EXPECT_EQ(array.GetSize(), 0) << n;
        EXPECT_EQ(array.GetCapacity(), 256) << n;
        EXPECT_EQ(array.GetAt(0), nullptr);
        EXPECT_EQ(Tracked::live, 0) << n;
        Fill(array, 1, 42); // still usable
        EXPECT_EQ(array.GetAt(0)->value, 42);
    }
}

TEST_F(OvArrayTest, FindSearchesTheRangeCutToTheCellsInUse) {
    TOvArray<Tracked> array;
    for (int v : {5, 7, 5, 9})
        array.Add(Tracked(v));
    const struct {
        int value, start, end, expected;
    } cases[] = {
        {5, 0, -1, 0},
        {5, 1, -1, 2},
        {9, 0, -1, 3},
        {9, 0, 3, -1},
        {7, 2, 2, -1},
        {5, 2, 2, -1},
        {42, 0, -1, -1},
        {5, -3, -1, 0},
        {9, 0, 100, 3},
        {5, 0, -2, -1},
        {5, 4, -1, -1},
        {5, INT_MAX, -1, -1},
        {9, INT_MIN, INT_MAX, 3},
        {7, 3, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(array.Find(Tracked(c.value), c.start, c.end), c.expected)
            << "Find(" << c.value << ", " << c.start << ", " << c.end << ")";
    EXPECT_EQ(array.Find(Tracked(9)), 3);

    TOvArray<Tracked> empty;
    EXPECT_EQ(empty.Find(Tracked(5), 0, -1), -1);
    EXPECT_EQ(empty.Find(Tracked(5), 0, 300), -1);
}

TEST_F(OvArrayTest, GetAtOutsideTheCountIsNull) {
    TOvArray<Tracked> array;
    Fill(array, 2);
    for (int index : {-1, 2, 3, 255, 256, INT_MAX, INT_MIN})
        EXPECT_EQ(array.GetAt(index), nullptr) << index;
    const TOvArray<Tracked>& constArray = array;
    EXPECT_EQ(constArray.GetAt(1)->value, 1);
    EXPECT_EQ(constArray.GetAt(-1), nullptr);
}

TEST_F(OvArrayTest, AssignmentMakesIndependentCopies) {
    TOvArray<Tracked> source;
    Fill(source, 300); // capacity 512
    TOvArray<Tracked> target;
    Fill(target, 5, 1000);

    target = source;
    EXPECT_EQ(target.GetSize(), 300);
    EXPECT_EQ(target.GetCapacity(), 512);
    // 300 values in the source and 300 copies. The five that target held before must have been
    // deleted.
    EXPECT_EQ(Tracked::live, 600);
    for (int i = 0; i < 300; ++i) {
        EXPECT_NE(target.GetAt(i), source.GetAt(i));
        EXPECT_EQ(target.GetAt(i)->value, i);
    }
    source.GetAt(0)->value = -1;
    EXPECT_EQ(target.GetAt(0)->value, 0);

    // Back to a smaller array of the other capacity: the cells beyond its count are empty.
    TOvArray<Tracked> small;
    Fill(small, 2, 50);
    target = small;
    EXPECT_EQ(target.GetCapacity(), 256);
    EXPECT_EQ(Values(target), (std::vector<int>{50, 51}));
    EXPECT_EQ(target.GetAt(2), nullptr);
    // The source still has 300, and small and target have two each.
    EXPECT_EQ(Tracked::live, 304);

    // Same capacity, fewer values.
    TOvArray<Tracked> one;
    Fill(one, 1, 7);
    // Both capacities are 256 now, so the assignment clears the existing table instead of
    // replacing it. The second old value must not survive beyond the new count.
    target = one;
    EXPECT_EQ(Values(target), (std::vector<int>{7}));

    TOvArray<Tracked>& self = target;
    // Without the check for self-assignment, the array would delete its values before copying
    // them.
    target = self;
    EXPECT_EQ(Values(target), (std::vector<int>{7}));

    const TOvArray<Tracked> copied(source);
    EXPECT_EQ(copied.GetSize(), 300);
    EXPECT_NE(copied.GetAt(5), source.GetAt(5));
    EXPECT_EQ(copied.GetAt(5)->value, 5);
}

TEST_F(OvArrayTest, SetCapacityNeverDropsValues) {
    const struct {
        int capacity;
        int expected;
    } cases[] = {
        {10, 10}, {3, 3}, {2, 256}, {0, 256}, {-5, 256}, {4096, 4096},
    };
    for (const auto& c : cases) {
        TOvArray<Tracked> array;
        Fill(array, 3);
        array.SetCapacity(c.capacity);
        EXPECT_EQ(array.GetCapacity(), c.expected) << c.capacity;
        EXPECT_EQ(Values(array), (std::vector<int>{0, 1, 2})) << c.capacity;
        array.Add(Tracked(3)); // grows from a full table of 3 cells
        EXPECT_EQ(array.GetAt(3)->value, 3);
        EXPECT_EQ(array.GetAt(4), nullptr);
    }
}

TEST_F(OvArrayTest, CreateStartsAfreshWithoutLeaking) {
    const struct {
        int capacity;
        bool clear;
        int expected;
    } cases[] = {
        {10, true, 10}, {10, false, 10}, {1, true, 1}, {0, true, 1}, {-3, false, 1},
    };
    for (const auto& c : cases) {
        TOvArray<Tracked> array;
        Fill(array, 5);
        array.Create(c.capacity, c.clear);
        EXPECT_EQ(array.GetSize(), 0);
        EXPECT_EQ(array.GetCapacity(), c.expected);
        EXPECT_EQ(Tracked::live, 0);
        Fill(array, 3, 20);
        EXPECT_EQ(Values(array), (std::vector<int>{20, 21, 22}));
    }
}

TEST_F(OvArrayTest, FailedValueAllocationLeavesANullCellThatCounts) {
    TOvArray<Fragile> array;
    array.Add(Fragile(1));
    Fragile::failNext = true;
    // The argument is a temporary and does not use operator new, so the failure hits the array's
    // own copy.
    EXPECT_EQ(array.Add(Fragile(2)), nullptr);
    array.Add(Fragile(3));

    EXPECT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array.GetAt(1), nullptr);
    EXPECT_EQ(array.GetAt(2)->value, 3);
    EXPECT_EQ(array.Find(Fragile(3)), 2); // the null cell is passed over
    EXPECT_EQ(array.Find(Fragile(2)), -1);

    TOvArray<Fragile> copy;
    copy = array;
    EXPECT_EQ(copy.GetSize(), 3);
    // Assignment carries the null cell over as null, so the values after it keep their indexes.
    EXPECT_EQ(copy.GetAt(1), nullptr);
    EXPECT_EQ(copy.GetAt(2)->value, 3);

    // Deleting a null pointer does nothing, so the empty cell can be removed like any other.
    array.RemoveAt(1);
    EXPECT_EQ(array.GetSize(), 2);
    EXPECT_EQ(array.GetAt(1)->value, 3);
}

TEST_F(OvArrayTest, PointerValuesAreNotOwned) {
    // An array of pointers owns the cells holding the pointers, never the objects.
    Tracked observer(1);
    {
        TOvArray<Tracked*> observers;
        observers.Add(&observer);
        observers.Add(&observer);
        // T is itself a pointer here, so GetAt returns a pointer to the stored pointer.
        EXPECT_EQ(*observers.GetAt(1), &observer);
        EXPECT_EQ(observers.Find(&observer), 0);
        observers.RemoveAt(0);
        observers.RemoveAll();
        observers.Add(&observer);
    }
    // The same pointer was stored three times and removed or destroyed with the array, yet the
    // object it points to is still alive.
    EXPECT_EQ(Tracked::live, 1);
    EXPECT_EQ(observer.value, 1);
}

TEST_F(OvArrayTest, DestructorDeletesEveryValue) {
    {
        TOvArray<Tracked> array;
        Fill(array, 700);
        EXPECT_EQ(Tracked::live, 700);
    }
    EXPECT_EQ(Tracked::live, 0);
}

// A value ordered by its key alone, so that the order of equal keys shows.
struct Keyed {
    // The key decides the order, and id is the position at which the value was added.
    char key;
    int id;
    bool operator<=(const Keyed& other) const { return key <= other.key; }
    bool operator==(const Keyed& other) const { return key == other.key && id == other.id; }
};

TOvArray<Keyed> KeyedArray(const std::string& keys) {
    TOvArray<Keyed> array;
    for (size_t i = 0; i < keys.size(); ++i)
        array.Add(Keyed{keys[i], static_cast<int>(i)});
    return array;
}

// The cells as key and original index, "A1 B0 ...".
std::string Order(const TOvArray<Keyed>& array) {
    std::string text;
    for (int i = 0; i < array.GetSize(); ++i)
        text += (i ? " " : "") + std::string(1, array.GetAt(i)->key) +
                std::to_string(array.GetAt(i)->id);
    return text;
}

TEST_F(OvArrayTest, SortingOrdersDistinctKeysLikeTheStandardSortAtEverySize) {
    // The fixed seed starts the generator in the same state on each run.
    std::mt19937 random(7);
    std::vector<int> sizes;
    // Sizes 0 to 40 cross the limit of 8 cells, where the quicksort begins to partition. The
    // larger ones lie around the first table of 256 cells and well beyond it.
    for (int n = 0; n <= 40; ++n)
        sizes.push_back(n);
    sizes.insert(sizes.end(), {255, 256, 257, 5000});
    for (int n : sizes) {
        SCOPED_TRACE(n);
        std::vector<int> values(static_cast<size_t>(n));
        // Steps of 3 keep the values distinct, and subtracting n makes some of them negative: a
        // size of 4 gives -4, -1, 2 and 5. Distinct values have just one sorted order, so the
        // result can be compared with std::sort.
        for (int i = 0; i < n; ++i)
            values[static_cast<size_t>(i)] = i * 3 - n;
        std::shuffle(values.begin(), values.end(), random);
        TOvArray<int> array;
        for (int v : values)
            array.Add(v);
        array.Sort();
        std::sort(values.begin(), values.end());
        std::vector<int> sorted;
        for (int i = 0; i < array.GetSize(); ++i)
            sorted.push_back(*array.GetAt(i));
        EXPECT_EQ(sorted, values);
    }
}

TEST_F(OvArrayTest, EqualKeysEndInTheOrderTheTwoSortsGive) {
    const struct {
        const char* keys;
        const char* order;
    } cases[] = {
        // Eight cells and fewer: the selection sort alone, the last of equal largest first
        // to the end.
        {"BABA", "A3 A1 B0 B2"},
        {"CABCBACB", "A5 A1 B2 B7 B4 C0 C3 C6"},
        // Nine: one partition around the middle cell B4, then both parts by selection.
        {"CABCBACBA", "A5 A1 A8 B2 B4 B7 C0 C6 C3"},
        // All equal: the middle cell is swapped to the front and one pass ends the sort.
        {"AAAAAAAAAAAA", "A6 A1 A2 A3 A4 A5 A0 A7 A8 A9 A10 A11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        TOvArray<Keyed> array = KeyedArray(c.keys);
        array.Sort();
        EXPECT_EQ(Order(array), c.order);
    }
}

TEST_F(OvArrayTest, SortingARangeLeavesTheCellsOutsideItAndCutsItToTheCellsInUse) {
    const struct {
        int first;
        int last;
        const char* order;
    } cases[] = {
        {1, 3, "D0 A3 B2 C1 E4"}, {-5, 2, "B2 C1 D0 A3 E4"}, {3, 99, "D0 C1 B2 A3 E4"},
        {3, 3, "D0 C1 B2 A3 E4"}, {4, 1, "D0 C1 B2 A3 E4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.last));
        TOvArray<Keyed> array = KeyedArray("DCBAE");
        array.QuickSort(c.first, c.last);
        EXPECT_EQ(Order(array), c.order);
    }
    TOvArray<Keyed> array = KeyedArray("DCBAE");
    array.Swap(0, 4);
    array.Swap(1, 5); // not a cell: nothing
    EXPECT_EQ(Order(array), "E4 C1 B2 A3 D0");
}

TEST_F(OvArrayTest, SortingManyEqualAndPresortedKeysEnds) {
    // Equal and ordered keys are inputs on which a careless quicksort needs quadratic time or deep
    // recursion. The organ pipe rises to 50000 in the middle and falls again.
    for (const char* pattern : {"equal", "ascending", "descending", "organ pipe"}) {
        SCOPED_TRACE(pattern);
        const int n = 100000;
        TOvArray<int> array;
        for (int i = 0; i < n; ++i) {
            // As a std::string, the pattern is compared by its characters; comparing the raw
            // pointers would not do that.
            const std::string p = pattern;
            array.Add(p == "equal"        ? 5
                      : p == "ascending"  ? i
                      : p == "descending" ? n - i
                                          : std::min(i, n - i));
        }
        array.Sort();
        // Stops at the first pair out of order, so a failure does not print thousands of lines.
        for (int i = 1; i < n; ++i)
            ASSERT_LE(*array.GetAt(i - 1), *array.GetAt(i)) << i;
    }
}

TEST_F(OvArrayTest, ANullCellSortsAfterEveryValue) {
    TOvArray<Fragile> array;
    array.Add(Fragile(3));
    Fragile::failNext = true;
    // The copy of 1 is the one that fails, so the cells hold 3, null and 2 before sorting. The
    // null has to move behind both values, although the 1 it was meant to hold would have come
    // first.
    array.Add(Fragile(1));
    array.Add(Fragile(2));
    array.Sort();
    ASSERT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array.GetAt(0)->value, 2);
    EXPECT_EQ(array.GetAt(1)->value, 3);
    EXPECT_EQ(array.GetAt(2), nullptr);
}

} // namespace

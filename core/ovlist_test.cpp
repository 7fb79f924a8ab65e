/*
 * Exercises the intrusive lists TOvListHeader and TOvBaseListHeader through what a caller can see:
 * the chain of elements, the number of live nodes and the messages that observers receive. Most of
 * the notification behaviour is driven by a table, where a case edits a fresh pair of observed
 * lists and the recorded log is then compared with the expected one in order. A second table lets
 * an observer keep its own set of element pointers and checks that this set still equals the list
 * after suspended edits. The remaining tests cover ownership, destruction, searching, numbering
 * and sort order. Instance counting runs beside them, so a leaked or doubly freed node fails a
 * test even when the visible contents are right.
 */
#include "ovlist.h"
#include "ovpoint.h"

#include "testrecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// The test element: a plain list node that counts its live instances, so that the tests see
// what the lists delete and what they hand over.
class Node : public OvListnode {
public:
    explicit Node(unsigned number, const char* name = "") : OvListnode(number, String(name)) {
        ++alive;
    }
    // The copy constructor has to count as well. The implicit one would leave alive unchanged
    // while the destructor still subtracts, so copies made by AddCopy or list assignment would
    // drive the count below zero.
    Node(const Node& other) : OvListnode(other) { ++alive; }
    ~Node() override { --alive; }

    // Shared by the whole test program, so tests compare it with a starting value and do not
    // expect it to be zero.
    static int alive;
};
int Node::alive = 0;

// Counts the elements created and not yet deleted during its lifetime, and checks at its end
// that none is left (a fault in one test does not spill into the next).
class AliveScope {
public:
    AliveScope() : m_start(Node::alive) {}
    // A positive rest means leaked nodes, a negative one means more destructions than
    // constructions. The scope must therefore be declared before the lists it watches, so that it
    // is destroyed after them.
    ~AliveScope() { EXPECT_EQ(Count(), 0) << "elements leaked or freed twice"; }
    int Count() const { return Node::alive - m_start; }

private:
    int m_start;
};

using List = TOvListHeader<Node>;
using BaseList = TOvBaseListHeader<Node>;
using Numbers = std::vector<unsigned>;

// Walks forward from First. The limit of 1000 entries ends the loop if a broken list forms a ring,
// so the test fails on the comparison and does not hang.
template <class T> Numbers NumbersOf(const TOvBaseListHeader<T>& list) {
    Numbers numbers;
    for (T* e = list.First(); e && numbers.size() < 1000; e = list.Next(e))
        numbers.push_back(e->GetNumber());
    return numbers;
}

// Joins the names in list order, which tells elements with equal numbers apart; {5,"a"} followed
// by {5,"c"} gives "ac".
std::string NamesOf(const BaseList& list) {
    std::string names;
    for (Node* e = list.First(); e && names.size() < 1000; e = List::Next(e))
        names += e->GetName().GetText();
    return names;
}

// Both directions of the chain agree, the ends are open and Count matches.
template <class T> testing::AssertionResult IsValid(const TOvBaseListHeader<T>& list) {
    T* first = list.First();
    // The negations turn both pointers into booleans, so this catches a list with one end set and
    // the other null.
    if (!first != !list.Last()) return ::testing::AssertionFailure() << "one end is null";
    if (!first) return ::testing::AssertionSuccess();
    if (first->GetPrev()) return ::testing::AssertionFailure() << "first has a previous";
    if (list.Last()->GetNext()) return ::testing::AssertionFailure() << "last has a next";
    int n = 1;
    // Walks to Last and not to null, so a chain that misses its last element is caught by the null
    // check on GetNext. The bound on n ends a ring. Since n starts at 1 for the first element, it
    // equals the number of elements when the loop ends.
    for (T* e = first; e != list.Last(); e = list.Next(e), ++n) {
        if (!e->GetNext() || n > 10000) return ::testing::AssertionFailure() << "chain broken";
        if (e->GetNext()->GetPrev() != e)
            return ::testing::AssertionFailure() << "back link wrong at " << n;
    }
    if (list.Count() != n) return ::testing::AssertionFailure() << "Count " << list.Count();
    return ::testing::AssertionSuccess();
}

// The log compares sender addresses as void pointers. Converting to the notifier base first
// matters because a base subobject may lie at another address than the list itself.
const OvStandardNotifier* SourceOf(const List& list) {
    return &list;
}

// Checks after the test's lists (fixture members included) are gone.
class OvListTest : public ::testing::Test {
protected:
    // A member of the base fixture, so it is constructed before the members of derived fixtures
    // and destroyed after them; their lists are already gone when the count is checked.
    AliveScope alive;
};

// ---------------------------------------------------------------------------------------------
// What observers hear, operation by operation.

// Two observed lists A = {1, 2, 3} (P1, P2, P3) and B = {7, 8}, and an unobserved base list.
// refs holds A's and B's elements in that order, then whatever the case adds.
struct Lists {
    Log log;
    // Addresses for comparison. Entries stay here after a list has deleted the element, so a case
    // may dereference one through Ref only while that element is alive.
    std::vector<const void*> refs;
    // Declared before the lists and so destroyed after them. An element that a case hands to Keep
    // must no longer be linked when the lists are destroyed, or it would be deleted twice.
    std::vector<std::unique_ptr<Node>> held; // elements handed over to the test
    List a, b;
    BaseList plain;
    Recorder ra{&log, &a}, rb{&log, &b}; // destroyed before the lists: they hear no teardown

    // Fills the lists while the recorders are already attached, which logs the five insertions;
    // clearing the log at the end lets a case start with an empty one. Afterwards refs[0] to
    // refs[2] are the elements 1, 2, 3 and refs[3] and refs[4] are 7 and 8.
    Lists() {
        for (unsigned n : {1u, 2u, 3u})
            a.AddTail(new Node(n, ("P" + std::to_string(n)).c_str()));
        b.AddTail(new Node(7, "Q7"));
        b.AddTail(new Node(8, "Q8"));
        for (Node* e = a.First(); e; e = List::Next(e))
            refs.push_back(e);
        for (Node* e = b.First(); e; e = List::Next(e))
            refs.push_back(e);
        log.clear();
    }
    // The stored void pointer came from a Node pointer, so casting back to Node is exact. An index
    // outside refs throws from at() and does not read past the end.
    Node* Ref(int i) { return static_cast<Node*>(const_cast<void*>(refs.at(i))); }
    // Registers the element before the list sees it. The first call in a case yields index 5,
    // which is why the expected messages name 5 for the new element.
    Node* New(unsigned number, const char* name = "N") {
        Node* e = new Node(number, name);
        refs.push_back(e);
        return e;
    }
    // Also used for a new element whose insertion is expected to be refused: the list does not
    // take it over then, so the test has to free it.
    Node* Keep(Node* e) { // takes over an element a list handed back (null allowed)
        held.emplace_back(e);
        return e;
    }
    // For copies that the list allocates itself, whose address is known only after the call.
    void Track(const Node* e) { refs.push_back(e); }
};

struct Expect {
    int code;
    char source; // 'A' or 'B'
    int ref;     // index into refs, -1 for null
};

// One row of the table: act edits the lists, messages is the exact log expected from it, and the
// last two fields are the numbers left in A and B.
struct NotifyCase {
    const char* name;
    std::function<void(Lists&)> act;
    std::vector<Expect> messages;
    Numbers afterA;
    Numbers afterB;
};

class OvListNotify : public ::testing::TestWithParam<NotifyCase> {
protected:
    AliveScope alive;
};

// The expected log is built after act has run, because act may append to refs and the indices can
// be resolved only then. Logs are compared as a whole, so order, sender and element must match,
// and an extra message fails the case too.
TEST_P(OvListNotify, SendsThePartsMessages) {
    const NotifyCase& c = GetParam();
    {
        Lists L;
        c.act(L);
        Log expected;
        for (const Expect& e : c.messages)
            expected.push_back({e.code, e.source == 'A' ? SourceOf(L.a) : SourceOf(L.b),
                                e.ref < 0 ? nullptr : L.refs.at(e.ref)});
        EXPECT_EQ(L.log, expected);
        EXPECT_EQ(NumbersOf(L.a), c.afterA);
        EXPECT_EQ(NumbersOf(L.b), c.afterB);
        EXPECT_TRUE(IsValid(L.a));
        EXPECT_TRUE(IsValid(L.b));
        EXPECT_TRUE(IsValid(L.plain));
    }
}

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in reports;
// without it the parameter would be shown as raw bytes.
void PrintTo(const NotifyCase& c, std::ostream* out) {
    *out << c.name;
}

// The start contents of A, used as the expected result wherever a case leaves A unchanged, and for
// B where the whole of A moves into an emptied B.
const Numbers kA = {1, 2, 3};
const Numbers kB = {7, 8};

const NotifyCase kNotifyCases[] = {
    // Linking in: {2, element}.
    {"AddTail",
     [](Lists& L) {
         Node* e = L.New(9);
         EXPECT_EQ(L.a.AddTail(e), e);
     },
     {{2, 'A', 5}},
     {1, 2, 3, 9},
     kB},
    {"AddTailNull", [](Lists& L) { EXPECT_EQ(L.a.AddTail(nullptr), nullptr); }, {}, kA, kB},
    {"InsertBeforeInner",
     [](Lists& L) { L.a.InsertBefore(L.Ref(1), L.New(9)); },
     {{2, 'A', 5}},
     {1, 9, 2, 3},
     kB},
    {"InsertBeforeFirst",
     [](Lists& L) { L.a.InsertBefore(L.Ref(0), L.New(9)); },
     {{2, 'A', 5}},
     {9, 1, 2, 3},
     kB},
    {"InsertBeforeInEmptyList",
     [](Lists& L) {
         // Emptying the list sends a summary of its own, so the log is cleared before the step
         // under test. A null position is accepted here because the list is empty; with elements
         // present it is refused, as InsertBeforeNullPosition shows.
         L.a.DeleteAll();
         L.log.clear();
         L.a.InsertBefore(nullptr, L.New(9));
     },
     {{2, 'A', 5}},
     {9},
     kB},
    {"AddHead", [](Lists& L) { L.a.AddHead(L.New(9)); }, {{2, 'A', 5}}, {9, 1, 2, 3}, kB},
    {"InsertSorted", [](Lists& L) { L.b.InsertSorted(L.New(9)); }, {{2, 'B', 5}}, kA, {9, 7, 8}},
    {"InsertSortedNull",
     [](Lists& L) { EXPECT_EQ(L.a.InsertSorted(nullptr), nullptr); },
     {},
     kA,
     kB},
    {"Push", [](Lists& L) { L.a.Push(L.New(9)); }, {{2, 'A', 5}}, {1, 2, 3, 9}, kB},
    {"AddCopy",
     [](Lists& L) {
         // The source is element 7 of list B. The copy is a separate node with number 7, and
         // tracking it after the call makes it refs[5].
         Node* copy = L.a.AddCopy(*L.Ref(3));
         EXPECT_NE(copy, L.Ref(3));
         L.Track(copy);
     },
     {{2, 'A', 5}},
     {1, 2, 3, 7},
     kB},

    // Unlinking: {3, element}, also {3, null} when nothing was found.
    {"Remove",
     [](Lists& L) { EXPECT_EQ(L.Keep(L.a.Remove(L.Ref(1))), L.Ref(1)); },
     {{3, 'A', 1}},
     {1, 3},
     kB},
    {"RemoveNull",
     [](Lists& L) { EXPECT_EQ(L.a.Remove(nullptr), nullptr); },
     {{3, 'A', -1}},
     kA,
     kB},
    {"RemoveAt", [](Lists& L) { L.Keep(L.a.RemoveAt(2)); }, {{3, 'A', 2}}, {1, 2}, kB},
    {"RemoveAtPastTheEnd",
     [](Lists& L) { EXPECT_EQ(L.a.RemoveAt(3), nullptr); },
     {{3, 'A', -1}},
     kA,
     kB},
    {"RemoveAtNegative",
     [](Lists& L) { EXPECT_EQ(L.a.RemoveAt(-1), nullptr); },
     {{3, 'A', -1}},
     kA,
     kB},
    {"RemoveFirst", [](Lists& L) { L.Keep(L.a.RemoveFirst()); }, {{3, 'A', 0}}, {2, 3}, kB},
    {"RemoveLast", [](Lists& L) { L.Keep(L.a.RemoveLast()); }, {{3, 'A', 2}}, {1, 2}, kB},
    {"Pop", [](Lists& L) { L.Keep(L.a.Pop()); }, {{3, 'A', 2}}, {1, 2}, kB},
    {"PopEmpty",
     [](Lists& L) {
         // Popping from an empty list returns null but still reports a removal with a null
         // element, like the other removals that find nothing.
         L.a.DeleteAll();
         L.log.clear();
         EXPECT_EQ(L.a.Pop(), nullptr);
     },
     {{3, 'A', -1}},
     {},
     kB},
    {"RemoveByNameFoldsCase",
     [](Lists& L) { L.Keep(L.a.RemoveByName("p2")); },
     {{3, 'A', 1}},
     {1, 3},
     kB},
    {"RemoveByNameAbsent",
     [](Lists& L) { EXPECT_EQ(L.a.RemoveByName("Q7"), nullptr); },
     {{3, 'A', -1}},
     kA,
     kB},
    {"RemoveByNumber", [](Lists& L) { L.Keep(L.a.RemoveByNumber(3)); }, {{3, 'A', 2}}, {1, 2}, kB},
    {"RemoveByNumberAbsent",
     [](Lists& L) { EXPECT_EQ(L.a.RemoveByNumber(42), nullptr); },
     {{3, 'A', -1}},
     kA,
     kB},

    // Replacing: {2, new}, then {3, old}; an absent number is a plain insertion.
    {"ReplaceExisting",
     [](Lists& L) {
         // The new node has number 2 and is refs[5], the old number 2 is refs[1]. The insertion is
         // reported before the removal, and the numbers in A read the same afterwards.
         Node* e = L.New(2);
         EXPECT_EQ(L.a.Replace(e), e);
     },
     {{2, 'A', 5}, {3, 'A', 1}},
     kA,
     kB},
    {"ReplaceAbsent", [](Lists& L) { L.a.Replace(L.New(9)); }, {{2, 'A', 5}}, {1, 2, 3, 9}, kB},
    {"ReplaceSortedExisting",
     [](Lists& L) { L.a.ReplaceSorted(L.New(3)); },
     {{2, 'A', 5}, {3, 'A', 2}},
     kA,
     kB},
    {"ReplaceSortedAbsent",
     [](Lists& L) { L.b.ReplaceSorted(L.New(5)); },
     {{2, 'B', 5}},
     kA,
     {7, 8, 5}},
    {"ReplaceCopy",
     [](Lists& L) { L.Track(L.a.ReplaceCopy(Node(1))); },
     {{2, 'A', 5}, {3, 'A', 0}},
     kA,
     kB},
    {"ReplaceSortedCopy",
     [](Lists& L) { L.Track(L.b.ReplaceSortedCopy(Node(9))); },
     {{2, 'B', 5}},
     kA,
     {9, 7, 8}},
    {"ReplaceNull", [](Lists& L) { EXPECT_EQ(L.a.Replace(nullptr), nullptr); }, {}, kA, kB},

    // Bulk operations: one summary {1, null}.
    {"DeleteAll", [](Lists& L) { L.a.DeleteAll(); }, {{1, 'A', -1}}, {}, kB},
    {"RemoveAll",
     [](Lists& L) {
         // RemoveAll unlinks without deleting, so the test takes ownership of the three elements.
         // With DeleteAll in its place they would be freed twice.
         for (int i = 0; i < 3; ++i)
             L.Keep(L.Ref(i));
         L.a.RemoveAll();
     },
     {{1, 'A', -1}},
     {},
     kB},
    {"Sort", [](Lists& L) { EXPECT_EQ(L.a.Sort(), 3); }, {{1, 'A', -1}}, {3, 2, 1}, kB},
    {"SortEmpty",
     [](Lists& L) {
         // Sorting an empty list returns 0 and still sends the summary, in contrast to CopyTo, +=
         // and MoveTo from an empty list, which send nothing.
         L.a.DeleteAll();
         L.log.clear();
         EXPECT_EQ(L.a.Sort(), 0);
     },
     {{1, 'A', -1}},
     {},
     kB},
    {"CopyTo",
     [](Lists& L) { EXPECT_EQ(L.a.CopyTo(&L.b), 3); },
     {{1, 'B', -1}},
     kA,
     {7, 8, 1, 2, 3}},
    {"CopyToPlainList", [](Lists& L) { EXPECT_EQ(L.a.CopyTo(&L.plain), 3); }, {}, kA, kB},
    {"CopyToNull", [](Lists& L) { EXPECT_EQ(L.a.CopyTo(nullptr), 0); }, {}, kA, kB},
    {"CopyToFromEmpty", [](Lists& L) { EXPECT_EQ(L.plain.CopyTo(&L.a), 0); }, {}, kA, kB},
    {"Assign", [](Lists& L) { L.a = L.b; }, {{1, 'A', -1}}, {7, 8}, kB},
    {"AssignFromEmpty", [](Lists& L) { L.a = L.plain; }, {{1, 'A', -1}}, {}, kB},
    {"AddList", [](Lists& L) { L.a += L.b; }, {{1, 'A', -1}}, {1, 2, 3, 7, 8}, kB},
    {"AddEmptyList", [](Lists& L) { L.a += L.plain; }, {}, kA, kB},
    {"MoveTo",
     [](Lists& L) { L.a.MoveTo(&L.b); },
     {{1, 'B', -1}, {1, 'A', -1}},
     {},
     {7, 8, 1, 2, 3}},
    {"MoveToEmptyList",
     [](Lists& L) {
         L.b.DeleteAll();
         L.log.clear();
         L.a.MoveTo(&L.b);
     },
     {{1, 'B', -1}, {1, 'A', -1}},
     {},
     kA},
    {"MoveToPlainList",
     [](Lists& L) {
         // The plain list has no observers, so the source's summary is the whole log. Its contents
         // are checked here because the table has expected numbers for A and B alone.
         L.a.MoveTo(&L.plain);
         EXPECT_EQ(NumbersOf(L.plain), kA);
     },
     {{1, 'A', -1}},
     {},
     kB},
    {"MoveFromEmpty", [](Lists& L) { L.plain.MoveTo(&L.a); }, {}, kA, kB},
    {"MoveToNull", [](Lists& L) { L.a.MoveTo(nullptr); }, {}, kA, kB},

    // Edits reported by a user of the list, and numbering.
    {"OnModifyElement", [](Lists& L) { L.a.OnModify(L.Ref(1), nullptr); }, {{1, 'A', 1}}, kA, kB},
    {"OnModifySkipsSender", [](Lists& L) { L.a.OnModify(L.Ref(1), &L.ra); }, {}, kA, kB},
    {"OnModifyWholeList", [](Lists& L) { L.a.OnModify(nullptr, &L.rb); }, {{1, 'A', -1}}, kA, kB},
    {"Renumber",
     [](Lists& L) { EXPECT_EQ(L.a.Renumber(10, nullptr, 5), 3); },
     {},
     {10, 15, 20},
     kB},

    // The suspend counter.
    {"TwoSuspendsOneResume",
     [](Lists& L) {
         // Suspends nest: two calls raise the counter to 2 and one resume leaves 1, so the
         // insertion stays held back and the log stays empty.
         L.a.SetNotify(false);
         L.a.SetNotify(false);
         L.a.AddTail(L.New(9));
         L.a.SetNotify(true);
         EXPECT_FALSE(L.a.IsNotifying());
     },
     {},
     {1, 2, 3, 9},
     kB},
    {"ResumeAfterHeldBackInsertRebuilds",
     [](Lists& L) {
         // The counter goes 2, 1, 0. The held-back insertion is not replayed as {2, element};
         // reaching zero sends one {1, null} that tells observers to read the list again.
         L.a.SetNotify(false);
         L.a.SetNotify(false);
         L.a.AddTail(L.New(9));
         L.a.SetNotify(true);
         L.a.SetNotify(true);
         EXPECT_TRUE(L.a.IsNotifying());
     },
     {{1, 'A', -1}},
     {1, 2, 3, 9},
     kB},
    {"ResumeAtZeroStaysZero",
     [](Lists& L) {
         // A resume without a suspend must not push the counter below zero, or the next real
         // suspend would have no effect. The insertion afterwards is reported at once.
         L.a.SetNotify(true);
         EXPECT_TRUE(L.a.IsNotifying());
         L.a.AddTail(L.New(9));
     },
     {{2, 'A', 5}},
     {1, 2, 3, 9},
     kB},
    {"ResumeWithNothingHeldBackSendsNothing",
     [](Lists& L) {
         // Renumber sends no message even when notification is on, so nothing is pending at the
         // resume. Starting at 1 with step 1 also leaves the numbers as they were.
         L.a.SetNotify(false);
         L.a.Renumber(1, nullptr, 1);
         L.a.SetNotify(true);
     },
     {},
     kA,
     kB},
    {"ResumeAfterSummarySendsNothing",
     [](Lists& L) {
         L.a.Sort(); // its summary already told the observers everything
         L.a.SetNotify(false);
         L.a.SetNotify(true);
     },
     {{1, 'A', -1}},
     {3, 2, 1},
     kB},
    {"DeleteAllWhileSuspendedRebuildsOnce",
     [](Lists& L) {
         L.a.SetNotify(false);
         L.a.DeleteAll();
         L.a.SetNotify(true);
     },
     {{1, 'A', -1}},
     {},
     kB},
    {"DeleteWhileSuspendedRebuilds",
     [](Lists& L) {
         // The element is deleted before the resume. The summary carries null, so observers are
         // not handed the address of the deleted node.
         L.a.SetNotify(false);
         delete L.a.Remove(L.Ref(0));
         L.a.SetNotify(true);
     },
     {{1, 'A', -1}},
     {2, 3},
     kB},
    {"SortWhileSuspendedRebuildsOnce",
     [](Lists& L) {
         L.a.SetNotify(false);
         L.a.Sort();
         L.a.SetNotify(true);
     },
     {{1, 'A', -1}},
     {3, 2, 1},
     kB},
    {"ResetNotifyRebuilds",
     [](Lists& L) {
         // ResetNotify ends both suspends in one call and sends the pending summary. It also
         // clears the pending state, which the second call proves by adding nothing to the log.
         L.a.SetNotify(false);
         L.a.SetNotify(false);
         L.Keep(L.a.RemoveFirst());
         L.a.ResetNotify();
         EXPECT_TRUE(L.a.IsNotifying());
         L.a.ResetNotify(); // nothing held back any more
     },
     {{1, 'A', -1}},
     {2, 3},
     kB},
    {"SuspendedSourceStillNotifiesTarget",
     [](Lists& L) {
         // The counter belongs to one list: B reports the move at once, while A's summary waits
         // for the resume. The move without a suspend gives the same order.
         L.a.SetNotify(false);
         L.a.MoveTo(&L.b);
         L.a.SetNotify(true);
     },
     {{1, 'B', -1}, {1, 'A', -1}},
     {},
     {7, 8, 1, 2, 3}},

    // Misuse that the list survives.
    {"ReplaceByItself",
     [](Lists& L) {
         // The element found by its number is the argument itself. Linking it in again and
         // deleting the found one would destroy the element just inserted, so the list has to
         // leave it alone and send nothing.
         EXPECT_EQ(L.a.Replace(L.Ref(1)), L.Ref(1));
         EXPECT_EQ(L.a.ReplaceSorted(L.Ref(2)), L.Ref(2));
     },
     {},
     kA,
     kB},
    {"RemoveElementOfAnotherList",
     [](Lists& L) { EXPECT_EQ(L.a.Remove(L.Ref(3)), nullptr); },
     {{3, 'A', -1}},
     kA,
     kB},
    {"RemoveLastElementOfAnotherList",
     [](Lists& L) { EXPECT_EQ(L.a.Remove(L.Ref(4)), nullptr); },
     {{3, 'A', -1}},
     kA,
     kB},
    {"RemoveStaleCopy",
     [](Lists& L) {
         // Membership has to be decided by address. Unlinking by following the copied links would
         // take the genuine element 2 out of the chain. The copy lives on the stack, so the list
         // must not delete it either.
         Node stale(*L.Ref(1)); // carries the links of the original
         EXPECT_EQ(L.a.Remove(&stale), nullptr);
     },
     {{3, 'A', -1}},
     kA,
     kB},
    {"InsertBeforeForeignPosition",
     [](Lists& L) { EXPECT_EQ(L.a.InsertBefore(L.Ref(3), L.Keep(L.New(9))), nullptr); },
     {},
     kA,
     kB},
    {"InsertBeforeNullPosition",
     [](Lists& L) { EXPECT_EQ(L.a.InsertBefore(nullptr, L.Keep(L.New(9))), nullptr); },
     {},
     kA,
     kB},
    {"InsertBeforeNullElement",
     [](Lists& L) { EXPECT_EQ(L.a.InsertBefore(L.Ref(1), nullptr), nullptr); },
     {},
     kA,
     kB},
    {"AssignItself",
     [](Lists& L) {
         // Clearing the target before copying would destroy the source here, so self-assignment
         // has to leave the elements in place; the empty log shows that it sends no summary.
         List& self = L.a;
         L.a = self;
     },
     {},
     kA,
     kB},
    {"AddItself",
     [](Lists& L) {
         // Source and target are the same chain, so the copying must stop at the original last
         // element. Chasing the growing tail would not end.
         List& self = L.a;
         L.a += self;
     },
     {{1, 'A', -1}},
     {1, 2, 3, 1, 2, 3},
     kB},
    {"CopyToItself",
     [](Lists& L) { EXPECT_EQ(L.b.CopyTo(&L.b), 2); },
     {{1, 'B', -1}},
     kA,
     {7, 8, 7, 8}},
    {"MoveToItself", [](Lists& L) { L.a.MoveTo(&L.a); }, {}, kA, kB},
};

// The name generator turns the case name into part of the test name, so names in the table must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Lists, OvListNotify, ::testing::ValuesIn(kNotifyCases),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------------------------
// Held-back messages never leave an observer with a pointer to a deleted element.

// Follows a list the way the coordinate list control does: a set of element pointers, with
// every message without an element taken as "rebuild from the list".
class Mirror : public OvObserver {
public:
    // The list already has elements when the observer attaches, and these are not reported
    // afterwards, so the set is read from the list once at the start.
    explicit Mirror(List* list) : OvObserver(list), m_list(list) { Rebuild(); }
    void Notify(const OvNotifyMessage& m) override {
        auto* element = static_cast<Node*>(m.GetData());
        // Must come before the null check: the destruction message carries no element and would
        // otherwise trigger a rebuild from a list that is being destroyed.
        if (m.GetCode() == OvNotifyDestroyed) return;
        // Applies to any other code without an element, so a failed removal, sent as {3, null},
        // causes a rebuild as well. That is harmless, since the list is intact.
        if (!element) return Rebuild();
        if (m.GetCode() == OvNotifyInserted) rows.insert(element);
        // Uses the pointer as a key and does not dereference it. A changed message that names an
        // element falls through both tests, because the set of pointers stays the same.
        if (m.GetCode() == OvNotifyRemoved) rows.erase(element);
    }
    // Reads the list afresh, so comparing it with rows finds stale pointers as well as elements
    // the observer missed.
    std::set<const Node*> Expected() const {
        std::set<const Node*> elements;
        for (Node* e = m_list->First(); e; e = List::Next(e))
            elements.insert(e);
        return elements;
    }
    std::set<const Node*> rows;

private:
    void Rebuild() { rows = Expected(); }
    List* m_list;
};

struct MirrorCase {
    const char* name;
    std::function<void(List&, List&)> act;
};
void PrintTo(const MirrorCase& c, std::ostream* out) {
    *out << c.name;
}

class OvListMirror : public ::testing::TestWithParam<MirrorCase> {};

// The mirrors are declared after the lists and are gone before these are destroyed. A case must
// end with its suspends undone, which the check of a covers first; with messages still held back,
// a difference in the sets would mean nothing.
TEST_P(OvListMirror, ObserverHoldsOnlyLiveElements) {
    AliveScope alive;
    {
        List a, b;
        for (unsigned n : {1u, 2u, 3u, 4u})
            a.AddTail(new Node(n));
        b.AddTail(new Node(7));
        Mirror ma(&a), mb(&b);
        GetParam().act(a, b);
        EXPECT_TRUE(a.IsNotifying());
        EXPECT_EQ(ma.rows, ma.Expected());
        EXPECT_EQ(mb.rows, mb.Expected());
    }
}

const MirrorCase kMirrorCases[] = {
    {"PlainEdits",
     [](List& a, List&) {
         // Ends with 9, 4, 3, 2, where 3 is the new node. Nothing is suspended, so the mirror
         // follows single insertions and removals and rebuilds at the sort.
         delete a.RemoveFirst();
         a.AddHead(new Node(9));
         a.Replace(new Node(3));
         a.Sort();
     }},
    {"DeleteOneWhileSuspended",
     [](List& a, List&) {
         a.SetNotify(false);
         delete a.RemoveAt(1);
         a.SetNotify(true);
     }},
    {"AddAndDeleteWhileSuspended",
     [](List& a, List&) {
         a.SetNotify(false);
         // The observer has not heard of this node when it is deleted. Replaying the held-back
         // insertion at the resume would put a dangling pointer into the set.
         Node* e = a.AddTail(new Node(9));
         delete a.Remove(e);
         a.SetNotify(true);
     }},
    {"ReplaceWhileSuspendedTwice",
     [](List& a, List&) {
         a.SetNotify(false);
         a.SetNotify(false);
         // Deletes the old 2 at counter 2; the ReplaceCopy below deletes the old 4 at counter 1.
         // Both changes must survive until the counter reaches zero and end in one rebuild.
         a.Replace(new Node(2));
         a.SetNotify(true);
         a.ReplaceCopy(Node(4));
         a.SetNotify(true);
     }},
    {"DeleteAllAndRefillWhileSuspended",
     [](List& a, List&) {
         a.SetNotify(false);
         a.DeleteAll();
         // The allocator may give this node the address of one just deleted, so an observer cannot
         // tell old from new by pointer; a rebuild from the list avoids the question.
         a.AddTail(new Node(5));
         a.SetNotify(true);
     }},
    {"AssignWhileSuspended",
     [](List& a, List& b) {
         a.SetNotify(false);
         a = b;
         a.SetNotify(true);
     }},
    {"MoveBothWaysWhileSuspended",
     [](List& a, List& b) {
         a.SetNotify(false);
         b.SetNotify(false);
         // Now b is 7, 1, 2, 3, 4. The next step deletes 7, which b's mirror still holds, and the
         // move back leaves b empty. Both mirrors are stale until their own list resumes.
         a.MoveTo(&b);
         delete b.RemoveFirst();
         b.MoveTo(&a);
         b.SetNotify(true);
         a.SetNotify(true);
     }},
    {"ResetAfterDeletes",
     [](List& a, List&) {
         a.SetNotify(false);
         a.SetNotify(false);
         delete a.Pop();
         delete a.RemoveByNumber(2);
         a.ResetNotify();
     }},
};

INSTANTIATE_TEST_SUITE_P(Lists, OvListMirror, ::testing::ValuesIn(kMirrorCases),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------------------------
// Ownership.

class OvListOwnership : public OvListTest {
protected:
    // Fills the list with P1, P2, P3 and remembers the middle element, which has neighbours on
    // both sides; GetAt counts from zero.
    void SetUp() override {
        for (unsigned n : {1u, 2u, 3u})
            list.AddTail(new Node(n, ("P" + std::to_string(n)).c_str()));
        second = list.GetAt(1);
    }
    List list;
    Node* second = nullptr;
};

TEST_F(OvListOwnership, RemovingHandsTheElementOver) {
    // The caller owns a removed element. It has null links and still counts as alive, hence 3: two
    // in the list and one here.
    std::unique_ptr<Node> removed(list.Remove(second));
    ASSERT_EQ(removed.get(), second);
    EXPECT_EQ(removed->GetPrev(), nullptr);
    EXPECT_EQ(removed->GetNext(), nullptr);
    EXPECT_EQ(alive.Count(), 3);
    EXPECT_EQ(NumbersOf(list), Numbers({1, 3}));
    EXPECT_FALSE(list.Contains(second));
}

// Replace puts the new node into the old one's position and deletes the old one, so the count
// stays 3 and second is dangling from then on. Number 0 does not occur, so ReplaceSorted inserts
// it; in descending order it goes to the end and the count becomes 4.
TEST_F(OvListOwnership, ReplacingDeletesTheReplacedElement) {
    Node* replacement = new Node(2, "new");
    EXPECT_EQ(list.Replace(replacement), replacement);
    EXPECT_EQ(alive.Count(), 3);
    EXPECT_EQ(list.GetAt(1), replacement);
    EXPECT_EQ(NamesOf(list), "P1newP3");

    Node* appended = list.ReplaceSorted(new Node(0, "zero"));
    EXPECT_EQ(list.Last(), appended);
    EXPECT_EQ(alive.Count(), 4);
}

TEST_F(OvListOwnership, ReplaceCopyOfTheReplacedElementItself) {
    Node* copy = list.ReplaceCopy(*second); // the argument is deleted after it was copied
    EXPECT_EQ(list.GetAt(1), copy);
    EXPECT_EQ(NamesOf(list), "P1P2P3");
    EXPECT_EQ(alive.Count(), 3);
}

TEST_F(OvListOwnership, ReplacingByItselfFreesNothing) {
    // The list is now 1, 2, 3, 2. Replacing dup finds second first, so comparing the argument with
    // the found element is not enough; the list has to notice that the argument is already linked.
    list.AddTail(new Node(2, "dup")); // the element found by number is not always the argument
    Node* dup = list.Last();
    EXPECT_EQ(list.Replace(dup), dup);
    EXPECT_EQ(list.Replace(second), second);
    EXPECT_EQ(alive.Count(), 4);
    EXPECT_EQ(NamesOf(list), "P1P2P3dup");
    EXPECT_TRUE(IsValid(list));
}

TEST_F(OvListOwnership, RemovingAnotherListsElementLeavesBothLists) {
    List other;
    Node* head = other.AddTail(new Node(7));
    Node* middle = other.AddTail(new Node(8));
    other.AddTail(new Node(9));
    // Head, middle and tail differ in which links are null, and a removal that trusted the links
    // would damage the other list in a different way for each.
    for (Node* foreign : {head, middle, other.Last()})
        EXPECT_EQ(list.Remove(foreign), nullptr);
    EXPECT_EQ(NumbersOf(other), Numbers({7, 8, 9}));
    EXPECT_EQ(NumbersOf(list), Numbers({1, 2, 3}));
    EXPECT_TRUE(IsValid(other));
    EXPECT_EQ(alive.Count(), 6);
}

TEST_F(OvListOwnership, CopiesAreIndependent) {
    List assigned;
    assigned = list;
    auto copied = std::make_unique<List>(list);
    BaseList plain(list);
    for (Node* e = list.First(); e; e = List::Next(e)) {
        EXPECT_FALSE(assigned.Contains(e));
        EXPECT_FALSE(copied->Contains(e));
        EXPECT_FALSE(plain.Contains(e));
    }
    // Changes number, name and length of the original after copying. Shared nodes would show up in
    // the copies as 42, "changed" or a missing P1.
    second->SetNumber(42);
    second->SetName("changed");
    delete list.RemoveFirst();
    EXPECT_EQ(NamesOf(assigned), "P1P2P3");
    EXPECT_EQ(NumbersOf(*copied), Numbers({1, 2, 3}));
    EXPECT_EQ(NumbersOf(plain), Numbers({1, 2, 3}));
    copied.reset();
    EXPECT_EQ(NumbersOf(assigned), Numbers({1, 2, 3}));
    EXPECT_TRUE(IsValid(assigned));
    // Two nodes are left in the original, three in assigned and three in plain; the three of
    // copied went with it.
    EXPECT_EQ(alive.Count(), 2 + 3 + 3);
}

TEST_F(OvListOwnership, AddingItselfCopiesEachElementOnce) {
    list += list;
    EXPECT_EQ(NamesOf(list), "P1P2P3P1P2P3");
    std::set<Node*> distinct;
    for (Node* e = list.First(); e; e = List::Next(e))
        distinct.insert(e);
    EXPECT_EQ(distinct.size(), 6u);
    EXPECT_EQ(alive.Count(), 6);
    EXPECT_TRUE(IsValid(list));
}

TEST_F(OvListOwnership, DeleteAllAndRemoveAll) {
    std::vector<std::unique_ptr<Node>> held;
    // Taking ownership does not touch the links, so the walk can go on. Until RemoveAll runs, the
    // nodes belong to both the list and held.
    for (Node* e = list.First(); e; e = List::Next(e))
        held.emplace_back(e);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(alive.Count(), 3);
    for (auto& e : held) {
        EXPECT_EQ(e->GetPrev(), nullptr);
        EXPECT_EQ(e->GetNext(), nullptr);
        // Ownership returns to the list node by node. release leaves null in held, so DeleteAll
        // below is the one place that frees them.
        list.AddTail(e.release());
    }
    list.DeleteAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(alive.Count(), 0);
}

TEST_F(OvListTest, MoveToJoinsTheChains) {
    List from, to;
    for (unsigned n : {1u, 2u})
        from.AddTail(new Node(n));
    to.AddTail(new Node(9));
    // Kept to show that MoveTo relinks the same nodes and does not copy them: this very address
    // must be found in the target, behind the 9 that was there before.
    Node* moved = from.First();
    from.MoveTo(&to);
    EXPECT_TRUE(from.IsEmpty());
    EXPECT_EQ(NumbersOf(to), Numbers({9, 1, 2}));
    EXPECT_TRUE(to.Contains(moved));
    EXPECT_TRUE(IsValid(to));
    EXPECT_TRUE(IsValid(from));
}

// ---------------------------------------------------------------------------------------------
// Destruction.

TEST_F(OvListTest, DestructionSendsChangedThenDestroyed) {
    Log log;
    Recorder observer(&log);
    auto list = std::make_unique<List>();
    list->AddTail(new Node(1));
    observer.Attach(list.get());
    const void* source = SourceOf(*list);
    list.reset();
    EXPECT_EQ(log, Log({{1, source, nullptr}, {4, source, nullptr}}));
    EXPECT_EQ(observer.GetNotifier(), nullptr);
}

TEST_F(OvListTest, DestructionWhileSuspendedSendsOnlyDestroyed) {
    Log log;
    Recorder observer(&log);
    auto list = std::make_unique<List>();
    list->AddTail(new Node(1));
    observer.Attach(list.get());
    // A suspend holds back the change message, and destruction drops it. The destroyed message is
    // sent regardless, since an observer that missed it would keep a pointer to a dead list.
    list->SetNotify(false);
    const void* source = SourceOf(*list);
    list.reset();
    EXPECT_EQ(log, Log({{4, source, nullptr}}));
    EXPECT_EQ(observer.GetNotifier(), nullptr);
}

// Observers that act on the destruction messages themselves.
class Leaver : public OvObserver {
public:
    // Takes the address of the victim's smart pointer and not the victim, because the victim is
    // created later so that it attaches after this observer.
    Leaver(OvStandardNotifier* list, std::unique_ptr<OvObserver>* victim)
        : OvObserver(list), m_victim(victim) {}
    void Notify(const OvNotifyMessage& m) override {
        codes.push_back(m.GetCode());
        // Runs inside the list's walk over its observers, so the list must cope with another
        // observer disappearing during that walk, and with this one detaching in the next.
        if (m.GetCode() == OvNotifyChanged) m_victim->reset(); // destroys another observer
        if (m.GetCode() == OvNotifyDestroyed) Detach();
    }
    std::vector<int> codes;

private:
    std::unique_ptr<OvObserver>* m_victim;
};

TEST_F(OvListTest, ObserversMayLeaveDuringDestruction) {
    Log log;
    std::unique_ptr<OvObserver> victim;
    auto list = std::make_unique<List>();
    // Attachment order is leaver, victim, last. The list is empty, yet the leaver expects both
    // messages, so the change summary is sent without elements too.
    Leaver leaver(list.get(), &victim);
    victim = std::make_unique<Recorder>(&log, list.get());
    Recorder last(&log, list.get());
    list.reset();
    EXPECT_EQ(leaver.codes, std::vector<int>({1, 4}));
    EXPECT_EQ(victim, nullptr);
    // The victim writes to the same log, so two entries leave no room for a message to it beside
    // the two for last.
    EXPECT_EQ(log.size(), 2u); // `last` heard both messages
    EXPECT_EQ(leaver.GetNotifier(), nullptr);
    EXPECT_EQ(last.GetNotifier(), nullptr);
}

TEST_F(OvListTest, CopyStartsWithoutObservers) {
    Log log;
    List list;
    Recorder observer(&log, &list);
    list.AddTail(new Node(1));
    log.clear();
    {
        // Observers stay with their own list: neither copying nor assignment carries them over.
        // The block ends the copy before the log is checked, so its destruction messages would
        // appear there if the observer had been attached to it.
        List copy(list);
        EXPECT_EQ(copy.Notify(OvNotifyMessage(OvNotifyChanged, &copy, nullptr), nullptr), 0);
        copy.AddTail(new Node(2));
        copy = list;
        list = copy;
    }
    EXPECT_EQ(log, Log({{1, SourceOf(list), nullptr}})); // only from `list = copy`
    EXPECT_EQ(observer.GetNotifier(), &list);
}

// ---------------------------------------------------------------------------------------------
// Positions and searches.

struct GetAtCase {
    Numbers numbers;
    int index;
    int expected; // number, -1 for null
};

class OvListGetAt : public ::testing::TestWithParam<GetAtCase> {};

// Positions count from zero. For {4, 5, 6}, index 2 gives 6 and index 3 gives null; negative
// indices give null and do not count from the end.
TEST_P(OvListGetAt, StepsFromTheFirst) {
    const GetAtCase& c = GetParam();
    List list;
    for (unsigned n : c.numbers)
        list.AddTail(new Node(n));
    Node* e = list.GetAt(c.index);
    if (c.expected < 0) {
        EXPECT_EQ(e, nullptr);
    } else {
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetNumber(), static_cast<unsigned>(c.expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, OvListGetAt,
                         ::testing::Values(GetAtCase{{}, 0, -1}, GetAtCase{{}, -1, -1},
                                           GetAtCase{{4, 5, 6}, -1, -1},
                                           GetAtCase{{4, 5, 6}, -2, -1}, GetAtCase{{4, 5, 6}, 0, 4},
                                           GetAtCase{{4, 5, 6}, 2, 6},
                                           GetAtCase{{4, 5, 6}, 3, -1}));

TEST_F(OvListTest, IndexOfGivesThePosition) {
    List list, other;
    for (unsigned n : {5u, 6u, 7u})
        list.AddTail(new Node(n));
    // Has the same number as the first element of list, so the -1 expected below shows that
    // IndexOf compares addresses and not numbers.
    other.AddTail(new Node(5));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.IndexOf(list.GetAt(i)), i);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    EXPECT_EQ(list.IndexOf(other.First()), -1);
    EXPECT_TRUE(list.Contains(list.Last()));
    EXPECT_FALSE(list.Contains(other.First()));
    EXPECT_FALSE(list.Contains(nullptr));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(other.Count(), 1);
}

TEST_F(OvListTest, FindGivesTheFirstEqualElement) {
    List list;
    for (const char* name : {"a", "b", "c", "d"})
        list.AddTail(new Node(name[0] == 'b' || name[0] == 'd' ? 6 : 5, name));
    // The keys are not in the list and have no matching name. Find compares as the sort order
    // does, by number for plain nodes, so key6 finds "b", the first 6, and not "d".
    Node key6(6), key9(9);
    ASSERT_NE(list.Find(&key6), nullptr);
    EXPECT_STREQ(list.Find(&key6)->GetName().GetText(), "b");
    EXPECT_EQ(list.Find(&key9), nullptr);
    EXPECT_EQ(list.Find(nullptr), nullptr);
    EXPECT_EQ(List().Find(&key6), nullptr);
}

struct NameCase {
    const char* name;
    bool matchCase;
    int expected; // position, -1 for none
};

class OvListFindByName : public ::testing::TestWithParam<NameCase> {};

TEST_P(OvListFindByName, FindsTheFirstMatch) {
    const NameCase& c = GetParam();
    List list;
    for (const char* name : {"Alpha", "beta", "BETA", "g\xe4mma", ""})
        list.AddTail(new Node(1, name));
    // FindByName returns null when nothing matches and IndexOf turns null into -1, so one number
    // covers both outcomes. The elements share the number 1, which leaves the name as the only way
    // to tell them apart.
    EXPECT_EQ(list.IndexOf(list.FindByName(c.name, c.matchCase)), c.expected);
}

// Without matching case, "BETA" finds "beta" at 1 because it comes first. Folding covers ASCII
// letters: the bytes e4 and c4 stay different, while the letters around e4 still fold. "Alph"
// shows that a prefix is not a match.
INSTANTIATE_TEST_SUITE_P(Lists, OvListFindByName,
                         ::testing::Values(NameCase{"beta", true, 1}, NameCase{"BETA", true, 2},
                                           NameCase{"BETA", false, 1}, NameCase{"alpha", true, -1},
                                           NameCase{"ALPHA", false, 0},
                                           NameCase{"G\xe4MMA", false, 3},
                                           NameCase{"g\xc4mma", false, -1}, NameCase{"", true, 4},
                                           NameCase{"Alph", false, -1}));

TEST_F(OvListTest, FindByNumberGivesTheFirst) {
    List list;
    for (const char* name : {"a", "b", "c"})
        list.AddTail(new Node(name[0] == 'a' ? 1 : 2, name));
    EXPECT_STREQ(list.FindByNumber(2)->GetName().GetText(), "b");
    EXPECT_EQ(list.FindByNumber(3), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Numbers.

struct FreeNumberCase {
    Numbers numbers;
    unsigned start;
    unsigned expected;
};

class OvListGetFreeNumber : public ::testing::TestWithParam<FreeNumberCase> {};

// Start 0 asks for one more than the highest number in use, so {7, 3} gives 8 in either order and
// an empty list gives 1. Another start gives the first unused number from there on: {3, 4, 7} from
// 3 gives 5, and {5, 6, 7} from 5 gives 8.
TEST_P(OvListGetFreeNumber, FindsTheNumber) {
    const FreeNumberCase& c = GetParam();
    List list;
    for (unsigned n : c.numbers)
        list.AddTail(new Node(n));
    EXPECT_EQ(list.GetFreeNumber(c.start), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, OvListGetFreeNumber,
    ::testing::Values(FreeNumberCase{{}, 0, 1}, FreeNumberCase{{3, 7}, 0, 8},
                      FreeNumberCase{{7, 3}, 0, 8}, FreeNumberCase{{3, 4, 7}, 3, 5},
                      FreeNumberCase{{3, 4, 7}, 5, 5}, FreeNumberCase{{}, 5, 5},
                      FreeNumberCase{{5, 6, 7}, 5, 8}, FreeNumberCase{{0}, 0, 1}));

struct RenumberCase {
    const char* name;
    unsigned start;
    int from; // position, -1 for null
    unsigned step;
    int expectedCount;
    Numbers expected;
};
void PrintTo(const RenumberCase& c, std::ostream* out) {
    *out << c.name;
}

class OvListRenumber : public ::testing::TestWithParam<RenumberCase> {};

// Numbers run from the given element to the end, and null means from the first. Start 10 at the
// second element with step 5 turns 1, 2, 3 into 1, 10, 15 and returns 2. The log must stay empty
// although an observer is attached.
TEST_P(OvListRenumber, NumbersFromTheElement) {
    const RenumberCase& c = GetParam();
    AliveScope alive;
    Log log;
    {
        List list;
        Recorder observer(&log, &list);
        for (unsigned n : {1u, 2u, 3u})
            list.AddTail(new Node(n));
        log.clear();
        Node* from = c.from < 0 ? nullptr : list.GetAt(c.from);
        EXPECT_EQ(list.Renumber(c.start, from, c.step), c.expectedCount);
        EXPECT_EQ(NumbersOf(list), c.expected);
        EXPECT_TRUE(log.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, OvListRenumber,
                         ::testing::Values(RenumberCase{"WholeList", 10, -1, 5, 3, {10, 15, 20}},
                                           RenumberCase{"FromTheSecond", 10, 1, 5, 2, {1, 10, 15}},
                                           RenumberCase{"FromTheLast", 7, 2, 1, 1, {1, 2, 7}},
                                           RenumberCase{"StepZero", 4, -1, 0, 3, {4, 4, 4}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(OvListTest, RenumberOfEmptyOrForeignStart) {
    List list, other;
    EXPECT_EQ(list.Renumber(1, nullptr, 1), 0);
    list.AddTail(new Node(1));
    other.AddTail(new Node(5));
    other.AddTail(new Node(6));
    // A start element from another list is refused: the result is 0 and neither list is
    // renumbered, although the foreign chain could be followed through its links.
    EXPECT_EQ(list.Renumber(10, other.First(), 1), 0);
    EXPECT_EQ(NumbersOf(other), Numbers({5, 6}));
    EXPECT_EQ(NumbersOf(list), Numbers({1}));
}

// ---------------------------------------------------------------------------------------------
// Order.

TEST_F(OvListTest, PlainNodesSortByDescendingNumberKeepingTies) {
    List inserted, sorted;
    const std::pair<unsigned, const char*> items[] = {{5, "a"}, {3, "b"}, {5, "c"},
                                                      {7, "d"}, {5, "e"}, {3, "f"}};
    for (auto [number, name] : items) {
        // Inserting in order has to put a tie behind its equals to match a stable sort. After a,
        // b, c the list reads "acb"; d goes to the front, e behind c and f behind b, which gives
        // "dacebf".
        inserted.InsertSorted(new Node(number, name));
        sorted.AddTail(new Node(number, name));
    }
    EXPECT_EQ(NamesOf(inserted), "dacebf");
    EXPECT_EQ(sorted.Sort(), 6);
    EXPECT_EQ(NamesOf(sorted), "dacebf");
    EXPECT_TRUE(IsValid(sorted));
    EXPECT_EQ(sorted.Sort(), 6); // sorting a sorted list changes nothing
    EXPECT_EQ(NamesOf(sorted), "dacebf");
}

// OvPoint orders by photo + number, ascending.
struct PointItem {
    unsigned number;
    int photo;
};

TEST(OvListPointOrder, AscendingPhotoPlusNumberKeepingTies) {
    const PointItem items[] = {{10, 0}, {2, 1}, {1, 2}, {5, 0}, {3, 0}, {0, 3}};
    TOvListHeader<OvPoint> inserted, sorted;
    for (const PointItem& item : items) {
        // Rebuilt in each round on the stack, so both lists get their own heap copy, one made here
        // and one by AddCopy.
        OvPoint p(item.number);
        p.SetPhoto(item.photo);
        inserted.InsertSorted(new OvPoint(p));
        sorted.AddCopy(p);
    }
    // Sums: 10, 3, 3, 5, 3, 3 -> the four 3s in insertion order, then 5, then 10.
    const Numbers expected = {2, 1, 3, 0, 5, 10};
    EXPECT_EQ(NumbersOf(inserted), expected);
    EXPECT_EQ(sorted.Sort(), 6);
    EXPECT_EQ(NumbersOf(sorted), expected);
    EXPECT_TRUE(IsValid(sorted));

    // Number 4 with photo 1 has the same sum as number 5 with photo 0, so Find returns that
    // element: equality follows the sort key and not the separate fields.
    OvPoint key(4);
    key.SetPhoto(1); // sum 5
    ASSERT_NE(sorted.Find(&key), nullptr);
    EXPECT_EQ(sorted.Find(&key)->GetNumber(), 5u);
}

} // namespace

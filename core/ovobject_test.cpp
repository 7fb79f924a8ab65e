#include "ovobject.h"

#include "testwriter.h"

#include <gtest/gtest.h>

#include <locale>
#include <stdexcept>

#include <climits>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

struct NumberPair {
    unsigned a, b;
    int objectCompare;   // OvObject(a).Compare(OvObject(b))
    int compareNumber;   // OvObject(a).CompareNumber(b)
    int listnodeCompare; // OvListnode(a).Compare(OvListnode(b))
};

const NumberPair kPairs[] = {
    {5, 9, -1, 1, 1},         {9, 5, 1, -1, -1}, {7, 7, 0, 0, 0},
    {0, UINT_MAX, -1, 1, 1}, // far apart: no difference that could overflow
    {UINT_MAX, 0, 1, -1, -1},
};

TEST(OvObjectCompare, ByNumberWithTheRightSign) {
    for (const NumberPair& p : kPairs) {
        SCOPED_TRACE(testing::Message() << p.a << " vs " << p.b);
        OvObject a(p.a, "a"), b(p.b, "b");
        EXPECT_EQ(a.Compare(b), p.objectCompare);
        EXPECT_EQ(a.CompareNumber(p.b), p.compareNumber);

        OvListnode na(p.a, "a"), nb(p.b, "b");
        EXPECT_EQ(na.Compare(nb), p.listnodeCompare);
        // The OvObject and link parts of a list node keep their own comparisons.
        EXPECT_EQ(static_cast<const OvObject&>(na).Compare(nb), p.objectCompare);
        EXPECT_EQ(static_cast<const OvBaseListnode&>(na).Compare(nb), 1);
    }
}

// Compare asks the other object, so a class that redefines CompareNumber is
// consulted even from the plain side.
class ReversedNumber : public OvObject {
public:
    explicit ReversedNumber(unsigned n) : OvObject(n, "") {}
    int CompareNumber(unsigned key) const override {
        lastKey = key;
        return -OvObject::CompareNumber(key);
    }
    mutable unsigned lastKey = 0;
};

TEST(OvObjectCompare, AsksTheOtherObjectsCompareNumber) {
    OvObject plain(5, "p");
    ReversedNumber reversed(9);
    EXPECT_EQ(plain.Compare(reversed), 1); // reversed from -1
    EXPECT_EQ(reversed.lastKey, 5u);
    EXPECT_EQ(reversed.Compare(plain), 1); // plain's own CompareNumber(9)
}

TEST(OvBaseListnodeCompare, IsOneInBothDirections) {
    OvBaseListnode x, y;
    EXPECT_EQ(x.Compare(y), 1);
    EXPECT_EQ(y.Compare(x), 1);
    EXPECT_EQ(x.Compare(x), 1);
}

TEST(OvObject, ConstructCopyAssignAndAccess) {
    OvObject empty;
    EXPECT_EQ(empty.GetNumber(), 0u);
    EXPECT_EQ(empty.GetName().Length(), 0);

    OvObject p(7, "P1");
    OvObject copy(p);
    EXPECT_EQ(copy.GetNumber(), 7u);
    EXPECT_STREQ(copy.GetName().GetText(), "P1");

    OvObject target(1, "old");
    EXPECT_EQ(&(target = p), &target);
    EXPECT_EQ(target.GetNumber(), 7u);
    EXPECT_STREQ(target.GetName().GetText(), "P1");

    EXPECT_EQ(target.SetNumber(42), 42u);
    EXPECT_EQ(target.GetNumber(), 42u);
    target.SetName("renamed");
    EXPECT_STREQ(target.GetName().GetText(), "renamed");
    target.GetName() += 'X'; // the name is handed out by reference
    EXPECT_STREQ(target.GetName().GetText(), "renamedX");
    EXPECT_STREQ(p.GetName().GetText(), "P1"); // copies are independent
}

TEST(OvObjectWrite, NumberInFourColumnsThenQuotedName) {
    struct Case {
        unsigned number;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {7, "P1", "    7 \"P1\""},
        {0, "", "    0 \"\""},
        {1234, "a b", " 1234 \"a b\""},
        {123456, "x", " 123456 \"x\""}, // a wider number overflows the column
        {5, "\xC3\xA4", "    5 \"\xC3\xA4\""},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        out << std::left; // the column is right-adjusted whatever the stream had
        OvObject(c.number, c.name).Write(out) << 3;
        EXPECT_EQ(out.str(), std::string(c.expected) + "3") << c.name;
    }
}

// A name that would not read back is not written: the stream fails. The text does not depend
// on the caller's stream.
TEST(OvObjectWrite, WritesOnlyWhatReadsBack) {
    for (const char* name : {"say \"hi\"", "two\nlines"}) {
        SCOPED_TRACE(name);
        ExpectRefused([&](std::ostream& out) { OvObject(7, name).Write(out); });
    }
    EXPECT_EQ(WrittenWhateverTheFlags([](std::ostream& out) { OvObject(12, "P1").Write(out); }),
              "   12 \"P1\"");
}

// Files are written in the "C" form whatever locale the stream carries: a
// grouped number would read back as a different value.
TEST(OvObjectWrite, NumberIgnoresTheStreamLocale) {
    std::locale german;
    try {
        german = std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no German locale installed";
    }
    std::ostringstream out;
    out.imbue(german);
    OvObject(1234567, "P1").Write(out);
    EXPECT_EQ(out.str(), " 1234567 \"P1\"");
}

// Three nodes linked by hand as a list would link them.
class LinkedNodes : public testing::Test {
protected:
    void SetUp() override {
        first.SetNext(&middle);
        middle.SetPrev(&first);
        middle.SetNext(&last);
        last.SetPrev(&middle);
    }
    OvListnode first{1, "first"}, middle{2, "middle"}, last{3, "last"};
};

TEST_F(LinkedNodes, AssignmentKeepsTheTargetsPosition) {
    OvListnode outside(9, "outside");
    EXPECT_EQ(&(middle = outside), &middle);
    EXPECT_EQ(middle.GetNumber(), 9u);
    EXPECT_STREQ(middle.GetName().GetText(), "outside");
    EXPECT_EQ(middle.GetPrev(), &first);
    EXPECT_EQ(middle.GetNext(), &last);
    EXPECT_EQ(outside.GetPrev(), nullptr);
    EXPECT_EQ(outside.GetNext(), nullptr);

    // Assigning a linked node to an unlinked one does not link it either.
    outside = first;
    EXPECT_EQ(outside.GetNext(), nullptr);
    EXPECT_EQ(outside.GetNumber(), 1u);

    // The same holds for the bare link part.
    OvBaseListnode loose;
    static_cast<OvBaseListnode&>(middle) = loose;
    EXPECT_EQ(middle.GetPrev(), &first);
    EXPECT_EQ(middle.GetNext(), &last);
}

TEST_F(LinkedNodes, CopyTakesTheLinksAsTheyAre) {
    OvListnode copy(middle);
    EXPECT_EQ(copy.GetPrev(), &first);
    EXPECT_EQ(copy.GetNext(), &last);
    EXPECT_EQ(copy.GetNumber(), 2u);
    EXPECT_STREQ(copy.GetName().GetText(), "middle");

    OvListnode fresh;
    EXPECT_EQ(fresh.GetPrev(), nullptr);
    EXPECT_EQ(fresh.GetNext(), nullptr);
    EXPECT_EQ(fresh.GetNumber(), 0u);
    EXPECT_EQ(OvListnode(4, "n").GetNext(), nullptr);
}

// A callback target whose LinkHdl part does not start the object, as in every
// list node; the call must reach the right object.
class Target : public OvListnode {
public:
    explicit Target(unsigned n) : OvListnode(n, "t") {}
    int Record(void* argument) {
        ++calls;
        lastArgument = argument;
        return static_cast<int>(GetNumber());
    }
    int calls = 0;
    void* lastArgument = nullptr;
};

TEST(LinkCall, CallsOnlyWithObjectAndFunction) {
    Target target(17);
    int argument = 0;
    const LinkFunc record = static_cast<LinkFunc>(&Target::Record);
    struct Case {
        const char* what;
        Link link;
        int result;
        int calls;
    };
    const Case cases[] = {
        {"default", Link(), 0, 0},
        {"object without function", Link(&target, nullptr), 0, 0},
        {"function without object", Link(nullptr, record), 0, 0},
        {"both", Link(&target, record), 17, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        target.calls = 0;
        target.lastArgument = nullptr;
        EXPECT_EQ(c.link.Call(&argument), c.result);
        EXPECT_EQ(target.calls, c.calls);
        EXPECT_EQ(target.lastArgument, c.calls ? &argument : nullptr);
    }

    target.calls = 0;
    Link copy(cases[3].link);
    EXPECT_EQ(copy.Call(nullptr), 17);
    EXPECT_EQ(target.calls, 1);
}

TEST(OvFlag, SetClearToggleTest) {
    OvFlag flag;
    EXPECT_EQ(flag.Get(), 0u);
    EXPECT_EQ(flag.Set(0x6), 0x6u);
    EXPECT_EQ(flag.Clear(0x2), 0x4u);
    EXPECT_EQ(flag.Toggle(0x5), 0x1u);
    EXPECT_EQ(flag.Test(0x4), 0u);
    EXPECT_EQ(flag.Test(0x3), 0x1u);
    EXPECT_EQ(flag.Set(0x80000000u), 0x80000001u);
    EXPECT_EQ(flag.Toggle(0xFFFFFFFFu), 0x7FFFFFFEu);
    EXPECT_EQ(flag.Get(), 0x7FFFFFFEu);
}

TEST(Numeric, SignAndSquare) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double x;
        int sign;
    } cases[] = {
        {-0.0, 0},          {0.0, 0},      {std::nan(""), 0},
        {-std::nan(""), 0}, {-1e-320, -1}, // a denormal is not zero
        {1e-320, 1},        {-inf, -1},    {inf, 1},
        {-3.5, -1},         {2.0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sign(c.x), c.sign) << c.x;

    EXPECT_EQ(Square(3.0), 9.0);
    EXPECT_EQ(Square(-2.5), 6.25);
    EXPECT_EQ(Square(0.0), 0.0);
}

} // namespace

/*
 * Exercises the transformation in two parts: the arithmetic on points and matrices, and the
 * records written to and parsed from files. Make builds an object from a kind and its leading
 * parameters, and Apply maps one point with it. TrafoFile connects an object to a reader by
 * keywords, so that the record tests run the real parser on temporary files and compare the
 * object, the error statuses and the value that follows the record. Objects are often filled
 * beforehand with recognisable values, which shows what an operation left alone.
 */
#include "ovtrafo2d.h"

#include "ovmatrix.h"
#include "ovreader.h"
#include "ovwriter.h"

#include "testfiles.h"
#include "testlocale.h"
#include "testmatrix.h"
#include "testpoints.h"
#include "testwriter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Fills from a0 on in the order of the list; parameters not listed stay 0.0 from the constructor.
// More than 20 values would throw std::out_of_range from SetParameter.
OvTrafo2d Make(eOvTrafoKind kind, std::initializer_list<double> parameters) {
    OvTrafo2d t;
    t.SetKind(kind);
    int k = 0;
    for (double a : parameters)
        t.SetParameter(k++, a);
    return t;
}

struct Mapping {
    double x, y;
};

// x and y are copies that Transform changes in place. EXPECT is used because the ASSERT macros
// need a function returning void; if Transform fails, the point comes back unmapped.
Mapping Apply(const OvTrafo2d& t, double x, double y) {
    EXPECT_TRUE(t.Transform(x, y));
    return {x, y};
}

TEST(OvTrafo2d, ANewObjectTransformsNothing) {
    OvTrafo2d t;
    EXPECT_EQ(t.GetKind(), eOvTrafoNone);
    for (int k = 0; k < OvTrafo2d::ParameterCount; ++k)
        EXPECT_EQ(t.GetParameter(k), 0.0);
    // The enumeration has int as its fixed underlying type, so 6 and -1 are valid values for the
    // cast although they have no enumerator.
    for (int kind : {0, 5, 6, -1}) {
        SCOPED_TRACE(kind);
        t.SetKind(static_cast<eOvTrafoKind>(kind));
        double x = 3, y = 4;
        EXPECT_FALSE(t.Transform(x, y));
        EXPECT_EQ(x, 3.0);
        EXPECT_EQ(y, 4.0);
    }
}

// The codes 6 and -1 lie just outside the name table on either side and must give "?" instead of
// an access beyond its ends.
TEST(OvTrafo2d, KindNamesAndParameterCounts) {
    const struct {
        int kind;
        const char* name;
        int count;
    } cases[] = {{0, "None", 0},      {1, "Helmert", 4},     {2, "Affin", 6},
                 {3, "Projektiv", 8}, {4, "Polynomial", 20}, {5, "Inv. Helmert", 0},
                 {6, "?", 0},         {-1, "?", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_STREQ(OvTrafo2d::GetKindName(c.kind), c.name);
        EXPECT_EQ(OvTrafo2d::ParameterCountOf(c.kind), c.count);
    }
    EXPECT_STREQ(Make(eOvTrafoProjective, {}).GetKindName(), "Projektiv");
    EXPECT_THROW(OvTrafo2d().GetParameter(20), std::out_of_range);
    EXPECT_EQ(Cube(-2.0), -8.0);
}

TEST(OvTrafo2d, EachKindAppliesItsFormula) {
    // Polynomial terms at (2, 3): 1, 2, 3, 4, 6, 9, 8, 12, 18, 27.
    OvTrafo2d polynomial = Make(eOvTrafoPolynomial, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // With every y coefficient 1, y' is the plain sum of the terms, 90. The x coefficients 1 to 10
    // differ, so a swapped pair of terms would change x' = 1 + 4 + 9 + 16 + 30 + 54 + 56 + 96 +
    // 162 + 270 = 698.
    for (int k = 10; k < 20; ++k)
        polynomial.SetParameter(k, 1.0);
    // Worked by hand: the scaled Helmert takes (1, 1) to 1 + 2 - 3 = 0 and -1 + 3 + 2 = 4. The
    // affine takes (2, -1) to 1 + 4 - 3 = 2 and 4 + 10 - 6 = 8. The projective denominator at (2,
    // 4) is 1 + 1 + 1 = 3, with the numerators 2 + 8 + 3 = 13 and 8 + 20 + 6 = 34.
    const struct {
        const char* name;
        OvTrafo2d trafo;
        double x, y, px, py;
    } cases[] = {
        {"Helmert shift", Make(eOvTrafoHelmert, {10, 1, 20, 0}), 3, 4, 13, 24},
        {"Helmert 90 degrees", Make(eOvTrafoHelmert, {0, 0, 0, 1}), 1, 0, 0, 1},
        {"Helmert scaled", Make(eOvTrafoHelmert, {1, 2, -1, 3}), 1, 1, 0, 4},
        {"affine", Make(eOvTrafoAffine, {1, 2, 3, 4, 5, 6}), 2, -1, 2, 8},
        {"projective", Make(eOvTrafoProjective, {1, 2, 3, 4, 5, 6, 0.5, 0.25}), 2, 4, 13 / 3.0,
         34 / 3.0},
        {"polynomial", polynomial, 2, 3, 698, 90},
        {"polynomial identity", Make(eOvTrafoPolynomial, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}),
         2.5, -7, 2.5, -7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mapping m = Apply(c.trafo, c.x, c.y);
        EXPECT_DOUBLE_EQ(m.x, c.px);
        EXPECT_DOUBLE_EQ(m.y, c.py);
    }
}

// The homogeneous matrix and the point formula are two descriptions of one map: the matrix's
// projective map must take every point where the formula does.
TEST(OvTrafo2d, TheHomogeneousMatrixMapsAsTheFormula) {
    // The fixed seed makes the same parameters and points come up in every run with the same
    // library.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-2.0, 2.0);
    for (eOvTrafoKind kind : {eOvTrafoHelmert, eOvTrafoAffine, eOvTrafoProjective}) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(testing::Message() << OvTrafo2d::GetKindName(kind) << " " << round);
            OvTrafo2d t = Make(kind, {});
            // a6 and a7 are kept within 0.2 in magnitude. With coordinates up to 2 the projective
            // denominator is then at least 1 - 0.4 - 0.4 = 0.2, so the division cannot blow up and
            // the tolerance of 1e-13 stays reasonable. Helmert and affine ignore these two.
            for (int k = 0; k < 8; ++k)
                t.SetParameter(k, k >= 6 ? value(random) / 10 : value(random));
            OvMatrix m(3, 3);
            t.GetMatrix(m);
            EXPECT_EQ(m.GetElem(3, 3), 1.0);
            // Both routes start from the same point; each works in place and so needs its own
            // copy.
            double x = value(random), y = value(random), mx = x, my = y;
            ASSERT_TRUE(t.Transform(x, y));
            ASSERT_TRUE(m.ProjectPoint2d(mx, my));
            EXPECT_NEAR(mx, x, 1e-13);
            EXPECT_NEAR(my, y, 1e-13);
        }
    }
    // Random comparison is backed by one matrix written out: a = (10, 2, 20, 3) puts the shifts 10
    // and 20 into the third column and -a3 = -3 into the first row.
    const OvMatrix helmert = [] {
        OvMatrix m(3, 3);
        Make(eOvTrafoHelmert, {10, 2, 20, 3}).GetMatrix(m);
        return m;
    }();
    EXPECT_EQ(ToEigen(helmert), ToEigen(MakeMatrix(3, 3, {2, -3, 10, 3, 2, 20, 0, 0, 1})));
}

TEST(OvTrafo2d, OtherKindsGiveTheIdentityMatrix) {
    for (eOvTrafoKind kind : {eOvTrafoNone, eOvTrafoPolynomial, eOvTrafoInverseHelmert}) {
        SCOPED_TRACE(kind);
        // The matrix starts with other values, so the identity found afterwards must have been
        // written by GetMatrix.
        OvMatrix m = MakeMatrix(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
        Make(kind, {5, 5, 5, 5}).GetMatrix(m);
        EXPECT_TRUE(m.IsIdentity());
        EXPECT_EQ(m.GetElem(1, 1), 1.0);
    }
}

TEST(OvTrafo2d, MatricesOfTheWrongSizeAreRefused) {
    const OvTrafo2d helmert = Make(eOvTrafoHelmert, {1, 2, 3, 4});
    // The 3 x 4 matrix passes the size check, which sets a minimum only. Helmert fills its first
    // three columns, whereas the polynomial kind falls through to the identity, which needs a
    // square matrix.
    OvMatrix twoRows(2, 3), twoColumns(3, 2), wide(3, 4);
    EXPECT_EQ(ThrownCode([&] { helmert.GetMatrix(twoRows); }), eOvMatrixIndex);
    EXPECT_EQ(ThrownCode([&] { helmert.GetMatrix(twoColumns); }), eOvMatrixIndex);
    EXPECT_EQ(ThrownCode([&] { Make(eOvTrafoPolynomial, {}).GetMatrix(wide); }),
              eOvMatrixIdentityNotSquare);
    EXPECT_EQ(ThrownCode([&] { helmert.GetMatrix(wide); }), -1); // a fourth column stays

    // The object starts as affine with a0 = 1, so a kind or parameter stored ahead of the size
    // check would show up below.
    OvTrafo2d t = Make(eOvTrafoAffine, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(ThrownCode([&] { t.SetFromMatrix(OvMatrix(1, 3), eOvTrafoHelmert); }),
              eOvMatrixIndex);
    EXPECT_EQ(ThrownCode([&] { t.SetFromMatrix(OvMatrix(3, 2), eOvTrafoHelmert); }),
              eOvMatrixIndex);
    EXPECT_EQ(t.GetKind(), eOvTrafoAffine);
    EXPECT_EQ(t.GetParameter(0), 1.0);
}

TEST(OvTrafo2d, SetFromMatrixTakesParametersOnlyForHelmert) {
    const OvMatrix m = MakeMatrix(3, 3, {2, -3, 10, 3, 2, 20, 0, 0, 1});
    // The nines mark what was not taken from the matrix: all of them survive the affine call, and
    // a4 and a5 survive the Helmert call as well.
    OvTrafo2d t = Make(eOvTrafoNone, {9, 9, 9, 9, 9, 9});
    t.SetFromMatrix(m, eOvTrafoAffine);
    EXPECT_EQ(t.GetKind(), eOvTrafoAffine);
    EXPECT_EQ(t.GetParameter(0), 9.0);
    // Two rows are enough here, since the four Helmert parameters come from the first two rows.
    t.SetFromMatrix(MakeMatrix(2, 3, {2, -3, 10, 3, 2, 20}), eOvTrafoHelmert);
    EXPECT_EQ(t.GetKind(), eOvTrafoHelmert);
    const double expected[] = {10, 2, 20, 3, 9, 9};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(t.GetParameter(k), expected[k]) << k;
}

TEST(OvTrafo2d, InverseHelmertUndoesTheHelmert) {
    const double angle = std::numbers::pi / 6;
    // Scale 2 and rotation by 30 degrees, with the shift (-7, 12.5) in a0 and a2.
    OvTrafo2d t = Make(eOvTrafoHelmert, {-7, 2 * std::cos(angle), 12.5, 2 * std::sin(angle)});
    double x = 3.25, y = -4;
    ASSERT_TRUE(t.Transform(x, y));
    // The origin maps to the shift point, so the distance of the image from (-7, 12.5) must be the
    // scale 2 times the distance of the original from the origin. The sign of -4 does not matter
    // to hypot.
    EXPECT_NEAR(std::hypot(x + 7 - 0, y - 12.5), 2 * std::hypot(3.25, 4.0), 1e-12);
    ASSERT_TRUE(t.InverseHelmert(x, y));
    EXPECT_NEAR(x, 3.25, 1e-14);
    EXPECT_NEAR(y, -4.0, 1e-14);

    // The first four parameters whatever the kind is.
    t.SetKind(eOvTrafoPolynomial);
    x = 0;
    y = 0;
    ASSERT_TRUE(t.InverseHelmert(x, y));
    // The point found for (0, 0) must lead back to (0, 0) under the forward formula, which needs
    // the Helmert kind again because the polynomial would read the same slots differently.
    double back = x, forth = y;
    t.SetKind(eOvTrafoHelmert);
    ASSERT_TRUE(t.Transform(back, forth));
    EXPECT_NEAR(back, 0.0, 1e-14);
    EXPECT_NEAR(forth, 0.0, 1e-14);

    // With a1 = a3 = 0 every point maps to (1, 2), so there is no inverse and the divisor is
    // exactly 0.
    OvTrafo2d degenerate = Make(eOvTrafoHelmert, {1, 0, 2, 0});
    x = 5;
    y = 6;
    EXPECT_FALSE(degenerate.InverseHelmert(x, y));
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(y, 6.0);
}

TEST(OvTrafo2d, IdentityInitAndAssignment) {
    OvTrafo2d t = Make(eOvTrafoAffine, {5, 6, 7, 8, 9, 10});
    t.SetIdentity();
    EXPECT_EQ(t.GetKind(), eOvTrafoHelmert);
    // SetIdentity rewrites a0 to a3; 9 and 10 are left over from the affine parameters.
    const double expected[] = {0, 1, 0, 0, 9, 10};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(t.GetParameter(k), expected[k]) << k;

    OvTrafo2d copy;
    copy = t;
    EXPECT_EQ(copy.GetKind(), eOvTrafoHelmert);
    EXPECT_EQ(copy.GetParameter(5), 10.0);
    // Clearing the copy must leave the source alone, as the assignment copies the array and shares
    // nothing.
    copy.Init();
    EXPECT_EQ(copy.GetKind(), eOvTrafoNone);
    EXPECT_EQ(copy.GetParameter(5), 0.0);
    EXPECT_EQ(t.GetParameter(5), 10.0);
}

// ---------------------------------------------------------------------------------------------
// Records in keyword-block files

// Reads the keyword "trafo" with Read, "old" with ReadOldFormat and an integer "after".
class TrafoFile : public LinkHdl {
public:
    OvTrafo2d trafo;
    int after = 0;

    // The reader hands itself over as an untyped pointer, and the bool result becomes the int that
    // the link's signature asks for.
    int ReadNew(void* object) { return trafo.Read(*static_cast<OvReaderObject*>(object)); }
    int ReadOld(void* object) { return trafo.ReadOldFormat(*static_cast<OvReaderObject*>(object)); }

    // Parses the file into this object's members and returns the statuses of the recorded errors
    // in list order; an empty vector means that none was recorded. The links hold a pointer to
    // this object, and the reader that uses them ends with the call.
    std::vector<int> Parse(const String& fileName) {
        OvReader reader(fileName);
        reader.AddObject(
            OvReaderObject("trafo", Link(this, static_cast<LinkFunc>(&TrafoFile::ReadNew))));
        reader.AddObject(
            OvReaderObject("old", Link(this, static_cast<LinkFunc>(&TrafoFile::ReadOld))));
        reader.AddObject(OvReaderObject("after", &after));
        reader.Parse(false);
        std::vector<int> statuses;
        for (const OvReaderError* e = reader.GetErrorList().First(); e; e = e->GetNext())
            statuses.push_back(e->GetStatus());
        return statuses;
    }
};

TEST(OvTrafo2dRead, RecordsInBothNumberings) {
    const struct {
        const char* text;
        eOvTrafoKind kind;
        std::vector<double> parameters; // from a0 on; the others stay 0.5
        int after;
    } cases[] = {
        {"old 2 1 2 3 4 after 7", eOvTrafoHelmert, {1, 2, 3, 4}, 7},
        {"old 0 1 2 3 4 5 6 7 8.5 after 7", eOvTrafoProjective, {1, 2, 3, 4, 5, 6, 7, 8.5}, 7},
        {"old { 1 1 2 3 4 5 6e-3 } after 7", eOvTrafoAffine, {1, 2, 3, 4, 5, 6e-3}, 7},
        {"old 3 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\r\nafter 7",
         eOvTrafoPolynomial,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         7},
        // An unknown old code keeps the kind and reads nothing more.
        {"old 7 after 7", eOvTrafoAffine, {}, 7},
        {"trafo 1 1 2 3 4 after 7", eOvTrafoHelmert, {1, 2, 3, 4}, 7},
        {"trafo { 2\n 1 2 3 4\n 5 6 }\nafter 7", eOvTrafoAffine, {1, 2, 3, 4, 5, 6}, 7},
        // Any code is stored; only the kinds 1 to 4 have parameters.
        {"trafo 5 after 7", eOvTrafoInverseHelmert, {}, 7},
        {"trafo 0 after 7", eOvTrafoNone, {}, 7},
        {"trafo 9 after 7", static_cast<eOvTrafoKind>(9), {}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TestFiles dir;
        TrafoFile file;
        // Starting as affine with every parameter 0.5 tells what the record replaced from what it
        // left. The case "old 7" must keep the affine kind, and a Helmert record must leave a4 to
        // a19 at 0.5.
        file.trafo.SetKind(eOvTrafoAffine);
        for (int k = 0; k < OvTrafo2d::ParameterCount; ++k)
            file.trafo.SetParameter(k, 0.5);
        EXPECT_TRUE(file.Parse(dir.Write(c.text)).empty());
        EXPECT_EQ(file.trafo.GetKind(), c.kind);
        for (int k = 0; k < OvTrafo2d::ParameterCount; ++k) {
            const double expected = k < int(c.parameters.size()) ? c.parameters[k] : 0.5;
            EXPECT_EQ(file.trafo.GetParameter(k), expected) << k;
        }
        // The value behind the record proves that exactly the right number of tokens was consumed:
        // one too many would swallow the keyword, one too few would leave a number in its place.
        EXPECT_EQ(file.after, c.after);
    }
}

// A record cut short or holding a token of the wrong kind stops the reading and changes
// nothing.
TEST(OvTrafo2dRead, AFaultyRecordLeavesTheObjectAsItWas) {
    const struct {
        const char* text;
        std::vector<int> errors;
    } cases[] = {
        {"trafo 2 1 2 3", {1}},             // the file ends inside the record
        {"trafo 2 1 2 \"x\" 4 5 6", {5}},   // a string where a number belongs
        {"trafo 1.5 1 2 3 4", {5}},         // a real number as the kind
        {"old 0 1 2 3 4 5 6 7 8e999", {4}}, // a number beyond a double
        {"trafo 3 1 2 3 4 5 6 7 \"8", {3}}, // unterminated string
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TestFiles dir;
        TrafoFile file;
        // The identity differs from the numbers in the records. Had "trafo 2 1 2 3" been stored as
        // it was read, a0 would be 1 and a2 would be 3 when the file ended.
        file.trafo.SetIdentity();
        EXPECT_EQ(file.Parse(dir.Write(c.text)), c.errors);
        EXPECT_EQ(file.trafo.GetKind(), eOvTrafoHelmert);
        EXPECT_EQ(file.trafo.GetParameter(0), 0.0);
        EXPECT_EQ(file.trafo.GetParameter(1), 1.0);
        EXPECT_EQ(file.trafo.GetParameter(2), 0.0);
    }
}

// A record in braces followed by a token too many is read, the token is recorded and reading
// goes on behind the braces; without braces the token is recorded where it stands.
TEST(OvTrafo2dRead, ATokenTooManyIsRecorded) {
    const struct {
        const char* text;
        int after;
    } cases[] = {
        {"trafo { 1 1 2 3 4 5 } after 7", 7},
        {"old {\n 2 1 2 3 4\n 5\n}\nafter 7", 7},
        {"trafo 1 1 2 3 4 5 after 7", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TestFiles dir;
        TrafoFile file;
        // Code 1 of the new numbering and code 2 of the old one both mean Helmert with four
        // numbers, so the 5 is the surplus token and a3 is 4.
        EXPECT_EQ(file.Parse(dir.Write(c.text)), std::vector<int>{ParserErrorNotSpecifiedToken});
        EXPECT_EQ(file.trafo.GetKind(), eOvTrafoHelmert);
        EXPECT_EQ(file.trafo.GetParameter(3), 4.0);
        EXPECT_EQ(file.after, c.after);
    }
}

TEST(OvTrafo2dWrite, KindLineThenFourParametersALine) {
    ResetIndent();
    std::ostringstream out;
    // Six parameters fill one line of four and a second line of two that stays open, so the
    // expected text has no final line break. One third shows the 16 significant digits.
    const OvTrafo2d affine = Make(eOvTrafoAffine, {1, 0.5, -2, 1e6, 1.0 / 3.0, 7});
    EXPECT_EQ(&affine.Write(out), &out);
    auto field = [](const std::string& text) { return Field(24, text); };
    EXPECT_EQ(out.str(), Field(4, "2") + "\n" + field("1") + field("0.5") + field("-2") +
                             field("1000000") + "\n" + field("0.3333333333333333") + field("7"));

    // Helmert ends with a line break; kinds without parameters write the kind line only.
    std::ostringstream helmert, none;
    Make(eOvTrafoHelmert, {1, 2, 3, 4}).Write(helmert);
    EXPECT_EQ(helmert.str(),
              Field(4, "1") + "\n" + field("1") + field("2") + field("3") + field("4") + "\n");
    Make(eOvTrafoInverseHelmert, {1, 2, 3, 4}).Write(none);
    EXPECT_EQ(none.str(), Field(4, "5") + "\n");
}

// A record whose parameters would not read back is not written: the stream fails. Parameters
// that the kind does not use are not written and do not matter; the text does not depend on
// the caller's stream.
TEST(OvTrafo2dWrite, WritesOnlyWhatReadsBack) {
    ResetIndent();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    OvTrafo2d polynomial = Make(eOvTrafoPolynomial, {1, 2});
    // The bad value sits in the last slot the kind uses, as does the NaN of the affine case, so a
    // check that stopped early would miss it. DBL_MAX is finite, but rounded to 16 digits it
    // becomes 1.797693134862316e308, which is beyond the range of a double.
    polynomial.SetParameter(19, -std::numeric_limits<double>::infinity());
    const OvTrafo2d refused[] = {Make(eOvTrafoHelmert, {DBL_MAX, 1, 0, 0}),
                                 Make(eOvTrafoAffine, {1, 2, 3, 4, 5, nan}), polynomial};
    for (const OvTrafo2d& t : refused) {
        SCOPED_TRACE(t.GetKindName());
        ExpectRefused([&](std::ostream& out) { t.Write(out); });
    }
    OvTrafo2d helmert = Make(eOvTrafoHelmert, {1.25e-20, 1, 0, -2.5});
    // a5 lies behind the four Helmert parameters, so its NaN must not prevent the record from
    // being written.
    helmert.SetParameter(5, nan);
    auto field = [](const std::string& text) { return Field(24, text); };
    EXPECT_EQ(WrittenWhateverTheFlags([&](std::ostream& out) { helmert.Write(out); }),
              Field(4, "1") + "\n" + field("1.25e-20") + field("1") + field("0") + field("-2.5") +
                  "\n");
}

// Written records read back to 16 significant digits, inside a block and with a user's locale
// that has a decimal comma, both for the thread and for the stream.
TEST(OvTrafo2dWrite, RecordsReadBackTo16SignificantDigits) {
    ScopedCommaLocale comma;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (eOvTrafoKind kind :
         {eOvTrafoHelmert, eOvTrafoAffine, eOvTrafoProjective, eOvTrafoPolynomial}) {
        SCOPED_TRACE(OvTrafo2d::GetKindName(kind));
        // Values that strain the format: 16 digits with a fraction, an endless fraction and a tiny
        // negative number. The loop below fills the remaining slots, including those the kind does
        // not use, with magnitudes up to 2^30.
        OvTrafo2d t = Make(kind, {5432109.876543211, 1.0 / 3.0, -2.5e-20});
        for (int k = 3; k < OvTrafo2d::ParameterCount; ++k)
            t.SetParameter(k, std::ldexp(mantissa(random), exponent(random)));
        ResetIndent();
        std::ostringstream text;
        text.imbue(CommaStreamLocale());
        text << "trafo " << OpenBlock;
        t.Write(text) << CloseBlock << NewLine << "after 7";

        TestFiles dir;
        TrafoFile file;
        EXPECT_TRUE(file.Parse(dir.Write(text.str())).empty()) << text.str();
        EXPECT_EQ(file.trafo.GetKind(), kind);
        EXPECT_EQ(file.after, 7);
        for (int k = 0; k < OvTrafo2d::ParameterCount; ++k) {
            // A double can need 17 digits to be exact, so the value read is compared with the
            // original rounded to 16. Slots beyond the kind's count are not written and keep the
            // 0.0 of the new object.
            const double expected =
                k < OvTrafo2d::ParameterCountOf(kind) ? Printed16(t.GetParameter(k)) : 0.0;
            EXPECT_EQ(file.trafo.GetParameter(k), expected) << k;
        }
    }
}

} // namespace

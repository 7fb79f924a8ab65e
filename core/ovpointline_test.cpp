/*
 * Checks the line writer against the stream writers: for random points and formats, Append must
 * give the same characters and the same refusal as WritePointFields, and CanWrite must agree with
 * both. Two further tests fix the exact length limit of CanWrite and the behaviour of a format
 * without columns.
 */
#include "ovpointline.h"

#include "testpoints.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ovpoint.h"
#include "ovwriter.h"

namespace {

// The stream writers are the reference: the line writer gives their text for a fresh stream.
std::string StreamLine(const OvPoint& point, const OvPointFormat& format, bool* failed) {
    std::ostringstream out;
    WritePointFields(out, point, format);
    *failed = out.fail();
    return out.str();
}

// Any bit pattern is let through, NaN, infinities and subnormals included, so that refused values
// occur as well.
double AnyDouble(std::mt19937_64& random) {
    return std::bit_cast<double>(random());
}

const std::vector<int> kEveryCode = {1,  2,  3,  4,  5,  6,   7,   8,   9,   10,  11,  12, 13, 14,
                                     15, 16, 17, 18, 19, 105, 106, 107, 116, 117, 118, 20, 99, 108};

TEST(OvPointLineWriter, WritesWhatTheStreamWritersWrite) {
    std::mt19937_64 random(99);
    const char* const names[] = {"P1", "", "a b", "Pf\xc3\xa4hl", "x\"y", "12", "-7.5", "{"};
    for (int i = 0; i < 3000; ++i) {
        // The order in which the arguments draw from the generator is unspecified, so compilers
        // may spread the values differently; both texts come from the same point, so this does not
        // matter.
        OvPoint p(static_cast<unsigned>(random()), AnyDouble(random), AnyDouble(random),
                  AnyDouble(random), static_cast<unsigned short>(random()));
        p.SetName(names[i % 8]);
        p.SetFlagWord(static_cast<unsigned>(random()));
        p.SetPhoto(static_cast<int>(random()));
        p.SetCamera(static_cast<int>(random()));
        p.SetDeviations(AnyDouble(random), AnyDouble(random), AnyDouble(random));
        p.SetRedundancy1(AnyDouble(random));
        p.SetRedundancy2(AnyDouble(random));
        p.SetRedundancy3(AnyDouble(random));
        p.SetColor(static_cast<int>(random()));
        // One column a point, and every column together, so that a refused value of one
        // field does not hide the others.
        const int code = kEveryCode[static_cast<size_t>(i) % kEveryCode.size()];
        for (const OvPointFormat& format : {Format({code}), Format(kEveryCode)}) {
            bool failed = false;
            const std::string expected = StreamLine(p, format, &failed);
            // The text already present must survive, and after a refusal the fields before the
            // refused one must stay, just as they do in the stream.
            std::string text = "before";
            const OvPointLineWriter writer(format);
            EXPECT_EQ(writer.Append(text, p), !failed);
            EXPECT_EQ(text, "before" + expected) << i;
            // The limit is far above the length of these lines, so only the values decide.
            EXPECT_EQ(writer.CanWrite(p, 100000), !failed);
        }
    }
}

// The line's length decides, not a bound of it: numbers wider than their column count with
// their whole text.
TEST(OvPointLineWriter, CanWriteMeasuresTheLine) {
    // The line has 380 columns of X. The narrow value fills its width of 21 plus a blank, 8360
    // characters in all; the wide one has 23 characters plus a blank, 9120 in all. CanWrite first
    // estimates 25 a column, 9500, which is above both limits, so it has to build the line and
    // measure it.
    const std::vector<int> codes(380, 9);
    const OvPointLineWriter writer(Format(codes));
    OvPoint narrow(1, 1.5), wide(1, -1.797693134862315e308);
    std::string text;
    writer.Append(text, narrow);
    EXPECT_EQ(text.size(), 380u * 22u);
    EXPECT_TRUE(writer.CanWrite(narrow, text.size()));
    EXPECT_FALSE(writer.CanWrite(narrow, text.size() - 1));
    text.clear();
    writer.Append(text, wide);
    EXPECT_EQ(text.size(), 380u * 24u);
    EXPECT_TRUE(writer.CanWrite(wide, text.size()));
    EXPECT_FALSE(writer.CanWrite(wide, text.size() - 1));
}

TEST(OvPointLineWriter, AnEmptyFormatWritesNothing) {
    // The braces keep this from being parsed as the declaration of a function.
    const OvPointLineWriter writer{OvPointFormat()};
    std::string text;
    // No column looks at the NaN, so nothing is refused, and the empty line fits even a limit of
    // 0.
    EXPECT_TRUE(writer.Append(text, OvPoint(1, std::nan(""))));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(writer.CanWrite(OvPoint(1), 0));
}

} // namespace

/*
 * Checks that vectors and matrices are read from keyword files, by writing a short text to a test
 * directory and parsing it. VectorMatrixFile registers its keywords with a reader, whose links
 * call back into ReadVector and ReadMatrix; these fill the two members the tests then look at.
 * Parse hands back the recorded error statuses, so an empty list means a clean read. Each case
 * uses a new VectorMatrixFile, because the members keep their values between calls of Parse.
 */
#include "ovmatrix.h"

#include "ovreader.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// Reads the blocks "vec" and "mat" of a file into a vector and a matrix.
class VectorMatrixFile : public LinkHdl {
public:
    // Both targets start with size 0, so a block that was never read shows in the dimensions.
    OvVector vector{0};
    OvMatrix matrix{0, 0};

    int after = 0;

    int ReadVector(void* object) { return vector.Read(*static_cast<OvReaderObject*>(object)); }
    int ReadMatrix(void* object) { return matrix.Read(*static_cast<OvReaderObject*>(object)); }
    // A block "outer" that holds the same keywords.
    int ReadOuter(void* object) {
        auto* block = static_cast<OvReaderObject*>(object);
        // The keywords have to be known before Resume goes through the contents of the block.
        AddKeywords(*block->GetReader());
        return block->Resume();
    }
    void AddKeywords(OvReader& reader) {
        reader.AddObject(OvReaderObject(
            "vec", Link(this, static_cast<LinkFunc>(&VectorMatrixFile::ReadVector))));
        reader.AddObject(OvReaderObject(
            "mat", Link(this, static_cast<LinkFunc>(&VectorMatrixFile::ReadMatrix))));
    }

    // Parses the file and returns the statuses of the reader's errors.
    std::vector<int> Parse(const String& fileName) {
        OvReader reader(fileName);
        AddKeywords(reader);
        reader.AddObject(OvReaderObject("after", &after));
        reader.AddObject(OvReaderObject(
            "outer", Link(this, static_cast<LinkFunc>(&VectorMatrixFile::ReadOuter))));
        reader.Parse(false);
        // The statuses are copied out because the error list belongs to the local reader and ends
        // with it.
        std::vector<int> statuses;
        for (const OvReaderError* e = reader.GetErrorList().First(); e; e = e->GetNext())
            statuses.push_back(e->GetStatus());
        return statuses;
    }
};

TEST(VectorMatrixRead, ReadsSizesAndValuesRowByRow) {
    TestFiles dir;
    VectorMatrixFile file;
    EXPECT_TRUE(file.Parse(dir.Write("vec 3 1.5 -2 3e-2\r\nmat 2 3\n 1 2 3\n 4 5 6.25\n")).empty());
    ASSERT_EQ(file.vector.GetDim(), 3);
    EXPECT_EQ(file.vector[1], 1.5);
    EXPECT_EQ(file.vector[2], -2.0);
    EXPECT_EQ(file.vector[3], 3e-2);
    ASSERT_EQ(file.matrix.GetRows(), 2);
    ASSERT_EQ(file.matrix.GetCols(), 3);
    // These two places tell the order apart: read column by column, (1, 3) would hold 5 and (2, 1)
    // would hold 2.
    EXPECT_EQ(file.matrix.GetElem(1, 3), 3.0);
    EXPECT_EQ(file.matrix.GetElem(2, 1), 4.0);
    EXPECT_EQ(file.matrix.GetElem(2, 3), 6.25);
}

// Reading goes on with the next keyword after a vector or a matrix, in braces or not, also
// when an unbraced one is the last value of an enclosing block.
TEST(VectorMatrixRead, ReadingGoesOnAfterTheValues) {
    const struct {
        const char* text;
        int dim;
        int rows;
    } cases[] = {
        {"vec 3 1 2 3 after 7", 3, 0},
        {"vec { 3 1 2 3 } after 7", 3, 0},
        {"vec { 3 1 2 3 }\nmat { 1 2 5 6 }\nafter 7", 3, 1},
        {"mat { 2 1 5 6 } vec { 1 4 } after 7", 1, 2},
        {"outer { vec 3 1 2 3 } after 7", 3, 0},
        {"outer { vec { 3 1 2 3 } mat 1 1 9 } after 7", 3, 1},
        {"outer { mat { 1 1 9 } } after 7", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TestFiles dir;
        VectorMatrixFile file;
        EXPECT_TRUE(file.Parse(dir.Write(c.text)).empty());
        EXPECT_EQ(file.vector.GetDim(), c.dim);
        EXPECT_EQ(file.matrix.GetRows(), c.rows);
        // Read has to take one token more than its values and hand it back. If it kept that token,
        // the closing brace or the next keyword would be lost and 7 would not arrive.
        EXPECT_EQ(file.after, 7);
    }
}

TEST(VectorMatrixRead, ReadsBackWhatWriteWrote) {
    OvVector v(4);
    OvMatrix m(3, 2);
    for (int i = 1; i <= 4; ++i)
        v[i] = std::pow(-3.7, i) / 7.0;
    // Doubles near 5e6 lie about 9.3e-10 apart, so j * 1e-9 changes only the last bit or so. Text
    // with too few digits would miss the bound of 1e-9 below.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j)
            m.SetElem(i, j, 5e6 + i / 3.0 - j * 1e-9);
    std::ostringstream text;
    text << "vec ";
    v.Write(text);
    text << "\nmat ";
    m.Write(text);

    TestFiles dir;
    VectorMatrixFile file;
    EXPECT_TRUE(file.Parse(dir.Write(text.str())).empty()) << text.str();
    ASSERT_EQ(file.vector.GetDim(), 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_NEAR(file.vector[i], v[i], 1e-15 * std::fabs(v[i])) << i;
    ASSERT_EQ(file.matrix.GetRows(), 3);
    ASSERT_EQ(file.matrix.GetCols(), 2);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j)
            EXPECT_NEAR(file.matrix.GetElem(i, j), m.GetElem(i, j), 1e-9);
}

// A size the file cannot mean, or values that stop early, are recorded as read
// errors and leave the target as it was.
TEST(VectorMatrixRead, BadSizesAndShortDataLeaveTheTargetUnchanged) {
    // A keyword where a number is due gives the token error, the end of the text gives the
    // end-of-file status. The huge matrix asks for about 4.6e18 values; reading stops at the word
    // vec after two of them, before any storage of that size is requested.
    struct Case {
        const char* text;
        int status;
    } cases[] = {
        {"vec -2 1 2\n", ParserErrorInvalidNumber},
        {"vec 3 1 2\nmat 1 1 5\n", ParserErrorNotSpecifiedToken},
        {"vec 3 1 2\n", ParserStatusEOF},
        {"mat { 2 2 1 2 3", ParserStatusEOF},
        {"mat 2 -1\n", ParserErrorInvalidNumber},
        {"mat 2 2 1 2 3 x\n", ParserErrorNotSpecifiedToken},
        {"mat 2147483647 2147483647 1 2\nvec 1 1\n", ParserErrorNotSpecifiedToken},
    };
    for (const Case& c : cases) {
        TestFiles dir;
        VectorMatrixFile file;
        file.vector = OvVector(0);
        const std::vector<int> statuses = file.Parse(dir.Write(c.text));
        ASSERT_FALSE(statuses.empty()) << c.text;
        EXPECT_EQ(statuses.front(), c.status) << c.text;
        if (std::string(c.text).rfind("vec", 0) == 0) {
            EXPECT_EQ(file.vector.GetDim(), 0) << c.text;
        }
        // This holds for the case with a complete mat block after the short vector too: reading
        // does not go on to it after the error.
        EXPECT_EQ(file.matrix.GetRows(), 0) << c.text;
    }
}

} // namespace

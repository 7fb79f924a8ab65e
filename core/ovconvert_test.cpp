#include "ovconvert.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Wide = std::u16string;

template <class Text> Text Repeat(const Text& piece, int n) {
    Text s;
    for (int i = 0; i < n; ++i)
        s += piece;
    return s;
}

const Wide kEuros(1000, u'\u20ac');
const std::string kEurosUtf8 = Repeat(std::string("\xE2\x82\xAC"), 1000);

TEST(UniToAnsi, ConvertsToUtf8) {
    const struct {
        const char* what;
        Wide text;
        std::string expected;
    } cases[] = {
        {"ascii", u"P1 x", "P1 x"},
        {"umlauts", u"M\u00fcller", "M\xC3\xBCller"},
        // Each of these needs the most bytes per unit; ASan checks the buffer.
        {"euro signs only", kEuros, kEurosUtf8},
        {"surrogate pairs only", Repeat(Wide(u"\U0001F600"), 100),
         Repeat(std::string("\xF0\x9F\x98\x80"), 100)},
        {"lone surrogates only", Wide(50, 0xD800), Repeat(std::string("\xEF\xBF\xBD"), 50)},
        {"lone surrogate between letters", Wide{u'a', 0xDC00, u'b'},
         "a\xEF\xBF\xBD"
         "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const UniToAnsi converted(c.text.c_str());
        EXPECT_EQ(std::string(converted), c.expected);
    }
}

TEST(UniToAnsi, NullAndEmptyHoldNothing) {
    const UniToAnsi empty(u""), null(nullptr);
    EXPECT_STREQ(empty, "");
    // Both hand out the same static text: no buffer of their own.
    EXPECT_EQ(static_cast<const char*>(empty), static_cast<const char*>(null));
}

TEST(AnsiToUni, ConvertsFromUtf8) {
    const struct {
        const char* what;
        std::string text;
        Wide expected;
    } cases[] = {
        {"ascii", "P1 x", u"P1 x"},
        {"an umlaut is one character", "M\xC3\xBCller", u"M\u00fcller"},
        {"euro signs", kEurosUtf8, kEuros},
        {"four bytes give a pair", "a\xF0\x9F\x98\x80", u"a\U0001F600"},
        // One replacement per bad byte is the most output per byte; ASan checks the buffer.
        {"bad bytes only", std::string(40, '\xFF'), Wide(40, u'\uFFFD')},
        {"cut sequence", "x\xE2\x82", u"x\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AnsiToUni converted(c.text.c_str());
        EXPECT_EQ(Wide(converted), c.expected);
    }
}

TEST(AnsiToUni, NullAndEmptyHoldNothing) {
    const AnsiToUni empty(""), null(nullptr);
    EXPECT_EQ(Wide(empty), u"");
    EXPECT_EQ(static_cast<const WCHAR*>(empty), static_cast<const WCHAR*>(null));
}

TEST(Converters, RoundTripValidText) {
    const Wide texts[] = {u"Punkt \u00c4\u00d6\u00dc\u00df", kEuros, u"\U0010FFFF\uFFFF\u0080\x7F"};
    for (const Wide& text : texts) {
        const UniToAnsi narrow(text.c_str());
        const AnsiToUni wide(narrow);
        EXPECT_EQ(Wide(wide), text);
    }
}

TEST(IsPureAscii, OnlyCharactersBelow128) {
    const struct {
        const WCHAR* text;
        bool ascii;
    } cases[] = {
        {nullptr, true},
        {u"", true},
        {u"C:\\dir\\file.txt", true},
        {u"\x7F", true},
        {u"\u0080", false},
        {u"a\u00e4", false},
        {u"\uFFFF", false},
        {u"\U0001F600", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPureAscii(c.text), c.ascii);
}

// A fresh directory per test. Its path is ASCII, so it widens unit by unit.
class ShortPath : public testing::Test {
protected:
    Wide WideDir() const { return Wide(m_dir.begin(), m_dir.end()); }
    static std::string Narrow(const Wide& wide) { return std::string(UniToAnsi(wide.c_str())); }
    // A directory chain below the temporary directory, created on disk, so
    // that a long path is creatable when nothing else stops it.
    Wide MakeDirs(const Wide& component, int count) const {
        Wide path = WideDir();
        for (int i = 0; i < count; ++i) {
            path += u"/" + component;
            fs::create_directory(Narrow(path));
        }
        return path;
    }
    static void ExpectNoPath(const GetAnsiOrShortPath& p) {
        EXPECT_STREQ(p.NarrowPath(), "");
        EXPECT_EQ(Wide(p.WidePath()), u"");
    }

    TempDir temp;
    const std::string m_dir = temp.Path().string();
};

TEST_F(ShortPath, NullGivesNoPath) {
    ExpectNoPath(GetAnsiOrShortPath(nullptr, true));
}

TEST_F(ShortPath, AsciiPathPassesThroughWithOrWithoutTheFile) {
    const Wide path = WideDir() + u"/list.csv";
    const std::string narrow = m_dir + "/list.csv";
    {
        const GetAnsiOrShortPath p(path.c_str(), false); // the file does not exist
        EXPECT_STREQ(p.NarrowPath(), narrow.c_str());
        EXPECT_EQ(Wide(p.WidePath()), path);
        EXPECT_FALSE(fs::exists(narrow));
    }
    WriteText(narrow, "old");
    {
        const GetAnsiOrShortPath p(path.c_str(), false);
        EXPECT_STREQ(p.NarrowPath(), narrow.c_str());
        EXPECT_EQ(ReadText(narrow), "old");
    }
    {
        const GetAnsiOrShortPath p(path.c_str(), true);
        EXPECT_STREQ(p.NarrowPath(), narrow.c_str());
        EXPECT_TRUE(fs::exists(narrow));
        EXPECT_EQ(ReadText(narrow), "");
    }
}

TEST_F(ShortPath, UmlautPathGivesItsShortForm) {
    const Wide path = WideDir() + u"/Pl\u00e4ne.csv";
    WCHAR shortForm[600];
    const std::string narrow = m_dir + "/Pl\xC3\xA4ne.csv";

    ExpectNoPath(GetAnsiOrShortPath(path.c_str(), false)); // no file, no short form
    EXPECT_FALSE(fs::exists(narrow));

    {
        const GetAnsiOrShortPath p(path.c_str(), true); // created, so it has one
        ASSERT_GT(GetShortPathNameW(path.c_str(), shortForm, 600), 0u);
        EXPECT_EQ(Wide(p.WidePath()), Wide(shortForm));
        EXPECT_EQ(p.NarrowPath(), Narrow(shortForm));
        EXPECT_TRUE(fs::exists(p.NarrowPath()));
    }
    WriteText(narrow, "old");
    {
        const GetAnsiOrShortPath p(path.c_str(), false);
        EXPECT_EQ(Wide(p.WidePath()), Wide(shortForm));
        EXPECT_EQ(ReadText(narrow), "old");
    }
    {
        const GetAnsiOrShortPath p(path.c_str(), true);
        EXPECT_EQ(p.NarrowPath(), Narrow(shortForm));
        EXPECT_EQ(ReadText(narrow), "");
    }
}

TEST_F(ShortPath, AsciiPathOfTheFullLengthFitsOneMoreDoesNot) {
    Wide dirs = MakeDirs(Wide(200, u'd'), 2);
    const size_t room = GetAnsiOrShortPath::MaxLength - dirs.size() - 1;
    ASSERT_LT(room, 255u);
    const Wide full = dirs + u"/" + Wide(room, u'f');
    ASSERT_EQ(full.size(), 520u);
    {
        const GetAnsiOrShortPath p(full.c_str(), true);
        EXPECT_EQ(Wide(p.WidePath()), full);
        EXPECT_EQ(p.NarrowPath(), Narrow(full));
        EXPECT_TRUE(fs::exists(Narrow(full)));
    }
    const Wide tooLong = dirs + u"/" + Wide(room + 1, u'f');
    ExpectNoPath(GetAnsiOrShortPath(tooLong.c_str(), true));
    EXPECT_FALSE(fs::exists(Narrow(tooLong)));
}

// Paths whose short form (here the path itself) does not fit: no path, and
// the file is neither left behind nor emptied.
TEST_F(ShortPath, NoPathIsGivenCutAndItsFileIsNotTouched) {
    const struct {
        const char* what;
        Wide path;
    } cases[] = {
        // 3 x 100 umlauts: few enough characters, but more than 520 UTF-8 bytes.
        {"UTF-8 form too long", MakeDirs(Wide(100, u'\u00e4'), 2) + u"/" + Wide(100, u'\u00e4')},
        // 5 x 110 umlauts: more than 520 characters.
        {"wide form too long", MakeDirs(Wide(110, u'\u00f6'), 4) + u"/" + Wide(110, u'\u00f6')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string narrow = Narrow(c.path);
        ExpectNoPath(GetAnsiOrShortPath(c.path.c_str(), true));
        EXPECT_FALSE(fs::exists(narrow));

        WriteText(narrow, "keep");
        ASSERT_EQ(ReadText(narrow), "keep");
        ExpectNoPath(GetAnsiOrShortPath(c.path.c_str(), true));
        EXPECT_EQ(ReadText(narrow), "keep");
    }
}

TEST_F(ShortPath, LoneSurrogateGivesNoPathAndCreatesNothing) {
    const Wide path = WideDir() + u"/a" + Wide{0xD800} + u".csv";
    ExpectNoPath(GetAnsiOrShortPath(path.c_str(), true));
    EXPECT_TRUE(fs::is_empty(m_dir));
}

} // namespace

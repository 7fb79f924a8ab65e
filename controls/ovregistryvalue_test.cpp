#include "ovregistryvalue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> Bytes(const CRegistryValue& v) {
    return std::vector<BYTE>(v.GetData(), v.GetData() + v.GetSize());
}

// Makes a holder hold exactly the given bytes, as a read from the registry would.
void Hold(CRegistryValue& v, DWORD type, const std::vector<BYTE>& bytes) {
    v.SetBinary(bytes.data(), static_cast<DWORD>(bytes.size()));
    v.SetType(type);
}

TEST(RegistryValue, SettersStoreTheTypeAndTheBytesWithTerminators) {
    CRegistryValue dword(DWORD(0x01020304));
    EXPECT_EQ(dword.GetType(), REG_DWORD);
    EXPECT_EQ(Bytes(dword), (std::vector<BYTE>{4, 3, 2, 1}));

    CRegistryValue text(u"ab");
    EXPECT_EQ(text.GetType(), REG_SZ);
    EXPECT_EQ(Bytes(text), (std::vector<BYTE>{'a', 0, 'b', 0, 0, 0}));
    text.SetString(nullptr, true);
    EXPECT_EQ(text.GetType(), REG_EXPAND_SZ);
    EXPECT_EQ(Bytes(text), (std::vector<BYTE>{0, 0}));

    const BYTE raw[3] = {9, 8, 7};
    CRegistryValue binary(raw, 3);
    EXPECT_EQ(binary.GetType(), REG_BINARY);
    EXPECT_EQ(Bytes(binary), (std::vector<BYTE>{9, 8, 7}));

    const LPCWSTR texts[] = {u"x", u"yz"};
    CRegistryValue multi;
    ASSERT_TRUE(multi.SetMultiString(texts, 2));
    EXPECT_EQ(multi.GetType(), REG_MULTI_SZ);
    EXPECT_EQ(Bytes(multi), (std::vector<BYTE>{'x', 0, 0, 0, 'y', 0, 'z', 0, 0, 0, 0, 0}));
}

TEST(RegistryValue, AnEmptyStringArrayIsFourZeroBytesAndReadsBackEmpty) {
    CStringArray none;
    CRegistryValue v(none);
    EXPECT_EQ(v.GetType(), REG_MULTI_SZ);
    EXPECT_EQ(Bytes(v), (std::vector<BYTE>{0, 0, 0, 0}));
    CStringArray back;
    back.Add(_T("stale"));
    ASSERT_TRUE(v.GetStringArray(back));
    EXPECT_EQ(back.GetSize(), 0);
}

TEST(RegistryValue, StringArraysGoBothWays) {
    CStringArray list;
    list.Add(_T("Deutsch"));
    list.Add(_T("Fran\u00e7ais"));
    CRegistryValue v(list);
    CStringArray back;
    ASSERT_TRUE(v.GetStringArray(back));
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[1], CString(_T("Fran\u00e7ais")));
}

TEST(RegistryValue, TypedGettersRefuseOtherTypesAndOtherSizes) {
    CRegistryValue text(u"12");
    DWORD number = 7;
    EXPECT_FALSE(text.GetDWord(number));
    EXPECT_EQ(number, 7u);
    BYTE out[4];
    EXPECT_FALSE(text.GetBinary(out, 6)); // a string is no binary value

    CRegistryValue bigEndian;
    Hold(bigEndian, REG_DWORD_BIG_ENDIAN, {1, 2, 3, 4});
    ASSERT_TRUE(bigEndian.GetDWord(number));
    EXPECT_EQ(number, 0x04030201u); // as stored, not swapped
    CRegistryValue shortDword;
    Hold(shortDword, REG_DWORD, {1, 2});
    EXPECT_FALSE(shortDword.GetDWord(number));

    const BYTE raw[3] = {1, 2, 3};
    CRegistryValue binary(raw, 3);
    EXPECT_FALSE(binary.GetBinary(out, 2));
    EXPECT_FALSE(binary.GetBinary(out, 4));
    ASSERT_TRUE(binary.GetBinary(out, 3));
    EXPECT_EQ(out[2], 3);
    binary.SetType(REG_FULL_RESOURCE_DESCRIPTOR);
    EXPECT_TRUE(binary.GetBinary(out, 3));

    LPCWSTR pointer = nullptr;
    CString cstring;
    EXPECT_FALSE(binary.GetString(pointer));
    EXPECT_FALSE(binary.GetCString(cstring));
    CStringArray list;
    EXPECT_FALSE(text.GetStringArray(list));
    CRegistryValue multi;
    Hold(multi, REG_MULTI_SZ, {'a', 0, 0, 0});
    EXPECT_FALSE(multi.GetCString(cstring));
    ASSERT_TRUE(multi.GetString(pointer));
    EXPECT_EQ(std::u16string(pointer), u"a");
}

TEST(RegistryValue, TextsStoredWithoutTerminatorAreNotReadPastTheirSize) {
    const struct {
        std::vector<BYTE> bytes;
        const TCHAR* text;
    } cases[] = {
        {{'a', 0, 'b', 0}, _T("ab")},      // no terminator
        {{'a', 0, 'b'}, _T("ab")},         // an odd last byte
        {{'a', 0, 0, 0, 'b', 0}, _T("a")}, // the text ends at its terminator
        {{}, _T("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        CRegistryValue v;
        Hold(v, REG_SZ, c.bytes);
        CString text;
        ASSERT_TRUE(v.GetCString(text));
        EXPECT_EQ(text, CString(c.text));
        LPCWSTR pointer = nullptr;
        ASSERT_TRUE(v.GetString(pointer));
        EXPECT_EQ(CString(pointer), CString(c.text));
    }
    CRegistryValue list;
    Hold(list, REG_MULTI_SZ, {'x', 0, 0, 0, 'y', 0, 'z', 0}); // the last text unterminated
    CStringArray texts;
    ASSERT_TRUE(list.GetStringArray(texts));
    ASSERT_EQ(texts.GetSize(), 2);
    EXPECT_EQ(texts[1], CString(_T("yz")));
}

TEST(RegistryValue, AllocZeroesAndFreeEmpties) {
    CRegistryValue v(u"text");
    BYTE* data = v.Alloc(16);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(v.GetSize(), 16u);
    EXPECT_EQ(std::vector<BYTE>(data, data + 16), std::vector<BYTE>(16, 0));
    v.Free();
    EXPECT_EQ(v.GetData(), nullptr);
    EXPECT_EQ(v.GetSize(), 0u);
    EXPECT_EQ(v.GetType(), REG_SZ); // the type stays
    EXPECT_EQ(v.Alloc(0), nullptr);
    EXPECT_EQ(v.Alloc(0xFFFFFFFF), nullptr); // fails cleanly: no data, size 0
    EXPECT_EQ(v.GetSize(), 0u);
}

} // namespace

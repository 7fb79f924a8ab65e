#include "ovregistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testregistry.h"

namespace {

constexpr WCHAR kKey[] = u"Software\\VARN AG Varnwerk\\Test";

class Registry : public FreshRegistry {
protected:
    // Builds Tree\A\A1\A11, Tree\A\A2, Tree\B with a value on each level.
    void BuildTree() {
        for (const char16_t* path : {u"Tree\\A\\A1\\A11", u"Tree\\A\\A2", u"Tree\\B"})
            ASSERT_TRUE(m_registry.WriteDWord(path, u"n", 1));
        ASSERT_TRUE(m_registry.WriteString(u"Tree", u"top", u"t"));
    }
    bool Exists(LPCWSTR subkey) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
    CRegistry m_registry{HKEY_CURRENT_USER};
};

TEST_F(Registry, ReadingAMissingValueFailsAndLeavesTheHolderEmpty) {
    CRegistryValue holder(u"old contents");
    EXPECT_EQ(m_registry.ReadValue(kKey, u"missing", holder), 0);
    EXPECT_EQ(holder.GetData(), nullptr);
    EXPECT_EQ(holder.GetSize(), 0u);
    ASSERT_TRUE(m_registry.WriteDWord(kKey, u"there", 5));
    holder.SetString(u"old contents");
    EXPECT_EQ(m_registry.ReadValue(kKey, u"missing", holder), 0); // the key exists now
    EXPECT_EQ(holder.GetData(), nullptr);
}

TEST_F(Registry, EveryTypeIsReadBackAsWritten) {
    ASSERT_TRUE(m_registry.WriteDWord(kKey, u"dword", 0xCAFE));
    ASSERT_TRUE(m_registry.WriteString(kKey, u"string", u"Gr\u00fc\u00dfe"));
    const BYTE raw[5] = {0, 1, 2, 3, 255};
    ASSERT_TRUE(m_registry.WriteBinary(kKey, u"binary", raw, 5));
    CStringArray list;
    list.Add(_T("one"));
    list.Add(_T("two"));
    ASSERT_TRUE(m_registry.WriteStringArray(kKey, u"list", list));

    DWORD number = 0;
    EXPECT_TRUE(m_registry.ReadDWord(kKey, u"DWORD", number)); // names without regard to case
    EXPECT_EQ(number, 0xCAFEu);
    CString text;
    EXPECT_TRUE(m_registry.ReadString(kKey, u"string", text));
    EXPECT_EQ(text, CString(_T("Gr\u00fc\u00dfe")));
    BYTE out[5] = {};
    EXPECT_TRUE(m_registry.ReadBinary(kKey, u"binary", out, 5));
    EXPECT_EQ(out[4], 255);
    CStringArray back;
    EXPECT_TRUE(m_registry.ReadStringArray(kKey, u"list", back));
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[1], CString(_T("two")));

    EXPECT_FALSE(m_registry.ReadDWord(kKey, u"string", number));  // a string is no number
    EXPECT_FALSE(m_registry.ReadBinary(kKey, u"binary", out, 4)); // one byte off
    EXPECT_FALSE(m_registry.ReadString(kKey, u"dword", text));
}

TEST_F(Registry, AnEmptyStringArrayIsStoredAsFourZeroBytes) {
    CStringArray none;
    ASSERT_TRUE(m_registry.WriteStringArray(kKey, u"empty", none));
    CRegistryValue holder;
    ASSERT_TRUE(m_registry.ReadValue(kKey, u"empty", holder));
    EXPECT_EQ(holder.GetType(), REG_MULTI_SZ);
    EXPECT_EQ(holder.GetSize(), 4u);
    CStringArray back;
    back.Add(_T("x"));
    EXPECT_TRUE(m_registry.ReadStringArray(kKey, u"empty", back));
    EXPECT_EQ(back.GetSize(), 0);
}

TEST_F(Registry, DeletingAKeyRemovesTheWholeTreeAndDeletingAValueLeavesTheKey) {
    BuildTree();
    EXPECT_EQ(m_registry.DeleteValue(u"Tree\\A\\A2", u"n"), 1);
    EXPECT_TRUE(Exists(u"Tree\\A\\A2"));
    DWORD n = 0;
    EXPECT_FALSE(m_registry.ReadDWord(u"Tree\\A\\A2", u"n", n));
    EXPECT_EQ(m_registry.DeleteValue(u"Tree\\A\\A2", u"n"), 0); // gone already

    EXPECT_EQ(m_registry.DeleteValue(u"tree\\a", nullptr), 1);
    EXPECT_FALSE(Exists(u"Tree\\A"));
    EXPECT_TRUE(Exists(u"Tree\\B"));
    EXPECT_EQ(m_registry.DeleteValue(u"Tree\\A", nullptr), 0);
}

TEST_F(Registry, DeletingWithAnEmptySubkeyNameIsRefusedButValuesOfTheRootMayGo) {
    BuildTree();
    ASSERT_TRUE(m_registry.WriteDWord(u"", u"rootValue", 3));
    EXPECT_EQ(m_registry.DeleteValue(u"", nullptr), 0);
    EXPECT_EQ(m_registry.DeleteValue(nullptr, nullptr), 0);
    EXPECT_TRUE(Exists(u"Tree\\A\\A1\\A11"));
    EXPECT_EQ(m_registry.DeleteValue(u"", u"rootValue"), 1);
    DWORD n = 0;
    EXPECT_FALSE(m_registry.ReadDWord(nullptr, u"rootValue", n));
}

TEST_F(Registry, KeyInfoCountsSubkeysAndValues) {
    BuildTree();
    DWORD subkeys = 9, values = 9;
    EXPECT_EQ(m_registry.GetKeyInfo(u"Tree", &subkeys, &values), 1);
    EXPECT_EQ(subkeys, 2u);
    EXPECT_EQ(values, 1u);
    RegCloseKey([] {
        HKEY k = nullptr;
        RegCreateKeyExW(HKEY_CURRENT_USER, u"Empty", 0, nullptr, 0, KEY_WRITE, nullptr, &k,
                        nullptr);
        return k;
    }());
    EXPECT_EQ(m_registry.GetKeyInfo(u"Empty", &subkeys, &values), 0);
    EXPECT_EQ(subkeys, 0u);
    subkeys = values = 9;
    EXPECT_EQ(m_registry.GetKeyInfo(u"Missing", &subkeys, nullptr), 0);
    EXPECT_EQ(subkeys, 0u);
}

TEST_F(Registry, SubkeyNamesAreCollectedDownToTheMaximumDepth) {
    BuildTree();
    WCHAR buffer[64];
    EXPECT_EQ(m_registry.EnumerateSubkeyNames(u"Tree", buffer, 64, 0), 1);
    EXPECT_EQ(std::u16string(buffer), u"A;B;");
    EXPECT_EQ(m_registry.EnumerateSubkeyNames(u"Tree", buffer, 64, 1), 1);
    EXPECT_EQ(std::u16string(buffer), u"A;A1;A2;B;");
    EXPECT_EQ(m_registry.EnumerateSubkeyNames(u"Tree", buffer, 64, 5), 1);
    EXPECT_EQ(std::u16string(buffer), u"A;A1;A11;A2;B;");
    EXPECT_EQ(m_registry.EnumerateSubkeyNames(u"Nowhere", buffer, 64, 5), 1);
    EXPECT_EQ(buffer[0], 0);
}

TEST_F(Registry, ANameBufferThatIsFullKeepsWholeEntriesAndReportsIt) {
    BuildTree();
    const struct {
        int capacity;
        const char16_t* names;
        int result;
    } cases[] = {
        {15, u"A;A1;A11;A2;B;", 1}, // exactly room for all and the terminator
        {14, u"A;A1;A11;A2;", 0},   {6, u"A;A1;", 0}, {5, u"A;", 0}, {2, u"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capacity);
        std::vector<WCHAR> buffer(static_cast<size_t>(c.capacity) + 4, u'#');
        EXPECT_EQ(m_registry.EnumerateSubkeyNames(u"Tree", buffer.data(), c.capacity, 5), c.result);
        EXPECT_EQ(std::u16string(buffer.data()), c.names);
        EXPECT_EQ(buffer[static_cast<size_t>(c.capacity)], u'#'); // nothing beyond
    }
}

// Records the walk and exposes the protected parts.
class RecordingRegistry : public CRegistry {
public:
    using CRegistry::AppendName;
    bool BaseContinues() {
        CRegistryValue value;
        return CRegistry::ContinueEnumeration(u"", u"", value, 0);
    }
    bool ContinueEnumeration(LPCWSTR path, LPCWSTR valueName, CRegistryValue& value,
                             int depth) override {
        LPCWSTR wide = nullptr;
        value.GetString(wide);
        seen.push_back(std::u16string(path ? path : u"") + u"|" + valueName + u"|" +
                       (wide ? wide : u"") + u"|" + static_cast<char16_t>(u'0' + depth));
        if (onValue) onValue();
        return stopAfter < 0 || static_cast<int>(seen.size()) < stopAfter;
    }
    std::vector<std::u16string> seen;
    int stopAfter = -1;
    std::function<void()> onValue;
};

TEST_F(Registry, TheWalkVisitsEveryValueWithItsPathAndDepth) {
    BuildTree();
    ASSERT_TRUE(m_registry.WriteString(u"Tree\\B", u"long", u"a much longer text"));
    PutRawValue(u"Tree\\B", u"short", REG_SZ, WideBytes(u"ab", false)); // no terminator
    RecordingRegistry walker;
    EXPECT_EQ(walker.Enumerate(u"Tree", CRegistry::EnumValues), 1);
    EXPECT_EQ(walker.seen, (std::vector<std::u16string>{
                               u"Tree|top|t|0", u"Tree\\A\\A1\\A11|n||3", u"Tree\\A\\A2|n||2",
                               u"Tree\\B|n||1", u"Tree\\B|long|a much longer text|1",
                               u"Tree\\B|short|ab|1", // no remains of the longer text
                           }));
    RecordingRegistry stopper;
    stopper.stopAfter = 2;
    EXPECT_EQ(stopper.Enumerate(u"Tree", CRegistry::EnumValues), 0);
    EXPECT_EQ(stopper.seen.size(), 2u);
    EXPECT_EQ(stopper.Enumerate(u"Missing", CRegistry::EnumValues), 0);
}

TEST_F(Registry, AWalkEndsWhenItsKeyDisappears) {
    BuildTree();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(
            m_registry.WriteDWord(u"Tree\\B", CStringW(u"v") + static_cast<char16_t>(u'0' + i), 1));
    RecordingRegistry walker;
    walker.onValue = [this] { m_registry.DeleteValue(u"Tree\\B", nullptr); };
    EXPECT_EQ(walker.Enumerate(u"Tree\\B", CRegistry::EnumValues), 0);
    EXPECT_EQ(walker.seen.size(), 1u);
    EXPECT_FALSE(Exists(u"Tree\\B"));
}

TEST_F(Registry, TheNameBufferIsForgottenAfterTheCall) {
    BuildTree();
    RecordingRegistry walker;
    WCHAR buffer[32];
    ASSERT_EQ(walker.EnumerateSubkeyNames(u"Tree", buffer, 32, 0), 1);
    EXPECT_FALSE(walker.BaseContinues());
    EXPECT_FALSE(walker.AppendName(u"late", 0)); // no write into the caller's old buffer
    EXPECT_EQ(std::u16string(buffer), u"A;B;");
}

TEST_F(Registry, EnumeratingTheRootLeavesTheRootOpen) {
    CRegistry connected;
    ASSERT_EQ(connected.Connect(nullptr, HKEY_CURRENT_USER), 1);
    ASSERT_NE(connected.GetRootKey(), HKEY_CURRENT_USER);
    ASSERT_TRUE(connected.WriteDWord(u"Tree", u"n", 1));
    RecordingRegistry walker;
    walker.SetRootKey(connected.GetRootKey());
    EXPECT_EQ(walker.Enumerate(nullptr, CRegistry::EnumValues), 1);
    EXPECT_EQ(walker.seen, (std::vector<std::u16string>{u"\\Tree|n||1"}));
    DWORD n = 0;
    EXPECT_TRUE(connected.ReadDWord(u"Tree", u"n", n)); // the connected root still works
}

TEST_F(Registry, AConnectedRootServesReadAfterRead) {
    ASSERT_TRUE(m_registry.WriteString(kKey, u"v", u"x"));
    CRegistry remote;
    const HKEY before = remote.GetRootKey();
    EXPECT_EQ(remote.Connect(u"\\\\fileserver.example", HKEY_LOCAL_MACHINE), 0);
    EXPECT_EQ(remote.GetRootKey(), before);
    ASSERT_EQ(remote.Connect(nullptr, HKEY_CURRENT_USER), 1);
    CString text;
    EXPECT_TRUE(remote.ReadString(kKey, u"v", text));
    EXPECT_TRUE(remote.ReadString(kKey, u"v", text));
    EXPECT_EQ(text, CString(_T("x")));
    const CRegistry copy(remote);
    EXPECT_EQ(copy.GetRootKey(), remote.GetRootKey());
    EXPECT_EQ(remote.SetRootKey(HKEY_LOCAL_MACHINE), copy.GetRootKey());
}

} // namespace

#include "ovregistry.h"

#include <cstring>
#include <vector>

namespace {

constexpr REGSAM kDeleteAccess = 0x2001F; // read, set value, create and enumerate subkeys

// Closes a key on every way out of a scope.
class KeyCloser {
public:
    explicit KeyCloser(HKEY key) : m_key(key) {}
    ~KeyCloser() { RegCloseKey(m_key); }
    KeyCloser(const KeyCloser&) = delete;
    KeyCloser& operator=(const KeyCloser&) = delete;

private:
    HKEY m_key;
};

bool IsEmpty(LPCWSTR text) {
    return !text || !*text;
}

HKEY OpenForReading(HKEY key, LPCWSTR subkey) {
    HKEY opened = nullptr;
    return RegOpenKeyExW(key, subkey, 0, KEY_READ, &opened) == ERROR_SUCCESS ? opened : nullptr;
}

} // namespace

CRegistry::CRegistry(HKEY root) : m_hRootKey(root) {}

CRegistry::CRegistry(const CRegistry& other) : m_hRootKey(other.m_hRootKey) {}

CRegistry& CRegistry::operator=(const CRegistry& other) {
    m_hRootKey = other.m_hRootKey;
    return *this;
}

CRegistry::~CRegistry() = default;

HKEY CRegistry::SetRootKey(HKEY key) {
    const HKEY previous = m_hRootKey;
    m_hRootKey = key;
    return previous;
}

int CRegistry::Connect(LPCWSTR machineName, HKEY predefinedKey) {
    HKEY remote = nullptr;
    if (RegConnectRegistryW(machineName, predefinedKey, &remote) != ERROR_SUCCESS) return 0;
    m_hRootKey = remote;
    return 1;
}

int CRegistry::ReadValueRaw(LPCWSTR subkey, LPCWSTR valueName, CRegistryValue& value, HKEY key) {
    HKEY opened = OpenForReading(key, subkey);
    if (!opened) {
        value.Free();
        return 0;
    }
    KeyCloser closer(opened);
    DWORD type = REG_NONE, size = 0;
    if (RegQueryValueExW(opened, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        value.Free();
        return 0;
    }
    BYTE* data = value.Alloc(size);
    if (size > 0 && !data) return 0;
    if (RegQueryValueExW(opened, valueName, nullptr, &type, data, &size) != ERROR_SUCCESS) {
        value.Free();
        return 0;
    }
    value.Filled(type, size);
    return 1;
}

int CRegistry::ReadValue(LPCWSTR subkey, LPCWSTR valueName, CRegistryValue& value) {
    return ReadValueRaw(subkey, valueName, value, m_hRootKey);
}

bool CRegistry::ReadDWord(LPCWSTR subkey, LPCWSTR valueName, DWORD& value) {
    CRegistryValue holder;
    return ReadValue(subkey, valueName, holder) && holder.GetDWord(value);
}

bool CRegistry::ReadString(LPCWSTR subkey, LPCWSTR valueName, CString& text) {
    CRegistryValue holder;
    return ReadValue(subkey, valueName, holder) && holder.GetCString(text);
}

bool CRegistry::ReadBinary(LPCWSTR subkey, LPCWSTR valueName, void* destination, DWORD size) {
    CRegistryValue holder;
    return ReadValue(subkey, valueName, holder) && holder.GetBinary(destination, size);
}

bool CRegistry::ReadStringArray(LPCWSTR subkey, LPCWSTR valueName, CStringArray& list) {
    CRegistryValue holder;
    return ReadValue(subkey, valueName, holder) && holder.GetStringArray(list);
}

int CRegistry::WriteValueRaw(LPCWSTR subkey, LPCWSTR valueName, const CRegistryValue& value,
                             HKEY key) {
    HKEY created = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(key, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                        &created, &disposition) != ERROR_SUCCESS)
        return 0;
    KeyCloser closer(created);
    return RegSetValueExW(created, valueName, 0, value.GetType(), value.GetData(),
                          value.GetSize()) == ERROR_SUCCESS;
}

int CRegistry::WriteValue(LPCWSTR subkey, LPCWSTR valueName, const CRegistryValue& value) {
    return WriteValueRaw(subkey, valueName, value, m_hRootKey);
}

bool CRegistry::WriteDWord(LPCWSTR subkey, LPCWSTR valueName, DWORD value) {
    CRegistryValue holder;
    return holder.SetDWord(value) && WriteValue(subkey, valueName, holder);
}

bool CRegistry::WriteString(LPCWSTR subkey, LPCWSTR valueName, LPCWSTR text) {
    CRegistryValue holder;
    return holder.SetString(text) && WriteValue(subkey, valueName, holder);
}

bool CRegistry::WriteBinary(LPCWSTR subkey, LPCWSTR valueName, const void* data, DWORD size) {
    CRegistryValue holder;
    return holder.SetBinary(data, size) && WriteValue(subkey, valueName, holder);
}

bool CRegistry::WriteStringArray(LPCWSTR subkey, LPCWSTR valueName, const CStringArray& list) {
    CRegistryValue holder;
    return holder.SetStringArray(list) && WriteValue(subkey, valueName, holder);
}

int CRegistry::DeleteKeyOrValue(LPCWSTR subkey, LPCWSTR valueName, HKEY key) {
    if (!valueName && IsEmpty(subkey)) return 0; // would wipe everything below `key`
    HKEY opened = nullptr;
    if (RegOpenKeyExW(key, subkey, 0, kDeleteAccess, &opened) != ERROR_SUCCESS) return 0;
    if (valueName) {
        const LONG result = RegDeleteValueW(opened, valueName);
        RegCloseKey(opened);
        return result == ERROR_SUCCESS;
    }
    {
        KeyCloser closer(opened);
        DWORD previous = 0;
        for (bool first = true;; first = false) {
            DWORD count = 0, longest = 0;
            if (RegQueryInfoKeyW(opened, nullptr, nullptr, nullptr, &count, &longest, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                return 0;
            if (count == 0) break;
            if (!first && count >= previous) return 0; // no progress: stop instead of looping
            previous = count;
            std::vector<WCHAR> name(longest + 1);
            if (RegEnumKeyW(opened, 0, name.data(), longest + 1) != ERROR_SUCCESS ||
                !DeleteKeyOrValue(name.data(), nullptr, opened))
                return 0;
        }
    }
    return RegDeleteKeyW(key, subkey) == ERROR_SUCCESS;
}

int CRegistry::DeleteValue(LPCWSTR subkey, LPCWSTR valueName) {
    return DeleteKeyOrValue(subkey, valueName, m_hRootKey);
}

int CRegistry::QueryKeyInfo(LPCWSTR subkey, DWORD* subkeys, DWORD* values, HKEY key) {
    if (subkeys) *subkeys = 0;
    if (values) *values = 0;
    HKEY opened = OpenForReading(key, subkey);
    if (!opened) return 0;
    DWORD keyCount = 0, valueCount = 0;
    const LONG result = RegQueryInfoKeyW(opened, nullptr, nullptr, nullptr, &keyCount, nullptr,
                                         nullptr, &valueCount, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(opened);
    if (result != ERROR_SUCCESS) return 0;
    if (subkeys) *subkeys = keyCount;
    if (values) *values = valueCount;
    return keyCount + valueCount > 0;
}

int CRegistry::GetKeyInfo(LPCWSTR subkey, DWORD* subkeys, DWORD* values) {
    return QueryKeyInfo(subkey, subkeys, values, m_hRootKey);
}

int CRegistry::Enumerate(LPCWSTR subkey, int flags) {
    // The walk closes the key it is given, so even the root is walked through
    // a handle of its own.
    HKEY opened = OpenForReading(m_hRootKey, subkey);
    return opened ? EnumerateRecursive(subkey, opened, flags, 0) : 0;
}

int CRegistry::EnumerateSubkeyNames(LPCWSTR subkey, LPWSTR buffer, int capacity, int maxDepth) {
    if (!buffer || capacity < 1) return 0;
    buffer[0] = 0;
    m_pNameBuffer = buffer;
    m_iNameCapacity = capacity;
    m_iNameLength = 0;
    m_bNamesCut = false;
    m_iMaxDepth = maxDepth;
    if (HKEY opened = OpenForReading(m_hRootKey, subkey))
        EnumerateRecursive(subkey, opened, EnumSubkeys, 0);
    const bool cut = m_bNamesCut;
    m_pNameBuffer = nullptr; // the caller's buffer is not ours to keep
    m_iNameCapacity = 0;
    m_iNameLength = 0;
    return cut ? 0 : 1;
}

bool CRegistry::ContinueEnumeration(LPCWSTR, LPCWSTR, CRegistryValue&, int) {
    return m_pNameBuffer != nullptr;
}

bool CRegistry::AppendName(LPCWSTR name, int depth) {
    if (!m_pNameBuffer) return false;
    if (depth > m_iMaxDepth) return true;
    const int length = lstrlenW(name);
    if (m_iNameLength + length + 1 >= m_iNameCapacity) { // the entry, its ";" and the terminator
        m_bNamesCut = true;
        return false;
    }
    std::memcpy(m_pNameBuffer + m_iNameLength, name, static_cast<size_t>(length) * sizeof(WCHAR));
    m_iNameLength += length;
    m_pNameBuffer[m_iNameLength++] = u';';
    m_pNameBuffer[m_iNameLength] = 0;
    return true;
}

int CRegistry::EnumerateRecursive(LPCWSTR path, HKEY key, int flags, int depth) {
    KeyCloser closer(key);
    DWORD subkeyCount = 0, longestSubkey = 0, valueCount = 0, longestName = 0, longestData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeyCount, &longestSubkey, nullptr,
                         &valueCount, &longestName, &longestData, nullptr,
                         nullptr) != ERROR_SUCCESS)
        return 0;
    if (flags & EnumValues) {
        CRegistryValue holder;
        std::vector<WCHAR> name(longestName + 1);
        for (DWORD index = 0; index < valueCount; ++index) {
            // A fresh buffer each time: the callback may have changed the holder.
            BYTE* data = holder.Alloc(longestData);
            if (longestData > 0 && !data) return 0;
            DWORD nameLength = longestName + 1, type = REG_NONE, size = longestData;
            const LONG result =
                RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type, data, &size);
            if (result == ERROR_NO_MORE_ITEMS) break;
            if (result == ERROR_KEY_DELETED || result == ERROR_INVALID_HANDLE) return 0;
            if (result != ERROR_SUCCESS) continue; // e.g. a value that grew meanwhile
            holder.Filled(type, size);
            if (!ContinueEnumeration(path, name.data(), holder, depth)) return 0;
        }
    }
    std::vector<WCHAR> name(longestSubkey + 1);
    for (DWORD index = 0; index < subkeyCount; ++index) {
        const LONG result = RegEnumKeyW(key, index, name.data(), longestSubkey + 1);
        if (result == ERROR_NO_MORE_ITEMS) return 1;
        if (result == ERROR_KEY_DELETED || result == ERROR_INVALID_HANDLE) return 0;
        if (result != ERROR_SUCCESS) continue;
        if ((flags & EnumSubkeys) && !AppendName(name.data(), depth)) return 0;
        HKEY child = OpenForReading(key, name.data());
        if (!child) continue;
        const CStringW childPath = CStringW(path) + u"\\" + name.data();
        if (!EnumerateRecursive(childPath, child, flags, depth + 1)) return 0;
    }
    return 1;
}

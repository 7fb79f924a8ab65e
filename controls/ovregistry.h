// Typed access to the registry under one root key (HKEY_CURRENT_USER unless
// told otherwise), and a walk over keys and values whose callbacks a derived
// class can replace. Every operation opens what it needs, closes it on every
// way out, and never closes the root. Results are 1 (or true) for success
// and 0 (or false) for failure; no error code is kept. Names are wide texts;
// a null value name is the key's default value. Not synchronised: an object
// belongs to one thread at a time.
#pragma once

#include "afxcoll.h"
#include "ovregistryvalue.h"
#include "windows.h"

class CRegistry {
public:
    // What Enumerate walks over.
    static constexpr int EnumValues = 1;
    static constexpr int EnumSubkeys = 2;

    explicit CRegistry(HKEY root = HKEY_CURRENT_USER);
    // Copies the root only: no name buffer, depth 0.
    CRegistry(const CRegistry& other);
    CRegistry& operator=(const CRegistry& other);
    // Does not close the root.
    virtual ~CRegistry();

    HKEY SetRootKey(HKEY key); // returns the previous root
    HKEY GetRootKey() const { return m_hRootKey; }
    // Connects to a predefined key of a machine (null: this one; no other
    // machine can be reached); on success the connected key becomes the root
    // (1), else the root stays (0). The connected key stays open for the
    // object's operations.
    int Connect(LPCWSTR machineName, HKEY predefinedKey);

    // Reads a value of `subkey` (null or empty: the key itself) into the
    // holder; on failure the holder is left without data and the result is 0.
    int ReadValueRaw(LPCWSTR subkey, LPCWSTR valueName, CRegistryValue& value, HKEY key);
    int ReadValue(LPCWSTR subkey, LPCWSTR valueName, CRegistryValue& value);
    // True only when the value exists and has the getter's type.
    bool ReadDWord(LPCWSTR subkey, LPCWSTR valueName, DWORD& value);
    bool ReadString(LPCWSTR subkey, LPCWSTR valueName, CString& text);
    bool ReadBinary(LPCWSTR subkey, LPCWSTR valueName, void* destination, DWORD size);
    bool ReadStringArray(LPCWSTR subkey, LPCWSTR valueName, CStringArray& list);

    // Writes the holder's type and bytes, creating the subkey when missing.
    int WriteValueRaw(LPCWSTR subkey, LPCWSTR valueName, const CRegistryValue& value, HKEY key);
    int WriteValue(LPCWSTR subkey, LPCWSTR valueName, const CRegistryValue& value);
    bool WriteDWord(LPCWSTR subkey, LPCWSTR valueName, DWORD value);
    bool WriteString(LPCWSTR subkey, LPCWSTR valueName, LPCWSTR text); // REG_SZ
    bool WriteBinary(LPCWSTR subkey, LPCWSTR valueName, const void* data, DWORD size);
    bool WriteStringArray(LPCWSTR subkey, LPCWSTR valueName, const CStringArray& list);

    // With a value name: deletes that value of `subkey` (which may be empty
    // for the key itself). Without one: deletes `subkey` with everything
    // below it, depth first; an empty or null subkey is refused (0), so the
    // key itself is never wiped.
    int DeleteKeyOrValue(LPCWSTR subkey, LPCWSTR valueName, HKEY key);
    int DeleteValue(LPCWSTR subkey, LPCWSTR valueName);

    // Counts of subkeys and values (each output may be null and is zeroed
    // first); 1 when the key holds something, 0 when it is empty or cannot
    // be read.
    int QueryKeyInfo(LPCWSTR subkey, DWORD* subkeys, DWORD* values, HKEY key);
    int GetKeyInfo(LPCWSTR subkey, DWORD* subkeys, DWORD* values);

    // Walks `subkey` (null: the root) and everything below it with the flags
    // EnumValues and EnumSubkeys, calling the callbacks; 1 when the walk went
    // through, 0 when the key could not be opened, a callback stopped it, or
    // a key disappeared during it. Each level handles at most as many
    // entries as it counted at its start.
    int Enumerate(LPCWSTR subkey, int flags);

    // Collects "name;" for every subkey down to `maxDepth` (0: the direct
    // subkeys) in walk order into `buffer`, which holds `capacity` characters
    // with its terminator. Only whole entries are written. Returns 1 when all
    // names fitted (also when the subkey does not exist: the buffer is then
    // empty), 0 when the buffer was full and the walk stopped. The buffer is
    // not kept after the call.
    int EnumerateSubkeyNames(LPCWSTR subkey, LPWSTR buffer, int capacity, int maxDepth);

protected:
    // Called for each value while walking with EnumValues; false stops the
    // walk. The base returns true exactly while a name buffer is set.
    virtual bool ContinueEnumeration(LPCWSTR path, LPCWSTR valueName, CRegistryValue& value,
                                     int depth);
    // Called for each subkey while walking with EnumSubkeys; false stops the
    // walk. The base collects the name into the name buffer (see
    // EnumerateSubkeyNames) and stops when none is set or it is full.
    virtual bool AppendName(LPCWSTR name, int depth);

    // Walks one key, which it owns and closes before it returns.
    int EnumerateRecursive(LPCWSTR path, HKEY key, int flags, int depth);

private:
    HKEY m_hRootKey;
    LPWSTR m_pNameBuffer = nullptr; // not owned
    int m_iNameCapacity = 0;
    int m_iNameLength = 0;
    bool m_bNamesCut = false;
    int m_iMaxDepth = 0;
};

// A registry value held in memory: its type code, its size in bytes and its
// bytes, which the holder owns on a private heap of its own. Texts are
// UTF-16 as the registry keeps them. Behind the stored bytes the holder
// always keeps a zero character (an odd last byte is padded with a zero byte
// to a whole character), so a text that was stored without its terminator
// still ends within the holder; no getter reads beyond the stored size.
// A holder is not copyable (it owns its heap) and belongs to one thread.
#pragma once

#include "afxcoll.h"
#include "windows.h"

class CRegistry;

class CRegistryValue {
public:
    CRegistryValue();                                  // empty: no data, size 0, type REG_NONE
    explicit CRegistryValue(DWORD value);              // REG_DWORD
    explicit CRegistryValue(LPCWSTR text);             // REG_SZ; null stores the terminator
    CRegistryValue(const void* data, DWORD size);      // REG_BINARY
    explicit CRegistryValue(const CStringArray& list); // REG_MULTI_SZ
    ~CRegistryValue();
    CRegistryValue(const CRegistryValue&) = delete;
    CRegistryValue& operator=(const CRegistryValue&) = delete;

    // Frees the old data and allocates `size` zeroed bytes; returns them, or
    // null when the allocation fails (the holder is then empty). A size of 0
    // leaves the holder without data.
    BYTE* Alloc(DWORD size);
    // Data null, size 0; the type stays.
    void Free();

    // The setters return FALSE when the data could not be allocated.
    BOOL SetDWord(DWORD value);
    // Text and terminator, REG_EXPAND_SZ when `expand`, else REG_SZ.
    BOOL SetString(LPCWSTR text, bool expand = false);
    // A copy of `size` bytes (null data only with size 0).
    BOOL SetBinary(const void* data, DWORD size);
    // Each text with its terminator, then one more terminator; an empty list
    // is two terminators (4 bytes). Null texts count as empty.
    BOOL SetMultiString(const LPCWSTR* texts, int count);
    BOOL SetStringArray(const CStringArray& list);
    void SetType(DWORD type) { m_dwType = type; }

    DWORD GetType() const { return m_dwType; }
    DWORD GetSize() const { return m_dwSize; }
    BYTE* GetData() const { return m_pData; }

    // The 4 bytes as stored, for REG_DWORD and REG_DWORD_BIG_ENDIAN (no byte
    // swap) holding at least 4 bytes; FALSE otherwise.
    BOOL GetDWord(DWORD& value) const;
    // The data as a wide text for REG_SZ, REG_EXPAND_SZ, REG_LINK and
    // REG_MULTI_SZ (the first text of a list); empty data give "". FALSE for
    // other types.
    BOOL GetString(LPCWSTR& text) const;
    // The text up to its terminator or the stored size, for REG_SZ,
    // REG_EXPAND_SZ and REG_LINK.
    BOOL GetCString(CString& text) const;
    // A copy of the bytes for REG_BINARY, REG_RESOURCE_LIST and
    // REG_FULL_RESOURCE_DESCRIPTOR when `size` is exactly the stored size.
    BOOL GetBinary(void* destination, DWORD size) const;
    // For REG_MULTI_SZ: empties the list, then appends each text up to the
    // empty text that ends it (or the end of the stored bytes).
    BOOL GetStringArray(CStringArray& list) const;

private:
    friend class CRegistry;
    // After the registry wrote `size` bytes of `type` into a buffer made by
    // Alloc: records them and zeroes what lies behind.
    void Filled(DWORD type, DWORD size);
    // Units of the stored text, the padding of an odd byte included.
    DWORD Units() const { return (m_dwSize + 1) / 2; }

    HANDLE m_hHeap;
    BYTE* m_pData;
    DWORD m_dwSize;
    DWORD m_dwType;
    DWORD m_dwCapacity; // bytes allocated for data, without the hidden terminator
};

#include "ovregistryvalue.h"

#include <cstring>

namespace {

// Room for the padding of an odd last byte and a zero character.
constexpr DWORD kSlack = 3;

} // namespace

CRegistryValue::CRegistryValue()
    : m_hHeap(HeapCreate(0, 0, 0)), m_pData(nullptr), m_dwSize(0), m_dwType(REG_NONE),
      m_dwCapacity(0) {}

CRegistryValue::CRegistryValue(DWORD value) : CRegistryValue() {
    SetDWord(value);
}

CRegistryValue::CRegistryValue(LPCWSTR text) : CRegistryValue() {
    SetString(text);
}

CRegistryValue::CRegistryValue(const void* data, DWORD size) : CRegistryValue() {
    SetBinary(data, size);
}

CRegistryValue::CRegistryValue(const CStringArray& list) : CRegistryValue() {
    SetStringArray(list);
}

CRegistryValue::~CRegistryValue() {
    Free();
    if (m_hHeap) HeapDestroy(m_hHeap);
}

BYTE* CRegistryValue::Alloc(DWORD size) {
    Free();
    if (size == 0 || !m_hHeap || size > 0xFFFFFFFF - kSlack) return nullptr;
    m_pData = static_cast<BYTE*>(HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, size + kSlack));
    if (!m_pData) return nullptr;
    m_dwSize = size;
    m_dwCapacity = size;
    return m_pData;
}

void CRegistryValue::Free() {
    if (m_pData) HeapFree(m_hHeap, 0, m_pData);
    m_pData = nullptr;
    m_dwSize = 0;
    m_dwCapacity = 0;
}

void CRegistryValue::Filled(DWORD type, DWORD size) {
    m_dwType = type;
    m_dwSize = size <= m_dwCapacity ? size : m_dwCapacity;
    if (m_pData) std::memset(m_pData + m_dwSize, 0, m_dwCapacity - m_dwSize + kSlack);
}

BOOL CRegistryValue::SetDWord(DWORD value) {
    m_dwType = REG_DWORD;
    if (!Alloc(sizeof value)) return FALSE;
    std::memcpy(m_pData, &value, sizeof value);
    return TRUE;
}

BOOL CRegistryValue::SetString(LPCWSTR text, bool expand) {
    m_dwType = expand ? REG_EXPAND_SZ : REG_SZ;
    const DWORD bytes = static_cast<DWORD>((lstrlenW(text) + 1) * sizeof(WCHAR));
    if (!Alloc(bytes)) return FALSE;
    if (text) std::memcpy(m_pData, text, bytes);
    return TRUE;
}

BOOL CRegistryValue::SetBinary(const void* data, DWORD size) {
    m_dwType = REG_BINARY;
    if (size == 0) {
        Free();
        return TRUE;
    }
    if (!data || !Alloc(size)) return FALSE;
    std::memcpy(m_pData, data, size);
    return TRUE;
}

BOOL CRegistryValue::SetMultiString(const LPCWSTR* texts, int count) {
    m_dwType = REG_MULTI_SZ;
    size_t units = 1; // the terminator of the list
    for (int i = 0; i < count; ++i)
        units += static_cast<size_t>(lstrlenW(texts ? texts[i] : nullptr)) + 1;
    if (units == 1) units = 2; // an empty list is two terminators
    if (units * sizeof(WCHAR) > 0xFFFFFFF0u || !Alloc(static_cast<DWORD>(units * sizeof(WCHAR))))
        return FALSE;
    auto* out = reinterpret_cast<WCHAR*>(m_pData);
    for (int i = 0; i < count; ++i) {
        const int n = lstrlenW(texts[i]);
        if (n) std::memcpy(out, texts[i], static_cast<size_t>(n) * sizeof(WCHAR));
        out += n + 1; // the terminator is already zero
    }
    return TRUE;
}

BOOL CRegistryValue::SetStringArray(const CStringArray& list) {
    std::vector<CStringW> wide;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        wide.emplace_back(list.GetAt(i));
    std::vector<LPCWSTR> texts;
    for (const CStringW& s : wide)
        texts.push_back(s.GetString());
    return SetMultiString(texts.data(), static_cast<int>(texts.size()));
}

BOOL CRegistryValue::GetDWord(DWORD& value) const {
    if ((m_dwType != REG_DWORD && m_dwType != REG_DWORD_BIG_ENDIAN) || m_dwSize < sizeof value)
        return FALSE;
    std::memcpy(&value, m_pData, sizeof value);
    return TRUE;
}

BOOL CRegistryValue::GetString(LPCWSTR& text) const {
    if (m_dwType != REG_SZ && m_dwType != REG_EXPAND_SZ && m_dwType != REG_LINK &&
        m_dwType != REG_MULTI_SZ)
        return FALSE;
    text = m_pData ? reinterpret_cast<LPCWSTR>(m_pData) : u"";
    return TRUE;
}

BOOL CRegistryValue::GetCString(CString& text) const {
    if (m_dwType != REG_SZ && m_dwType != REG_EXPAND_SZ && m_dwType != REG_LINK) return FALSE;
    const auto* units = reinterpret_cast<const WCHAR*>(m_pData);
    DWORD n = 0;
    while (n < Units() && units[n])
        ++n;
    text = CString(CStringW(units, static_cast<int>(n)));
    return TRUE;
}

BOOL CRegistryValue::GetBinary(void* destination, DWORD size) const {
    if ((m_dwType != REG_BINARY && m_dwType != REG_RESOURCE_LIST &&
         m_dwType != REG_FULL_RESOURCE_DESCRIPTOR) ||
        size != m_dwSize || (size && !destination))
        return FALSE;
    if (size) std::memcpy(destination, m_pData, size);
    return TRUE;
}

BOOL CRegistryValue::GetStringArray(CStringArray& list) const {
    if (m_dwType != REG_MULTI_SZ) return FALSE;
    list.RemoveAll();
    const auto* units = reinterpret_cast<const WCHAR*>(m_pData);
    DWORD i = 0;
    while (i < Units()) {
        DWORD end = i;
        while (end < Units() && units[end])
            ++end;
        if (end == i) break; // the empty text that ends the list
        list.Add(CString(CStringW(units + i, static_cast<int>(end - i))));
        i = end + 1;
    }
    return TRUE;
}

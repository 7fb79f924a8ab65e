#include "ovconvert.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace {

constexpr WCHAR kEmptyWide[] = u"";

size_t WideLength(const WCHAR* text) {
    return std::char_traits<WCHAR>::length(text);
}

int ClampToInt(size_t n) {
    return static_cast<int>(std::min<size_t>(n, INT_MAX));
}

// A lone surrogate has no exact UTF-8 form.
bool HasLoneSurrogate(const WCHAR* text) {
    for (size_t i = 0; text[i]; ++i) {
        const WCHAR u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i;
        else if (u >= 0xD800 && u <= 0xDFFF)
            return true;
    }
    return false;
}

// Creates (CREATE_NEW) or creates or empties (CREATE_ALWAYS) the file.
bool CreateEmptyFile(const WCHAR* path, DWORD disposition) {
    HANDLE h =
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

} // namespace

UniToAnsi::UniToAnsi(const WCHAR* text) : m_buffer(nullptr) {
    if (!text || !text[0]) return;
    // At most three bytes per UTF-16 unit (a surrogate pair gives four).
    const size_t size = 3 * WideLength(text) + 1;
    m_buffer = new char[size];
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, m_buffer, ClampToInt(size), nullptr, nullptr) ==
        0) {
        delete[] m_buffer;
        m_buffer = nullptr;
    }
}

UniToAnsi::~UniToAnsi() {
    delete[] m_buffer;
}

UniToAnsi::operator const char*() const {
    return m_buffer ? m_buffer : "";
}

AnsiToUni::AnsiToUni(const char* text) : m_buffer(nullptr) {
    if (!text || !text[0]) return;
    // At most one UTF-16 unit per byte (four bytes give a surrogate pair).
    const size_t n = std::strlen(text);
    m_buffer = new WCHAR[n + 2];
    if (MultiByteToWideChar(CP_UTF8, 0, text, -1, m_buffer, ClampToInt(n + 1)) == 0) {
        delete[] m_buffer;
        m_buffer = nullptr;
    }
}

AnsiToUni::~AnsiToUni() {
    delete[] m_buffer;
}

AnsiToUni::operator const WCHAR*() const {
    return m_buffer ? m_buffer : kEmptyWide;
}

bool IsPureAscii(const WCHAR* text) {
    if (!text) return true;
    for (; *text; ++text)
        if (*text >= 128) return false;
    return true;
}

GetAnsiOrShortPath::GetAnsiOrShortPath(const WCHAR* path, bool create) : m_narrow{}, m_wide{} {
    if (!path) return;
    if (IsPureAscii(path)) {
        const size_t length = WideLength(path);
        if (length > static_cast<size_t>(MaxLength)) return;
        if (create) CreateEmptyFile(path, CREATE_ALWAYS);
        std::copy(path, path + length + 1, m_wide);
        SetNarrowPath();
        return;
    }
    // Only an existing file has a short form, so a missing one is created
    // first; it is removed again when its path cannot be given back.
    DWORD length = GetShortPathNameW(path, m_wide, MaxLength);
    bool createdHere = false;
    if (length == 0 && create) {
        createdHere = CreateEmptyFile(path, CREATE_NEW);
        if (createdHere) length = GetShortPathNameW(path, m_wide, MaxLength);
    }
    // A result of MaxLength or more is the size the short form would need.
    if (length == 0 || length >= static_cast<DWORD>(MaxLength) || !SetNarrowPath()) {
        if (createdHere) DeleteFileW(path);
        Clear();
        return;
    }
    if (create && !createdHere) CreateEmptyFile(path, CREATE_ALWAYS);
}

GetAnsiOrShortPath::~GetAnsiOrShortPath() = default;

// The UTF-8 form of the wide path, when it is exact and fits.
bool GetAnsiOrShortPath::SetNarrowPath() {
    if (HasLoneSurrogate(m_wide)) return false;
    const UniToAnsi narrow(m_wide);
    const char* text = narrow;
    const size_t length = std::strlen(text);
    if (length > static_cast<size_t>(MaxLength)) return false;
    std::memcpy(m_narrow, text, length + 1);
    return true;
}

void GetAnsiOrShortPath::Clear() {
    m_narrow[0] = '\0';
    m_wide[0] = u'\0';
}

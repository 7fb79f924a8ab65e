// The thread's last error and the system's texts of the error codes.
#include "afxstr.h"
#include "winbase.h"
#include "winutf.h"

#include <cstring>
#include <string>

namespace {

thread_local DWORD t_lastError = 0;

struct SystemText {
    DWORD code;
    const char16_t* text;
};

// The English texts of the codes this layer reports, as Windows words them.
constexpr SystemText kSystemTexts[] = {
    {0, u"The operation completed successfully.\r\n"},
    {2, u"The system cannot find the file specified.\r\n"},
    {3, u"The system cannot find the path specified.\r\n"},
    {5, u"Access is denied.\r\n"},
    {6, u"The handle is invalid.\r\n"},
    {8, u"Not enough memory resources are available to process this command.\r\n"},
    {18, u"There are no more files.\r\n"},
    {53, u"The network path was not found.\r\n"},
    {87, u"The parameter is incorrect.\r\n"},
    {122, u"The data area passed to a system call is too small.\r\n"},
    {126, u"The specified module could not be found.\r\n"},
    {127, u"The specified procedure could not be found.\r\n"},
    {161, u"The specified path is invalid.\r\n"},
    {234, u"More data is available.\r\n"},
    {259, u"No more data is available.\r\n"},
    {317, u"The system cannot find message text for message number 0x%1 in the message file for "
          u"%2.\r\n"},
    {1004, u"Invalid flags.\r\n"},
    {1018, u"Illegal operation attempted on a registry key that has been marked for deletion.\r\n"},
    {1113, u"No mapping for the Unicode character exists in the target multi-byte code page.\r\n"},
    {1813, u"The specified resource type cannot be found in the image file.\r\n"},
    {1814, u"The specified resource name cannot be found in the image file.\r\n"},
    {1815, u"The specified resource language ID cannot be found in the image file.\r\n"},
    {1400, u"Invalid window handle.\r\n"},
    {1407, u"Cannot find window class.\r\n"},
    {1410, u"Class already exists.\r\n"},
    {1413, u"Invalid index.\r\n"},
    {1460, u"This operation returned because the timeout period expired.\r\n"},
};

const char16_t* SystemTextOf(DWORD code) {
    for (const SystemText& entry : kSystemTexts)
        if (entry.code == code) return entry.text;
    return nullptr;
}

bool KnownLanguage(DWORD language) {
    return language == 0 || language == MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT) ||
           PRIMARYLANGID(static_cast<LANGID>(language)) == LANG_ENGLISH;
}

bool HasInsert(const char16_t* text) {
    for (const char16_t* p = text; *p; ++p) {
        if (*p != u'%' || !p[1]) continue;
        if (p[1] >= u'1' && p[1] <= u'9') return true;
        ++p; // the escaped character
    }
    return false;
}

DWORD Fail(DWORD error) {
    SetLastError(error);
    return 0;
}

} // namespace

DWORD GetLastError() {
    return t_lastError;
}

void SetLastError(DWORD error) {
    t_lastError = error;
}

int lstrlenW(LPCWSTR text) {
    return text ? static_cast<int>(std::char_traits<char16_t>::length(text)) : 0;
}

DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer,
                     DWORD size, va_list* arguments) {
    const DWORD kinds = flags & (FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_SYSTEM);
    if ((flags & (FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_MAX_WIDTH_MASK)) || arguments ||
        !buffer || (kinds != FORMAT_MESSAGE_FROM_STRING && kinds != FORMAT_MESSAGE_FROM_SYSTEM))
        return Fail(ERROR_INVALID_PARAMETER);
    const char16_t* text = nullptr;
    if (kinds == FORMAT_MESSAGE_FROM_STRING) {
        text = static_cast<const char16_t*>(source);
        if (!text) return Fail(ERROR_INVALID_PARAMETER);
    } else {
        if (!KnownLanguage(languageId)) return Fail(ERROR_RESOURCE_LANG_NOT_FOUND);
        text = SystemTextOf(messageId);
        if (!text) return Fail(ERROR_MR_MID_NOT_FOUND);
    }
    if (!(flags & FORMAT_MESSAGE_IGNORE_INSERTS) && HasInsert(text))
        return Fail(ERROR_INVALID_PARAMETER);
    const std::u16string out = winimpl::FormatMessageEscapes(text);
    if (out.size() + 1 > size) return Fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(buffer, out.c_str(), (out.size() + 1) * sizeof(char16_t));
    return static_cast<DWORD>(out.size());
}

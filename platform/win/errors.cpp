// The thread's last error and the system's texts of the error codes.
#include "afxstr.h"
#include "winbase.h"
#include "winutf.h"

#include <cstring>
#include <string>

namespace {

// Keeps a last error for each thread and turns error codes or a caller's string into message text.
// FormatMessageW picks its source, either the given string or the table entry found by
// SystemTextOf, refuses inserts it cannot fill, expands the escapes through
// winimpl::FormatMessageEscapes and copies the result with its terminator. Its failures go through
// Fail, which records the code and supplies the 0 to return. On success it makes no SetLastError
// call of its own, so callers should look at the return value first.
thread_local DWORD t_lastError = 0;

// One row of the table. The text points to a string literal, which lives as long as the program,
// so it can be handed out without a copy or an owner.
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
    // WinSock's codes (winsock2.h).
    {10004, u"A blocking operation was interrupted by a call to WSACancelBlockingCall.\r\n"},
    {10013, u"An attempt was made to access a socket in a way forbidden by its access "
            u"permissions.\r\n"},
    {10014, u"The system detected an invalid pointer address in attempting to use a pointer "
            u"argument in a call.\r\n"},
    {10022, u"An invalid argument was supplied.\r\n"},
    {10024, u"Too many open sockets.\r\n"},
    {10035, u"A non-blocking socket operation could not be completed immediately.\r\n"},
    {10038, u"An operation was attempted on something that is not a socket.\r\n"},
    {10048, u"Only one usage of each socket address (protocol/network address/port) is normally "
            u"permitted.\r\n"},
    {10049, u"The requested address is not valid in its context.\r\n"},
    {10050, u"A socket operation encountered a dead network.\r\n"},
    {10051, u"A socket operation was attempted to an unreachable network.\r\n"},
    {10053, u"An established connection was aborted by the software in your host machine.\r\n"},
    {10054, u"An existing connection was forcibly closed by the remote host.\r\n"},
    {10055, u"An operation on a socket could not be performed because the system lacked "
            u"sufficient buffer space or because a queue was full.\r\n"},
    {10058, u"A request to send or receive data was disallowed because the socket had already "
            u"been shut down in that direction with a previous shutdown call.\r\n"},
    {10060, u"A connection attempt failed because the connected party did not properly respond "
            u"after a period of time, or established connection failed because connected host "
            u"has failed to respond.\r\n"},
    {10061, u"No connection could be made because the target machine actively refused it.\r\n"},
    {10065, u"A socket operation was attempted to an unreachable host.\r\n"},
    {10093, u"Either the application has not called WSAStartup, or WSAStartup failed.\r\n"},
    {11001, u"No such host is known.\r\n"},
    {11002, u"This is usually a temporary error during hostname resolution and means that the "
            u"local server did not receive a response from an authoritative server.\r\n"},
    {11003, u"A non-recoverable error occurred during a database lookup.\r\n"},
    {11004, u"The requested name is valid, but no data of the requested type was found.\r\n"},
};

// A linear scan, so the rows need no numeric order (1400 stands after 1815); if a code appeared
// twice, the first row would win. An unlisted code gives null, which FormatMessageW reports as
// ERROR_MR_MID_NOT_FOUND.
const char16_t* SystemTextOf(DWORD code) {
    for (const SystemText& entry : kSystemTexts)
        if (entry.code == code) return entry.text;
    return nullptr;
}

// The table is English, so any English sublanguage is accepted, as are 0 and the neutral default.
// For example 0x0409 and 0x0809 share the primary language 0x09 and pass, while 0x0407 (German) is
// refused.
bool KnownLanguage(DWORD language) {
    return language == 0 || language == MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT) ||
           PRIMARYLANGID(static_cast<LANGID>(language)) == LANG_ENGLISH;
}

// Looks for an insert from %1 to %9 that is not itself escaped. In "%%1" the first percent sign
// escapes the second, so the 1 is plain text and the result is false.
bool HasInsert(const char16_t* text) {
    for (const char16_t* p = text; *p; ++p) {
        // A percent sign at the very end is no insert. The test of p[1] also keeps the skip below
        // from stepping over the terminator.
        if (*p != u'%' || !p[1]) continue;
        if (p[1] >= u'1' && p[1] <= u'9') return true;
        ++p; // the escaped character
    }
    return false;
}

// Lets a caller set the error and return 0 in a single statement.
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

// Counts UTF-16 units, not characters, and treats null as an empty text.
int lstrlenW(LPCWSTR text) {
    return text ? static_cast<int>(std::char_traits<char16_t>::length(text)) : 0;
}

// Returns the length in UTF-16 units without the terminator, or 0 on failure. The buffer is
// written after all checks have passed, so a failed call leaves it as it was.
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer,
                     DWORD size, va_list* arguments) {
    // Just the two source flags are kept, so that the comparisons below demand exactly one: both
    // together, or neither, match no case and are refused.
    const DWORD kinds = flags & (FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_SYSTEM);
    // Allocation, line widths and arguments are not supported and are refused instead of ignored,
    // so a caller cannot take a partly honoured request for a success.
    if ((flags & (FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_MAX_WIDTH_MASK)) || arguments ||
        !buffer || (kinds != FORMAT_MESSAGE_FROM_STRING && kinds != FORMAT_MESSAGE_FROM_SYSTEM))
        return Fail(ERROR_INVALID_PARAMETER);
    const char16_t* text = nullptr;
    // For a string source, messageId and languageId play no part.
    if (kinds == FORMAT_MESSAGE_FROM_STRING) {
        text = static_cast<const char16_t*>(source);
        if (!text) return Fail(ERROR_INVALID_PARAMETER);
    } else {
        if (!KnownLanguage(languageId)) return Fail(ERROR_RESOURCE_LANG_NOT_FOUND);
        text = SystemTextOf(messageId);
        if (!text) return Fail(ERROR_MR_MID_NOT_FOUND);
    }
    // As arguments are refused above, an insert could not be filled in. This affects the table
    // too: the text of 317 contains %1 and %2 and is given out just with
    // FORMAT_MESSAGE_IGNORE_INSERTS.
    if (!(flags & FORMAT_MESSAGE_IGNORE_INSERTS) && HasInsert(text))
        return Fail(ERROR_INVALID_PARAMETER);
    const std::u16string out = winimpl::FormatMessageEscapes(text);
    // size counts units including the terminator: an expanded text of 19 units needs a size of at
    // least 20 and returns 19.
    if (out.size() + 1 > size) return Fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(buffer, out.c_str(), (out.size() + 1) * sizeof(char16_t));
    return static_cast<DWORD>(out.size());
}

// Kernel services of the Windows stand-in: the thread's last error and the
// system's error texts, time, the debugger output, files and file search,
// private heaps, modules, the OS version, the memory status, threads and
// waiting for them, and the beep.
// Not here: processes, synchronisation objects other than threads, reading or
// writing through file handles, and loading code: LoadLibrary finds only the
// layer's stand-in libraries.
#pragma once

#include "tchar.h"
#include "windef.h"
#include "winerror.h"

#include <cstdarg>

// The calling thread's last error code (0 at thread start).
DWORD GetLastError();
void SetLastError(DWORD error);

// FORMAT_MESSAGE_FROM_SYSTEM gives the system's English text of an error code
// (each ends with "\r\n", as on Windows); FORMAT_MESSAGE_FROM_STRING formats
// `source`. Inserts (%1 to %99) stay as written with
// FORMAT_MESSAGE_IGNORE_INSERTS; without it a text with an insert fails with
// ERROR_INVALID_PARAMETER, since no arguments are supported. The escapes %n
// (CR LF), %0 (end), %% and %. %! %space %t %r work as on Windows; other line
// breaks are kept as they are. Language 0, neutral, neutral-default and
// English are known; any other gives ERROR_RESOURCE_LANG_NOT_FOUND; an unknown
// code ERROR_MR_MID_NOT_FOUND. Returns the characters written without the
// terminator, or 0 with the last error set (ERROR_INSUFFICIENT_BUFFER when the
// text and its terminator do not fit in `size` characters; nothing is written
// then). FORMAT_MESSAGE_ALLOCATE_BUFFER, line-width limits and argument lists
// are not supported (ERROR_INVALID_PARAMETER).
constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x00000100;
constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x00000400;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
constexpr DWORD FORMAT_MESSAGE_MAX_WIDTH_MASK = 0x000000FF;
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer,
                     DWORD size, va_list* arguments);

// Length of a wide text in characters; 0 for null.
int lstrlenW(LPCWSTR text);

// number * numerator / denominator with a 64-bit product, rounded half away
// from zero; -1 for a denominator of 0 or a result beyond an int.
int MulDiv(int number, int numerator, int denominator);

// The current time in UTC, and in the local time zone (TZ); both follow the
// clock seam of winseam_system.h while one is installed.
void GetSystemTime(LPSYSTEMTIME time);
void GetLocalTime(LPSYSTEMTIME time);

// The debugger output. Here it goes to standard error when the environment
// variable OV_TRACE is set and nowhere otherwise; tests capture it through
// the seam in winseam_debug.h.
void OutputDebugStringA(LPCSTR text);

// Files. Wide paths are taken as UTF-16 and handed to Linux as UTF-8, exactly
// (a path with a lone surrogate names no file); separators are not translated.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
struct SECURITY_ATTRIBUTES; // not supported: pass null
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// Creates a file for writing: CREATE_ALWAYS creates or empties it, CREATE_NEW
// fails when it exists. Only GENERIC_WRITE access, FILE_ATTRIBUTE_NORMAL (or
// 0), no security attributes and no template; share modes are not enforced.
// Opening a FIFO that has no reader fails instead of blocking. Returns
// INVALID_HANDLE_VALUE on failure. Nothing can be written through the handle.
HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                   LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition,
                   DWORD flagsAndAttributes, HANDLE templateFile);

// Closes a handle of this layer; FALSE for a handle that is not open.
BOOL CloseHandle(HANDLE handle);

// Deletes a file (not a directory); FALSE when that fails.
BOOL DeleteFileW(LPCWSTR fileName);

// Linux has no 8.3 names, and every path can be opened by the 8-bit file
// functions as UTF-8, so the short form of an existing path is the path
// itself. A path that does not exist gives 0. When the buffer (size in
// characters, NUL included) is too small, returns the size needed including
// the NUL and writes nothing; otherwise returns the length written without
// the NUL. The output may be the input buffer.
DWORD GetShortPathNameW(LPCWSTR longPath, LPWSTR shortPath, DWORD bufferSize);

// File search. The pattern is a folder (up to the last '/' or '\'; none means
// the current folder) and a name pattern with * and ?, matched without regard
// to case as on Windows. The names are returned without folder, in the
// folder's order, "." and ".." left out, and so are names longer than
// MAX_PATH - 1 UTF-16 units. The times are not filled in. FindFirstFileW gives
// INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when nothing matches (or
// ERROR_PATH_NOT_FOUND for a folder that cannot be read); FindNextFileW gives
// FALSE with ERROR_NO_MORE_FILES at the end. FindClose ends the search.
struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAW* LPWIN32_FIND_DATAW;
HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
BOOL FindNextFileW(HANDLE search, LPWIN32_FIND_DATAW data);
BOOL FindClose(HANDLE search);

// Private heaps. HeapCreate with a maximum of 0 grows without limit; with a
// maximum, allocations beyond it fail. HeapAlloc returns null on failure
// (HEAP_ZERO_MEMORY zeroes the block); HeapFree of null or of a block of
// another heap gives FALSE; HeapDestroy frees every block still allocated.
constexpr DWORD HEAP_ZERO_MEMORY = 0x00000008;
HANDLE HeapCreate(DWORD options, size_t initialSize, size_t maximumSize);
LPVOID HeapAlloc(HANDLE heap, DWORD flags, size_t bytes);
BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID block);
BOOL HeapDestroy(HANDLE heap);

// Global memory, as clipboard data, print setups and device-independent bitmaps pass it: a
// block behind a handle, fixed (the handle is the block) or movable (the block is reached by
// GlobalLock, which counts its locks; GlobalUnlock gives FALSE once the count is back at 0).
// GMEM_ZEROINIT zeroes it. GlobalFree gives null on success and the handle back for one that
// is not a live block (ERROR_INVALID_HANDLE). GlobalSize is 0 for such a handle. Live blocks
// are counted (winseam_system.h). Not here: GMEM_DDESHARE and the other obsolete flags,
// GlobalReAlloc, GlobalHandle.
typedef HANDLE HGLOBAL;
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);
size_t GlobalSize(HGLOBAL memory);

// Modules. The path of the shared object or program that holds the address
// `module` (null: the running program), as the loader knows it. When the
// buffer (in characters) is too small the path is cut, terminated, and the
// result is `size` with ERROR_INSUFFICIENT_BUFFER; otherwise the length
// without terminator. 0 with ERROR_MOD_NOT_FOUND for an address outside every
// loaded object.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
inline DWORD GetModuleFileName(HMODULE module, LPWSTR fileName, DWORD size) {
    return GetModuleFileNameW(module, fileName, size);
}
inline DWORD GetModuleFileName(HMODULE module, LPSTR fileName, DWORD size) {
    return GetModuleFileNameA(module, fileName, size);
}

// No code is ever loaded here: LoadLibrary finds only the stand-in libraries
// of this layer (the common controls' "comctl32.dll", in any folder and ASCII
// case, with or without ".dll"; see winseam_modules.h) and gives a new
// reference to one; for any other name null with ERROR_MOD_NOT_FOUND.
// FreeLibrary gives a reference back (FALSE with ERROR_INVALID_HANDLE for a
// handle that is none); GetProcAddress gives an exported function of a
// stand-in ("DllGetVersion"), null with ERROR_PROC_NOT_FOUND for a name that
// is none, ERROR_INVALID_HANDLE for a handle that is none.
HMODULE LoadLibraryW(LPCWSTR fileName);
HMODULE LoadLibraryA(LPCSTR fileName);
inline HMODULE LoadLibrary(LPCWSTR fileName) {
    return LoadLibraryW(fileName);
}
inline HMODULE LoadLibrary(LPCSTR fileName) {
    return LoadLibraryA(fileName);
}
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

// OS version from the running kernel (uname): major, minor and patch level of
// its release as major, minor and build number, platform id 2
// (VER_PLATFORM_WIN32_NT), and the release text as the service-pack text.
// The size field must be the record's size; otherwise FALSE with
// ERROR_INSUFFICIENT_BUFFER.
constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
};
struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
};
typedef OSVERSIONINFOW* LPOSVERSIONINFOW;
typedef OSVERSIONINFOA* LPOSVERSIONINFOA;
BOOL GetVersionExW(LPOSVERSIONINFOW info);
BOOL GetVersionExA(LPOSVERSIONINFOA info);
inline BOOL GetVersionEx(LPOSVERSIONINFOW info) {
    return GetVersionExW(info);
}
inline BOOL GetVersionEx(LPOSVERSIONINFOA info) {
    return GetVersionExA(info);
}
#if defined(UNICODE)
typedef OSVERSIONINFOW OSVERSIONINFO;
#else
typedef OSVERSIONINFOA OSVERSIONINFO;
#endif
typedef OSVERSIONINFO* LPOSVERSIONINFO;

// Memory figures of the kernel (/proc/meminfo, else sysinfo): physical memory
// and the commit limit (memory plus swap) with what is available of each, and
// the process's address space (its limit, else the user address space) with
// what is not mapped yet. Every byte count above 4 GiB - 1 reads as
// 0xFFFFFFFF, as on Windows. dwLength is set to the record's size.
struct MEMORYSTATUS {
    DWORD dwLength;
    DWORD dwMemoryLoad; // percent of physical memory in use
    DWORD dwTotalPhys;
    DWORD dwAvailPhys;
    DWORD dwTotalPageFile;
    DWORD dwAvailPageFile;
    DWORD dwTotalVirtual;
    DWORD dwAvailVirtual;
};
typedef MEMORYSTATUS* LPMEMORYSTATUS;
void GlobalMemoryStatus(LPMEMORYSTATUS status);

// Threads. A thread handle stays valid after the thread ended, until
// CloseHandle; closing it does not stop the thread. The stack size, the
// priority and the security attributes are not used. CREATE_SUSPENDED starts
// the thread only at ResumeThread. A thread that ends destroys its windows
// (see winuser.h).
typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID parameter);

// The reasons a module's entry is called with. A module here calls its own entry when its
// shared library is loaded and unloaded.
constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;
constexpr DWORD CREATE_SUSPENDED = 0x00000004;
constexpr DWORD STILL_ACTIVE = 259;
constexpr int THREAD_PRIORITY_NORMAL = 0;
HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, size_t stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId);
// The previous suspend count (1 for a thread started now, 0 for a running
// one); (DWORD)-1 for a handle that is no thread.
DWORD ResumeThread(HANDLE thread);
// STILL_ACTIVE while the thread runs, then its result.
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
// A small number of this layer for the calling thread, never 0 nor reused.
DWORD GetCurrentThreadId();

// Waits until the thread has ended or `milliseconds` (real time) have passed.
// Messages that other threads send to the calling thread's windows are run
// while it waits, so that a thread that waits for a worker cannot lock up
// with it. WAIT_FAILED for a handle that is no thread or for a thread that
// waits for itself.
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// Records the beep (winseam_shell.h); nothing sounds.
BOOL Beep(DWORD frequency, DWORD duration);

// The registry: a tree of keys under predefined roots; each key has subkeys
// and typed values, names compared without regard to case and kept as
// written; string data is UTF-16 as on Windows. Open keys are handles with
// the access rights they were opened with; an operation that needs a right
// the handle lacks gives ERROR_ACCESS_DENIED. The functions return a Windows
// error code (ERROR_SUCCESS on success) and leave the last error alone.
// Where the tree lives is chosen by the seam in winseam_registry.h: in tests a fresh
// store in memory, otherwise the file $XDG_CONFIG_HOME/ovrascope/registry
// (~/.config/... without it), read at first use and written again, whole and
// atomically, after every change. A damaged file is moved aside as
// "registry.damaged" and the store starts empty (with a line on the debugger
// output). All calls are serialised, so any thread may use them.
// Not here: security descriptors, classes, volatile keys, links, change
// notification, last-write times (always 0), remote machines (every machine
// but this one gives ERROR_BAD_NETPATH: nothing goes over the network), and
// the A forms.
#pragma once

#include "windef.h"
#include "winerror.h"

typedef LONG LSTATUS;
typedef DWORD REGSAM;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000003)))
#define HKEY_CURRENT_CONFIG (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000005)))

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
constexpr DWORD REG_LINK = 6;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_RESOURCE_LIST = 8;
constexpr DWORD REG_FULL_RESOURCE_DESCRIPTOR = 9;

// Access rights. Queries and value enumeration need KEY_QUERY_VALUE, setting
// and deleting values KEY_SET_VALUE, creating a subkey KEY_CREATE_SUB_KEY,
// subkey enumeration KEY_ENUMERATE_SUB_KEYS. Predefined roots have them all.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM DELETE = 0x00010000;
constexpr REGSAM READ_CONTROL = 0x00020000;
constexpr REGSAM KEY_READ = 0x00020019;
constexpr REGSAM KEY_WRITE = 0x00020006;
constexpr REGSAM KEY_EXECUTE = KEY_READ;
constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Key paths are names separated by '\'; one trailing '\' is allowed, an empty
// name inside a path gives ERROR_BAD_PATHNAME. A null or empty path means the
// key itself (for a predefined root the root handle itself is returned).
// Unknown or closed handles give ERROR_INVALID_HANDLE, a handle whose key was
// deleted meanwhile ERROR_KEY_DELETED.
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result);

// Opens the key, creating it and every missing key on its path (which needs
// KEY_CREATE_SUB_KEY on `key`). Only non-volatile keys without class or
// security attributes; `disposition` (may be null) tells which happened.
struct SECURITY_ATTRIBUTES;
LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                        REGSAM desired, const SECURITY_ATTRIBUTES* security, PHKEY result,
                        LPDWORD disposition);

// Closing a predefined root succeeds and leaves it usable.
LSTATUS RegCloseKey(HKEY key);

// A null or empty name is the key's default value. Without a data buffer
// (`data` null) `*dataSize` (may be null then) receives the size; with one,
// a size too small gives ERROR_MORE_DATA and the size needed in `*dataSize`.
// `type` may be null. A missing value gives ERROR_FILE_NOT_FOUND.
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD dataSize);

// Stores the bytes as given (string data should carry its terminator).
LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD dataSize);

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName);

// Deletes the subkey, which must have no subkeys of its own (else
// ERROR_ACCESS_DENIED, as on Windows). An empty path deletes the key of the
// handle itself; a predefined root cannot be deleted (ERROR_ACCESS_DENIED).
// Handles still open on the deleted key then give ERROR_KEY_DELETED.
LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey);

// Subkeys are enumerated in the order of their names (without regard to
// case), values in the order they were first set. Past the end:
// ERROR_NO_MORE_ITEMS. A name that does not fit (with terminator) gives
// ERROR_MORE_DATA. `nameSize` is in characters: in, the buffer's size; out,
// the name's length without terminator.
LSTATUS RegEnumKeyW(HKEY key, DWORD index, LPWSTR name, DWORD nameSize);
LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                      LPDWORD type, LPBYTE data, LPDWORD dataSize);

// Counts and longest lengths: names in characters without terminator, data
// in bytes. Every output may be null; the class is always empty.
LSTATUS RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classSize, LPDWORD reserved,
                         LPDWORD subKeys, LPDWORD maxSubKeyLength, LPDWORD maxClassLength,
                         LPDWORD values, LPDWORD maxValueNameLength, LPDWORD maxValueLength,
                         LPDWORD securityDescriptorSize, PFILETIME lastWriteTime);

// Only this machine: a null or empty name, or this machine's host name (with
// or without leading backslashes, without regard to case), gives a new handle
// on the predefined root; any other name ERROR_BAD_NETPATH.
LSTATUS RegConnectRegistryW(LPCWSTR machineName, HKEY key, PHKEY result);

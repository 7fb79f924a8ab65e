// Version resources. A file carries version data here only when a module of
// the process registered a version resource for it (winres.h); the data are
// then found by the file's path (any path naming the same file). Every other
// file, an ELF file in particular, carries none: the size query gives 0 with
// ERROR_RESOURCE_TYPE_NOT_FOUND (ERROR_FILE_NOT_FOUND when the file does not
// exist). The block has a layout of this layer's own: only VerQueryValue
// reads it.
// Not here: VerFindFile, VerInstallFile, VerLanguageName and writing
// resources.
#pragma once

#include "tchar.h"
#include "windef.h"

// The fixed part of a version resource: thirteen 32-bit words.
struct VS_FIXEDFILEINFO {
    DWORD dwSignature; // VS_FFI_SIGNATURE
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS; // major << 16 | minor
    DWORD dwFileVersionLS; // build << 16 | revision
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;
constexpr DWORD VS_FFI_STRUCVERSION = 0x00010000;
constexpr DWORD VOS_NT_WINDOWS32 = 0x00040004;
constexpr DWORD VFT_APP = 1;
constexpr DWORD VFT_DLL = 2;

// Size of the file's version block in bytes; 0 when it has none. `handle`
// (may be null) receives 0.
DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle);
DWORD GetFileVersionInfoSizeA(LPCSTR fileName, LPDWORD handle);

// Copies the version block into `data`. FALSE when the file has no version
// data, or with ERROR_INSUFFICIENT_BUFFER (nothing written) when `size` is
// below the block's size.
BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD handle, DWORD size, LPVOID data);
BOOL GetFileVersionInfoA(LPCSTR fileName, DWORD handle, DWORD size, LPVOID data);

// Queries a version block: "\" gives the VS_FIXEDFILEINFO (length in bytes),
// "\VarFileInfo\Translation" the language and code-page word pairs (length
// in bytes), "\StringFileInfo\llllcccc\Name" a string value (length in
// characters, terminator included; W and A forms of the same block give the
// UTF-16 and the UTF-8 text). Names and hexadecimal digits are compared
// without regard to case. The pointer points into the block. FALSE (pointer
// and length untouched) for anything missing or a block that is not one.
BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, UINT* length);
BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length);

inline DWORD GetFileVersionInfoSize(LPCWSTR fileName, LPDWORD handle) {
    return GetFileVersionInfoSizeW(fileName, handle);
}
inline DWORD GetFileVersionInfoSize(LPCSTR fileName, LPDWORD handle) {
    return GetFileVersionInfoSizeA(fileName, handle);
}
inline BOOL GetFileVersionInfo(LPCWSTR fileName, DWORD handle, DWORD size, LPVOID data) {
    return GetFileVersionInfoW(fileName, handle, size, data);
}
inline BOOL GetFileVersionInfo(LPCSTR fileName, DWORD handle, DWORD size, LPVOID data) {
    return GetFileVersionInfoA(fileName, handle, size, data);
}
inline BOOL VerQueryValue(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, UINT* length) {
    return VerQueryValueW(block, subBlock, buffer, length);
}
inline BOOL VerQueryValue(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length) {
    return VerQueryValueA(block, subBlock, buffer, length);
}

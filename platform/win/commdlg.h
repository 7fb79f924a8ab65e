// Common dialogs: the flags of the file dialogs (CFileDialog in afxdlgs.h
// shows them through the seam of winseam_dialogs.h).
// Not here: the dialog functions themselves (GetOpenFileName and the rest).
#pragma once

#include "windef.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

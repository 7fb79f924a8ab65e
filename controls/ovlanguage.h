// The user-interface language of the tool: a language code kept in the
// current user's registry and shared with the rest of the measuring system
// (key "Software\VARN AG Varnwerk\OVRASCOPE 10", string value
// "IcadRovaLanguage"). An empty or missing code means German, any other code
// English. Around it, the loading of language resource modules: named after
// the tool's file with the code as suffix, checked by their version resource
// and loaded as libraries. Nothing can be loaded as a library here, so a
// language module is never found and the language resource handle stays null.
// The module-wide state (the handles and the base name) belongs to the
// user-interface thread.
#pragma once

#include "afx.h"
#include "afxcoll.h"

// The stored code, read anew on every call; "" when the value is missing,
// cannot be read or is not a string value.
CString ReadLanguageCode();
// Stores the code as a string value (the key is created when missing);
// returns 1 whatever the write did.
int WriteLanguageCode(LPCTSTR code);
// True when the stored code has at least 3 characters.
bool HasLanguageCode();
// True when the module's own texts are the German ones: the stored code is empty (any other
// code, even a short one, selects the English texts).
bool UsesGermanTexts();
// Empties both arrays and fills them with the three languages: the prompt
// texts and their codes ("" German, "ENG" English, "FRA" French).
void GetLanguageTable(CStringArray& prompts, CStringArray& codes);

// drive + folder + file name + "_" + code + extension of `path` (an empty
// extension keeps the path's own); "" when the code is empty or a part of the
// path is longer than 259 characters.
CString MakeLanguageDllPath(LPCTSTR path, LPCTSTR code, LPCTSTR extension);
// MakeLanguageDllPath of the base path with the stored code and ".dll".
CString MakeLanguageDllFileName(LPCTSTR basePath);
void SetLanguageDllBaseName(LPCTSTR path);
CString GetLanguageDllBaseName();

// Empties both arrays, then for every file that matches the pattern and has a
// version resource appends the native name of its language and its file name
// (without folder); returns how many. A pattern that matches nothing gives 0.
int EnumerateLanguageDlls(CStringArray& languages, CStringArray& fileNames, LPCTSTR pattern);

// Loads a language module; on failure shows one message box (OK button) with
// the reason and a notice in three languages, and returns 0. On success the
// module becomes the language resource handle and, when `install` is set, the
// current resource handle; 1.
int LoadLanguageDll(LPCTSTR path, bool install);
// Loads the module of the stored code for the base name when there is one
// (the extension record, when given, then gets it as its resource handle;
// 1), else puts back a module loaded earlier as the current resource handle
// (0). Returns 0 on failure too.
int InitLanguageDll(AFX_EXTENSION_MODULE* module, bool install);

// Sets the language resource handle unless `resource` is null; returns it.
HINSTANCE SetLanguageResourceHandle(HINSTANCE resource);
HINSTANCE GetLanguageResourceHandle();

// Resource tables: what a Windows module carries as compiled resources (its
// resource script), a module here declares as C++ tables and registers under
// its module handle at load, unregistering at unload. A module may use the
// address of an object of its own with static storage as its handle;
// GetModuleFileNameW then names its file, which is where its version data
// are found (winver.h).
// LoadString and the lookups below read the tables of exactly one module;
// AfxFindResourceHandle (afx.h) searches the current resource handle's module
// first and then every registered module in the order of registration.
// Pointers returned by the lookups stay valid until the module unregisters
// or registers its tables anew.
// Registration and lookups may run on any thread.
// Not here: named (non-integer) resources, languages per resource (a module
// carries one language of each resource), icons, accelerators and raw data.
#pragma once

#include "windef.h"
#include "winver.h"

#include <optional>
#include <string>
#include <vector>

namespace winres {

struct StringEntry {
    UINT id = 0;
    std::u16string text{};
};

// One control of a dialog template, positions and sizes in dialog units. The
// window class is the Windows class name ("BUTTON", "EDIT", "STATIC",
// "COMBOBOX", "LISTBOX", "SysListView32", "msctls_updown32", ...); the style
// bits choose its variant (check box, default push button, read-only edit...).
// Controls without an id of their own use IDC_STATIC.
constexpr UINT IDC_STATIC = 0xFFFF;
struct DialogControl {
    UINT id = IDC_STATIC;
    std::u16string windowClass{};
    std::u16string text{};
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
    UINT id = 0;
    std::u16string title{};
    std::u16string fontFace{};
    WORD fontPointSize = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::vector<DialogControl> controls{}; // in tab order
};

// A menu item: a command (id and text), a separator (MF_SEPARATOR, no text)
// or a popup (MF_POPUP with its own items). Flags are MF_ values.
struct MenuItem {
    std::u16string text{};
    UINT id = 0;
    UINT flags = 0;
    std::vector<MenuItem> items{};
};

struct MenuTemplate {
    UINT id = 0;
    std::vector<MenuItem> items{};
};

// A cursor: its size, hot spot and, optionally, its AND and XOR masks (one bit
// per pixel, rows from the top, each row padded to 16 bits).
struct CursorResource {
    UINT id = 0;
    WORD width = 0, height = 0;
    WORD hotspotX = 0, hotspotY = 0;
    std::vector<BYTE> andMask{};
    std::vector<BYTE> xorMask{};
};

// A bitmap: size, colour depth, palette (0x00RRGGBB) and pixel rows from the
// top, each padded to 32 bits.
struct BitmapResource {
    UINT id = 0;
    LONG width = 0, height = 0;
    WORD bitsPerPixel = 0;
    std::vector<DWORD> palette{};
    std::vector<BYTE> pixels{};
};

// A toolbar: the size of one button image and the command ids of the buttons
// in order (0 for a separator). Its images are the bitmap of the same id.
struct ToolbarResource {
    UINT id = 0;
    WORD version = 1;
    WORD buttonWidth = 0, buttonHeight = 0;
    std::vector<UINT> commands{};
};

struct VersionString {
    std::u16string name{};
    std::u16string value{};
};
// The strings of one language and code page (language << 16 | code page).
struct VersionStringTable {
    DWORD languageCodePage = 0;
    std::vector<VersionString> strings{};
};
struct VersionTranslation {
    WORD language = 0;
    WORD codePage = 0;
};
struct VersionResource {
    VS_FIXEDFILEINFO fixed{};
    std::vector<VersionTranslation> translations{};
    std::vector<VersionStringTable> stringTables{};
};

// Every member may be left out (designated initialisers read best).
struct ModuleResources {
    std::vector<StringEntry> strings{};
    std::vector<DialogTemplate> dialogs{};
    std::vector<MenuTemplate> menus{};
    std::vector<CursorResource> cursors{};
    std::vector<BitmapResource> bitmaps{};
    std::vector<ToolbarResource> toolbars{};
    std::optional<VersionResource> version{};
};

// Registers (or replaces) the tables of a module; a null handle is ignored.
void RegisterModule(HINSTANCE module, ModuleResources resources);
// Removes a module's tables; unknown handles are ignored.
void UnregisterModule(HINSTANCE module);

// Registers a module's tables for its own lifetime: a module defines one as a
// static object. Its address serves as the module handle unless one is given
// (an object on the stack must be given a handle: no file holds its address).
class ModuleRegistration {
public:
    explicit ModuleRegistration(ModuleResources resources, HINSTANCE module = nullptr);
    ~ModuleRegistration();
    ModuleRegistration(const ModuleRegistration&) = delete;
    ModuleRegistration& operator=(const ModuleRegistration&) = delete;
    HINSTANCE Handle() const { return m_module; }

private:
    HINSTANCE m_module;
};

// Lookups in one module; null when the module or the resource is unknown.
// FindString also gives null for an empty string.
const std::u16string* FindString(HINSTANCE module, UINT id);
const DialogTemplate* FindDialog(HINSTANCE module, UINT id);
const MenuTemplate* FindMenu(HINSTANCE module, UINT id);
const CursorResource* FindCursor(HINSTANCE module, UINT id);
const BitmapResource* FindBitmap(HINSTANCE module, UINT id);
const ToolbarResource* FindToolbar(HINSTANCE module, UINT id);
const VersionResource* FindVersion(HINSTANCE module);

// Whether the module holds a resource of a type (the numeric RT_ values of
// winuser.h). For strings `id` is the string id; for the version resource any
// id matches.
bool HasResource(HINSTANCE module, UINT type, UINT id);

// The module to load a resource from: `first` when it holds the resource,
// else the first registered module that does, else null.
HINSTANCE FindModuleWith(HINSTANCE first, UINT type, UINT id);

} // namespace winres

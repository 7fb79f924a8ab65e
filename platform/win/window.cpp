// The window table, the class registry, creation and destruction, the window
// words and the default window procedure.
#include "gdiimpl.h"
#include "windialog.h"
#include "winqueue.h"
#include "winseam_messages.h"
#include "wintext.h"
#include "winwindow.h"

#include <algorithm>
#include <map>

namespace {

using winimpl::Window;

// The entry owns the class name. The lpszClassName of the stored record stays null, and
// GetClassInfoW fills it in for the caller.
struct ClassEntry {
    std::u16string name;
    WNDCLASSW record{};
};

// Leaked on purpose: windows may outlive the static objects at exit.
struct Tables {
    // Guards the window map, the class list and the handle counter. Code that keeps a Window or
    // ClassEntry pointer must hold it for as long as the pointer is used.
    std::recursive_mutex lock;
    std::map<HWND, std::unique_ptr<Window>> windows;
    std::vector<ClassEntry> classes;
    // Grows by 4 for each window (0x10000, 0x10004, ...) and never goes back, so the handle of a
    // destroyed window finds nothing in the map instead of a newer window.
    uintptr_t nextHandle = 0x10000;
};

Tables& T() {
    // Built on the first call, so other static objects may use the tables whatever their order of
    // construction.
    static Tables* tables = new Tables;
    return *tables;
}

// One slot for each hook, null when unused. Both are called while the window is in the table: the
// create hook before WM_NCCREATE, the destroy hook just before Remove.
winimpl::WindowHook g_createHook = nullptr;
winimpl::WindowHook g_destroyHook = nullptr;

// Call with the table lock held. The result points into the class vector, so it must not be kept
// past the lock or past the next registration.
const ClassEntry* FindClass(std::u16string_view name) {
    for (const ClassEntry& c : T().classes)
        if (winimpl::SameClassName(c.name, name)) return &c;
    return nullptr;
}

std::u16string ClassNameOf(LPCWSTR name) {
    // An empty name matches no class, because RegisterClassW refuses to register one; creation
    // with a null class name therefore ends in ERROR_CANNOT_FIND_WND_CLASS.
    if (!name) return {};
    // A small integer passed in place of a pointer becomes "#" and its decimal digits: 32770 gives
    // "#32770", the name under which the dialog class is registered.
    if (IS_INTRESOURCE(name))
        return u"#" + winimpl::Utf8ToUtf16(std::to_string(reinterpret_cast<ULONG_PTR>(name)));
    return name;
}

// The window and every descendant, parents before children.
void Subtree(HWND window, std::vector<HWND>& out) {
    out.push_back(window);
    std::vector<HWND> children;
    // The child list is copied so that the recursion works on a list of its own and holds no
    // reference into the Window.
    winimpl::With(window, [&](Window& w) { children = w.children; });
    for (HWND child : children)
        Subtree(child, out);
}

// Takes the window out of its parent's child list and deletes the Window; pointers from Lookup to
// it dangle afterwards. Sends no message and leaves children alone, so DestroyWindow calls it for
// the children first. An unknown handle does nothing.
void Remove(HWND window) {
    std::lock_guard<std::recursive_mutex> lock(T().lock);
    auto it = T().windows.find(window);
    if (it == T().windows.end()) return;
    if (Window* parent = winimpl::Lookup(it->second->parent)) {
        auto& c = parent->children;
        c.erase(std::remove(c.begin(), c.end(), window), c.end());
    }
    T().windows.erase(it);
    winimpl::ForgetDrawing(window);
}

// Owned popups go before their owner.
std::vector<HWND> OwnedPopups(HWND owner) {
    // The parent field holds the owner when WS_CHILD is not set. Windows already being destroyed
    // are left out. The handles are returned as a copy because the caller destroys the windows,
    // which changes the map.
    std::vector<HWND> owned;
    std::lock_guard<std::recursive_mutex> lock(T().lock);
    for (auto& [handle, w] : T().windows)
        if (w->parent == owner && !(w->style & WS_CHILD) && !w->destroying) owned.push_back(handle);
    return owned;
}

HWND Create(DWORD exStyle, const std::u16string& className, const std::u16string& name, DWORD style,
            int x, int y, int cx, int cy, HWND parent, HMENU menu, HINSTANCE instance,
            LPVOID param) {
    // Must run before the table lock is taken below; see RegisterBuiltInClasses.
    winimpl::RegisterBuiltInClasses();
    winimpl::EnsureQueue();
    auto w = std::make_unique<Window>();
    // Kept apart from the Window because w is empty once it has been moved into the table.
    HWND handle = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(T().lock);
        // The checks up to the handle come first, so a refused creation uses up no handle and
        // leaves nothing in the table to undo.
        const ClassEntry* c = FindClass(className);
        if (!c) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        if (parent && !winimpl::Lookup(parent)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        if ((style & WS_CHILD) && !parent) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        handle = w->handle = reinterpret_cast<HWND>(T().nextHandle);
        T().nextHandle += 4;
        w->className = c->name;
        // Both start as the procedure of the class. SetWindowLongPtrW later replaces proc alone,
        // so classProc still tells the original.
        w->classProc = w->proc = c->record.lpfnWndProc;
        w->classCursor = c->record.hCursor;
        w->classBackground = c->record.hbrBackground;
        w->style = style;
        w->exStyle = exStyle;
        // For a child window the menu argument carries the control id; other windows get id 0.
        w->id = (style & WS_CHILD) ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(menu)) : 0;
        w->instance = instance;
        w->text = name;
        w->parent = parent;
        auto fix = [](int v) { return v == CW_USEDEFAULT ? 0 : v; };
        // Default positions and sizes become 0 and a negative size counts as 0: x = 10, cx = -5
        // gives left 10, right 10, an empty but not inverted rectangle.
        w->rect = {fix(x), fix(y), fix(x) + std::max(0, fix(cx)), fix(y) + std::max(0, fix(cy))};
        w->thread = GetCurrentThreadId();
        // Only child windows enter the parent's list. A popup keeps its owner in the parent field
        // alone and is found by OwnedPopups.
        if (Window* p = winimpl::Lookup(parent); p && (style & WS_CHILD))
            p->children.push_back(w->handle);
        T().windows.emplace(w->handle, std::move(w));
    }
    // From here on the table lock is released and the window can be looked up, so the hook and the
    // message handlers may call any window function on the new handle.
    if (g_createHook) g_createHook(handle);
    // Holds the arguments as the caller gave them, including CW_USEDEFAULT, not the adjusted
    // rectangle. The size and position go in the order cy, cx, y, x. The structure and its strings
    // last only for this call.
    CREATESTRUCTW cs{
        param,        instance,          menu,   parent, cy, cx, y, x, static_cast<LONG>(style),
        name.c_str(), className.c_str(), exStyle};
    // WM_CREATE is sent only if WM_NCCREATE returned nonzero. After a refusal by either, the
    // window still goes through DestroyWindow and gets its WM_DESTROY and WM_NCDESTROY.
    if (!SendMessageW(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    // A handler may have destroyed the window while still reporting success.
    if (!IsWindow(handle)) return nullptr;
    RECT client{};
    GetClientRect(handle, &client);
    // Gives the window its first size, so layout code in a WM_SIZE handler runs once even if
    // nobody resizes the window.
    SendMessageW(handle, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    if (style & WS_VISIBLE) winimpl::InvalidateWindow(handle, nullptr, true);
    return handle;
}

} // namespace

namespace winimpl {

std::recursive_mutex& TableLock() {
    return T().lock;
}

// Takes no lock itself: the caller holds TableLock, and the pointer is good until the lock is
// released or the window is removed. A null or stale handle gives null.
Window* Lookup(HWND window) {
    auto it = T().windows.find(window);
    return it == T().windows.end() ? nullptr : it->second.get();
}

// A snapshot, so the caller can go through the windows without the lock; a handle in it may be
// dead by the time it is used.
std::vector<HWND> AllWindows() {
    std::lock_guard<std::recursive_mutex> lock(T().lock);
    std::vector<HWND> all;
    for (auto& entry : T().windows)
        all.push_back(entry.first);
    return all;
}

std::vector<HWND> WindowsOfThread(DWORD thread) {
    std::lock_guard<std::recursive_mutex> lock(T().lock);
    std::vector<HWND> all;
    for (auto& [handle, w] : T().windows)
        if (w->thread == thread) all.push_back(handle);
    return all;
}

// Clears away the windows of a thread without sending WM_DESTROY or WM_NCDESTROY. It works on a
// snapshot because Remove changes the map. Parents may go before their children here; Remove
// copes, as the lookup of a missing parent gives null.
void DropWindowsOfThread(DWORD thread) {
    for (HWND window : WindowsOfThread(thread)) {
        KillTimersOf(window);
        ForgetDialog(window);
        if (g_destroyHook) g_destroyHook(window);
        Remove(window);
    }
}

void SetCreateHook(WindowHook hook) {
    g_createHook = hook;
}

void SetDestroyHook(WindowHook hook) {
    g_destroyHook = hook;
}

void NotifyParent(HWND control, UINT code) {
    HWND parent = nullptr;
    UINT id = 0;
    // Parent and id are copied out first and the message is sent after With has returned, since
    // the handler may destroy the control.
    With(control, [&](Window& w) {
        parent = w.parent;
        id = w.id;
    });
    // The id goes into the low word and the code into the high word: id 5 with code 0x300 gives
    // 0x03000005.
    if (parent)
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
                     reinterpret_cast<LPARAM>(control));
}

// DefWindowProcW answers NFR_UNICODE, so a receiver gets the ANSI form only if its own procedure
// asks for it; a null receiver counts as Unicode.
bool WantsAnsi(HWND receiver, HWND sender) {
    return receiver && SendMessageW(receiver, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(sender),
                                    NF_QUERY) == NFR_ANSI;
}

// Create, RegisterClassW and GetClassInfoW call this before they take the table lock. A caller
// that held the lock could deadlock: it would wait for call_once while the thread inside needs the
// lock to add a class.
void RegisterBuiltInClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto add = [](const char16_t* name, WNDPROC proc, UINT cursor, HBRUSH background) {
            WNDCLASSW c{};
            c.lpfnWndProc = proc;
            c.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(cursor));
            c.hbrBackground = background;
            std::lock_guard<std::recursive_mutex> lock(T().lock);
            T().classes.push_back({name, c});
        };
        add(u"#32770", DialogClassProc, 32512, nullptr);
        add(u"Button", ButtonProc, 32512, nullptr);
        add(u"Edit", EditProc, 32513, nullptr);
        add(u"Static", StaticProc, 32512, nullptr);
        add(u"msctls_updown32", UpDownProc, 32512, nullptr);
        add(u"ComboBox", ComboBoxProc, 32512, nullptr);
        add(u"SysListView32", ListViewProc, 32512, nullptr);
        add(u"SysHeader32", HeaderProc, 32512, nullptr);
        add(u"ToolbarWindow32", ToolbarProc, 32512, nullptr);
        add(u"RichEdit20W", RichEditProc, 32513, nullptr);
        add(u"RichEdit20A", RichEditProc, 32513, nullptr);
        // These two have no procedure of their own; the brush makes the default WM_ERASEBKGND fill
        // them. The classes above pass no brush, so the default erases nothing for them.
        add(u"AfxWnd", DefWindowProcW, 32512, GetSysColorBrush(COLOR_WINDOW));
        add(u"AfxFrameOrView", DefWindowProcW, 32512, GetSysColorBrush(COLOR_WINDOW));
    });
}

// Ignores case for A to Z only, so names that differ in the case of an accented letter are
// different classes.
bool SameClassName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Shared handling for control procedures: true means the message was a font message and result
// holds the answer; false leaves result untouched. Only the handle is stored and nothing is
// repainted here.
bool HandleFontMessage(HWND window, UINT message, WPARAM wParam, LRESULT& result) {
    if (message == WM_SETFONT) {
        With(window, [&](Window& w) { w.font = reinterpret_cast<HFONT>(wParam); });
        result = 0;
        return true;
    }
    if (message == WM_GETFONT) {
        HFONT font = nullptr;
        With(window, [&](Window& w) { font = w.font; });
        result = reinterpret_cast<LRESULT>(font);
        return true;
    }
    return false;
}

} // namespace winimpl

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
    winimpl::RegisterBuiltInClasses();
    if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName ||
        !*windowClass->lpszClassName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard<std::recursive_mutex> lock(T().lock);
    // Built-in classes are in the same list, so their names cannot be registered again, in
    // whatever ASCII case.
    if (FindClass(windowClass->lpszClassName)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    T().classes.push_back({windowClass->lpszClassName, *windowClass});
    T().classes.back().record.lpszClassName = nullptr; // the name lives in the entry
    // The number follows from the position in the list: with the 13 built-in classes, the first
    // class registered here gives 0xC000 + 14 = 0xC00E.
    return static_cast<ATOM>(0xC000 + T().classes.size());
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, WNDCLASSW* windowClass) {
    winimpl::RegisterBuiltInClasses();
    std::lock_guard<std::recursive_mutex> lock(T().lock);
    const ClassEntry* c = FindClass(ClassNameOf(className));
    if (!c || !windowClass) return FALSE;
    *windowClass = c->record;
    windowClass->lpszClassName = c->name.c_str();
    return TRUE;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    return Create(exStyle, ClassNameOf(className), windowName ? windowName : u"", style, x, y,
                  width, height, parent, menu, instance, param);
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    // The integer form must be recognised before the conversion, which would read the number as an
    // address. A null name takes this branch too and becomes the empty name.
    const std::u16string cls = IS_INTRESOURCE(className)
                                   ? ClassNameOf(reinterpret_cast<LPCWSTR>(className))
                                   : winimpl::Utf8ToUtf16(className);
    return Create(exStyle, cls, winimpl::Utf8ToUtf16(windowName ? windowName : ""), style, x, y,
                  width, height, parent, menu, instance, param);
}

// Only the creating thread may destroy a window. Owned popups go first, then the whole subtree is
// marked, loses the focus, is told and is removed. The handlers run without the table lock.
BOOL DestroyWindow(HWND window) {
    bool mine = false;
    bool already = false;
    if (!winimpl::With(window, [&](Window& w) {
            mine = w.thread == GetCurrentThreadId();
            already = w.destroying;
        }))
        return FALSE;
    if (!mine) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Ends the recursion when a handler of WM_DESTROY or WM_NCDESTROY calls DestroyWindow again
    // for a window of the same tree.
    if (already) return FALSE;
    for (HWND popup : OwnedPopups(window))
        DestroyWindow(popup);
    std::vector<HWND> tree;
    Subtree(window, tree);
    // The whole tree is marked before the first message goes out, so no handler can start a second
    // destruction of any part of it.
    for (HWND h : tree)
        winimpl::With(h, [](Window& w) { w.destroying = true; });
    HWND& focus = winimpl::ThreadFocus();
    if (std::find(tree.begin(), tree.end(), focus) != tree.end()) {
        HWND old = focus;
        // Cleared before the message, so a WM_KILLFOCUS handler that asks for the focus no longer
        // finds the dying window.
        focus = nullptr;
        SendMessageW(old, WM_KILLFOCUS, 0, 0);
    }
    // Parents hear WM_DESTROY first, while their children still exist. For a frame A with child B
    // and grandchild C the order is A, B, C here and C, B, A in the loop below.
    for (HWND h : tree)
        SendMessageW(h, WM_DESTROY, 0, 0);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        SendMessageW(*it, WM_NCDESTROY, 0, 0);
        winimpl::KillTimersOf(*it);
        winimpl::ForgetDialog(*it);
        if (g_destroyHook) g_destroyHook(*it);
        // Comes last because the steps above work by handle, and the handlers and the hook may
        // still look the window up.
        Remove(*it);
    }
    return TRUE;
}

// Stays true during destruction, up to the moment when Remove takes the entry out.
BOOL IsWindow(HWND window) {
    std::lock_guard<std::recursive_mutex> lock(T().lock);
    return winimpl::Lookup(window) != nullptr;
}

int GetClassNameW(HWND window, LPWSTR name, int size) {
    int n = 0;
    winimpl::With(window, [&](Window& w) { n = winimpl::CopyText(w.className, name, size); });
    return n;
}

int GetClassNameA(HWND window, LPSTR name, int size) {
    int n = 0;
    winimpl::With(window, [&](Window& w) {
        n = winimpl::CopyText(winimpl::Utf16ToUtf8(w.className), name, size);
    });
    return n;
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
    DWORD thread = 0;
    winimpl::With(window, [&](Window& w) { thread = w.thread; });
    // All windows belong to one process, reported as 1; an unknown window gives 0 for both process
    // and thread.
    if (processId) *processId = thread ? 1 : 0;
    return thread;
}

// Returns 0 for an unknown window or index as well as for a stored 0; a bad index also sets the
// last error.
LONG_PTR GetWindowLongPtrW(HWND window, int index) {
    LONG_PTR value = 0;
    winimpl::With(window, [&](Window& w) {
        switch (index) {
        case GWL_STYLE:
            value = static_cast<LONG_PTR>(w.style);
            break;
        case GWL_EXSTYLE:
            value = static_cast<LONG_PTR>(w.exStyle);
            break;
        case GWLP_ID:
            value = static_cast<LONG_PTR>(w.id);
            break;
        case GWLP_WNDPROC:
            value = reinterpret_cast<LONG_PTR>(w.proc);
            break;
        case GWLP_USERDATA:
            value = w.userData;
            break;
        case GWLP_HINSTANCE:
            value = reinterpret_cast<LONG_PTR>(w.instance);
            break;
        case GWLP_HWNDPARENT:
            value = reinterpret_cast<LONG_PTR>(w.parent);
            break;
        // These indexes are byte offsets of 8-byte slots, so offset 16 is dialogWords[2]. Only
        // windows of the dialog class itself have the slots.
        case DWLP_MSGRESULT:
        case DWLP_DLGPROC:
        case DWLP_USER:
            if (winimpl::SameClassName(w.className, u"#32770"))
                value = w.dialogWords[index / 8];
            else
                SetLastError(ERROR_INVALID_INDEX);
            break;
        default:
            SetLastError(ERROR_INVALID_INDEX);
        }
    });
    return value;
}

namespace {

// The window is asked first and told afterwards; it may keep bits in WM_STYLECHANGING.
LONG_PTR SetStyleWord(HWND window, int index, DWORD value) {
    STYLESTRUCT change{};
    // Reads the old word first, which also stops the change for an unknown window before any
    // message is sent.
    if (!winimpl::With(
            window, [&](Window& w) { change.styleOld = index == GWL_STYLE ? w.style : w.exStyle; }))
        return 0;
    change.styleNew = value;
    SendMessageW(window, WM_STYLECHANGING, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&change));
    // Stores styleNew from the structure, not the value passed in, because the WM_STYLECHANGING
    // handler may have altered it. If that handler destroyed the window, there is nothing to store
    // to.
    winimpl::With(window,
                  [&](Window& w) { (index == GWL_STYLE ? w.style : w.exStyle) = change.styleNew; });
    SendMessageW(window, WM_STYLECHANGED, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&change));
    return static_cast<LONG_PTR>(change.styleOld);
}

} // namespace

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
    // Style words go their own way because the window must be sent messages about them. The other
    // words are changed silently below.
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        return SetStyleWord(window, index, static_cast<DWORD>(value));
    LONG_PTR old = 0;
    winimpl::With(window, [&](Window& w) {
        switch (index) {
        case GWLP_ID:
            old = static_cast<LONG_PTR>(w.id);
            w.id = static_cast<UINT>(value);
            break;
        case GWLP_WNDPROC:
            // The old procedure is returned so that the new one can pass messages on to it through
            // CallWindowProcW.
            old = reinterpret_cast<LONG_PTR>(w.proc);
            w.proc = reinterpret_cast<WNDPROC>(value);
            break;
        case GWLP_USERDATA:
            old = w.userData;
            w.userData = value;
            break;
        case DWLP_MSGRESULT:
        case DWLP_DLGPROC:
        case DWLP_USER:
            if (winimpl::SameClassName(w.className, u"#32770")) {
                old = w.dialogWords[index / 8];
                w.dialogWords[index / 8] = value;
            } else {
                SetLastError(ERROR_INVALID_INDEX);
            }
            break;
        // The instance and the parent can be read by GetWindowLongPtrW but not set here; a new
        // parent goes through SetParent, which keeps the child lists right.
        default:
            SetLastError(ERROR_INVALID_INDEX);
        }
    });
    return old;
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Goes through the window procedure, so a control can react to its new text; for other windows
    // DefWindowProcW stores it. A null text becomes empty.
    return static_cast<BOOL>(
        SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")));
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
    // The converted string is a temporary that lives until the call returns, which is long enough
    // because the message is sent, not posted.
    return SetWindowTextW(window, winimpl::Utf8ToUtf16(text ? text : "").c_str());
}

int GetWindowTextLengthW(HWND window) {
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

int GetWindowTextLengthA(HWND window) {
    return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}

int GetWindowTextW(HWND window, LPWSTR text, int size) {
    if (!text || size < 1) return 0;
    // Leaves an empty string in the buffer if no procedure writes to it, for instance when the
    // window does not exist.
    text[0] = 0;
    return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextA(HWND window, LPSTR text, int size) {
    if (!text || size < 1) return 0;
    text[0] = 0;
    return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(text)));
}

// For a window without WS_CHILD this is the owner.
HWND GetParent(HWND window) {
    HWND parent = nullptr;
    winimpl::With(window, [&](Window& w) { parent = w.parent; });
    return parent;
}

// Returns the former parent; null means either that there was none or that the call failed. Sends
// no message and asks for no repaint.
HWND SetParent(HWND window, HWND newParent) {
    HWND old = nullptr;
    std::lock_guard<std::recursive_mutex> lock(T().lock);
    Window* w = winimpl::Lookup(window);
    // Both handles are checked before anything is unlinked, so a failed call changes nothing.
    if (!w || (newParent && !winimpl::Lookup(newParent))) return nullptr;
    old = w->parent;
    if (Window* p = winimpl::Lookup(old)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), window), c.end());
    }
    w->parent = newParent;
    // A child is appended and so becomes the last sibling under its new parent; for a popup only
    // the owner changes.
    if (Window* p = winimpl::Lookup(newParent); p && (w->style & WS_CHILD))
        p->children.push_back(window);
    return old;
}

BOOL IsChild(HWND parent, HWND window) {
    std::lock_guard<std::recursive_mutex> lock(T().lock);
    // Climbs through the parents and stops at the first window without WS_CHILD, so a popup does
    // not count as a child of its owner. For a button in a panel in a frame, the second round
    // finds the frame.
    for (Window* w = winimpl::Lookup(window); w && (w->style & WS_CHILD);
         w = winimpl::Lookup(w->parent))
        if (w->parent == parent) return TRUE;
    return FALSE;
}

HWND GetWindow(HWND window, UINT command) {
    std::lock_guard<std::recursive_mutex> lock(T().lock);
    Window* w = winimpl::Lookup(window);
    if (!w) return nullptr;
    // Siblings stand in the order in which they were added. With children A, B, C this gives A,
    // and GW_HWNDNEXT from C and GW_HWNDPREV from A give null.
    if (command == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (command == GW_OWNER) return (w->style & WS_CHILD) ? nullptr : w->parent;
    Window* p = winimpl::Lookup(w->parent);
    // Sibling commands apply to child windows only; top-level windows have no list to walk here.
    if (!p || !(w->style & WS_CHILD)) return nullptr;
    const auto& c = p->children;
    const auto at = std::find(c.begin(), c.end(), window);
    switch (command) {
    case GW_HWNDFIRST:
        return c.front();
    case GW_HWNDLAST:
        return c.back();
    case GW_HWNDNEXT:
        return (at + 1 < c.end()) ? *(at + 1) : nullptr;
    case GW_HWNDPREV:
        return at > c.begin() ? *(at - 1) : nullptr;
    default:
        return nullptr;
    }
}

HWND GetDlgItem(HWND dialog, int id) {
    std::lock_guard<std::recursive_mutex> lock(T().lock);
    Window* d = winimpl::Lookup(dialog);
    if (!d) return nullptr;
    // Searches direct children only, and the first one wins if an id occurs twice. The cast lets
    // an id of -1 match, as ids are stored unsigned.
    for (HWND child : d->children)
        if (Window* c = winimpl::Lookup(child); c && c->id == static_cast<UINT>(id)) return child;
    return nullptr;
}

int GetDlgCtrlID(HWND window) {
    int id = 0;
    winimpl::With(window, [&](Window& w) { id = static_cast<int>(w.id); });
    return id;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(window, message, wParam, lParam) : 0;
}

namespace {

LRESULT CtlColor(UINT message, WPARAM wParam) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    const bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    // Edit and list controls get the window colour, the others the dialog face. The text
    // background and the returned brush use the same colour, so text does not stand out in boxes.
    const int background = window ? COLOR_WINDOW : COLOR_3DFACE;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

LRESULT SetCursorDefault(HWND window, WPARAM wParam, LPARAM lParam) {
    HWND parent = nullptr;
    HCURSOR cursor = nullptr;
    bool child = false;
    winimpl::With(window, [&](Window& w) {
        parent = w.parent;
        cursor = w.classCursor;
        child = (w.style & WS_CHILD) != 0;
    });
    // The parent is asked first and may settle the cursor by returning TRUE. A parent that ends up
    // here asks its own parent in turn, so the outermost window has the first word.
    if (child && parent && SendMessageW(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    if (LOWORD(static_cast<DWORD_PTR>(lParam)) == HTCLIENT && cursor) {
        SetCursor(cursor);
        return TRUE;
    }
    return FALSE;
}

} // namespace

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    switch (message) {
    // Create takes 0 as a refusal, so a window procedure must return nonzero here or pass the
    // message on.
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT:
        winimpl::With(
            window, [&](Window& w) { w.text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u""; });
        winimpl::InvalidateWindow(window, nullptr, true);
        return TRUE;
    case WM_GETTEXT:
        winimpl::With(window, [&](Window& w) {
            result = winimpl::CopyText(w.text, reinterpret_cast<LPWSTR>(lParam),
                                       static_cast<int>(wParam));
        });
        return result;
    case WM_GETTEXTLENGTH:
        winimpl::With(window, [&](Window& w) { result = static_cast<LRESULT>(w.text.size()); });
        return result;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits are used by the system and are masked off, so 0xF062 still counts as
        // SC_CLOSE (0xF060). Going through WM_CLOSE lets the window refuse.
        if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_SETCURSOR:
        return SetCursorDefault(window, wParam, lParam);
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_NOTIFYFORMAT:
        return lParam == NF_QUERY ? NFR_UNICODE : 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return CtlColor(message, wParam);
    case WM_ERASEBKGND: {
        HBRUSH brush = nullptr;
        winimpl::With(window, [&](Window& w) { brush = w.classBackground; });
        // Returning 0 tells the caller that the background has not been erased.
        if (!brush) return 0;
        RECT client{};
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        // Draws nothing, but the pair marks the area as painted; without it WM_PAINT would keep
        // coming.
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_SETREDRAW:
        winimpl::With(window, [&](Window& w) { w.redraw = wParam != 0; });
        return 0;
    default:
        // Also the answer to WM_CREATE, where anything but -1 lets the creation go on.
        return 0;
    }
}

namespace winseam {

// Counts windows in the middle of destruction too, until Remove has run for them.
int LiveWindows() {
    std::lock_guard<std::recursive_mutex> lock(T().lock);
    return static_cast<int>(T().windows.size());
}

} // namespace winseam

// Menus behind handles, made empty or from the menu tables, their items and
// states, and TrackPopupMenu answered through the seam (winseam_menus.h).
#include "windows.h"
#include "winmenus.h"
#include "winres.h"
#include "wintext.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace {

// For a popup the flags hold MF_POPUP and id stays 0, as AppendMenuW puts its argument into one
// field or the other.
struct Item {
    std::u16string text;
    UINT id = 0;
    UINT flags = 0;        // MF_ bits as given, MF_POPUP for a popup
    HMENU popup = nullptr; // owned
};

struct Menu {
    std::vector<Item> items;
};

// The mutex is recursive because the script runs with it held and may call back into functions
// that lock it again, such as ContextMenuScript::Answer.
struct Menus {
    std::recursive_mutex m;
    std::map<HMENU, Menu> menus;
    uintptr_t next = 0x30000;
    std::deque<UINT> answers; // the UI driver's
    std::function<bool(winseam::MenuRecord&)> script;
    std::vector<winseam::MenuRecord> shown;
};

// Allocated once and never deleted, so the table can still be used while other static objects are
// being destroyed.
Menus& M() {
    static Menus* menus = new Menus;
    return *menus;
}

winimpl::MenuDestroyHook g_destroyHook = nullptr;

// Caller holds the lock. The pointer stays good while other menus are added or erased, since map
// nodes do not move, but not past the erasing of this menu.
Menu* Find(HMENU menu) {
    auto it = M().menus.find(menu);
    return it == M().menus.end() ? nullptr : &it->second;
}

// Handles count up by 4 from 0x30000 and are not given out again, so a stale handle does not come
// to name a newer menu.
HMENU NewMenu() {
    std::lock_guard<std::recursive_mutex> lock(M().m);
    HMENU handle = reinterpret_cast<HMENU>(M().next);
    M().next += 4;
    M().menus.emplace(handle, Menu{});
    return handle;
}

// The item named by command (searched through the popups, depth first) or by
// position; null when there is none. Caller holds the lock.
Item* FindItem(HMENU menu, UINT item, UINT flags) {
    Menu* m = Find(menu);
    if (!m) return nullptr;
    // A position counts in this menu alone and does not descend into popups. The result points
    // into the items vector, so an append to that menu may invalidate it.
    if (flags & MF_BYPOSITION) return item < m->items.size() ? &m->items[item] : nullptr;
    for (Item& i : m->items) {
        // A popup entry itself never matches a command, just the items below it; separators are
        // passed over too, so a search for 0 does not stop at one.
        if (i.popup) {
            if (Item* inner = FindItem(i.popup, item, flags)) return inner;
        } else if (!(i.flags & MF_SEPARATOR) && i.id == item) {
            return &i;
        }
    }
    return nullptr;
}

// Declared ahead because Append and FromTemplate call each other, once for each level of nesting.
void Append(HMENU menu, const winres::MenuItem& item);

HMENU FromTemplate(const std::vector<winres::MenuItem>& items) {
    HMENU menu = NewMenu();
    for (const winres::MenuItem& item : items)
        Append(menu, item);
    return menu;
}

void Append(HMENU menu, const winres::MenuItem& item) {
    if (item.flags & MF_POPUP) {
        // The popup has to be built first, as its handle goes to AppendMenuW in the place of a
        // command id.
        HMENU popup = FromTemplate(item.items);
        AppendMenuW(menu, item.flags, reinterpret_cast<UINT_PTR>(popup), item.text.c_str());
    } else {
        AppendMenuW(menu, item.flags, item.id, item.text.c_str());
    }
}

// The state bits that an item's change replaces, and the state before.
UINT ChangeState(HMENU menu, UINT item, UINT flags, UINT bits) {
    std::lock_guard<std::recursive_mutex> lock(M().m);
    // The same flags say how to find the item (MF_BYPOSITION) and which state it gets.
    Item* i = FindItem(menu, item, flags);
    if (!i) return static_cast<UINT>(-1);
    const UINT old = i->flags & bits;
    // Bits outside the mask are kept: greying a checked item leaves it checked. A state missing
    // from flags is cleared, which is how MF_ENABLED, being 0, enables an item.
    i->flags = (i->flags & ~bits) | (flags & bits);
    return old;
}

// Copies the whole tree by value, so later changes to the menu do not reach a record already
// taken. Caller holds the lock, as Find needs it.
std::vector<winseam::MenuItemRecord> RecordOf(HMENU menu) {
    std::vector<winseam::MenuItemRecord> records;
    const Menu* m = Find(menu);
    if (!m) return records;
    for (const Item& i : m->items) {
        winseam::MenuItemRecord r;
        r.text = winimpl::Utf16ToUtf8(i.text);
        r.id = i.popup ? 0 : i.id;
        r.separator = (i.flags & MF_SEPARATOR) != 0;
        // Greyed and disabled are one state here; either keeps the command from being chosen.
        r.greyed = (i.flags & (MF_GRAYED | MF_DISABLED)) != 0;
        r.checked = (i.flags & MF_CHECKED) != 0;
        if (i.popup) r.items = RecordOf(i.popup);
        records.push_back(std::move(r));
    }
    return records;
}

// Whether the menu holds an enabled command of that id.
bool Choosable(const std::vector<winseam::MenuItemRecord>& items, UINT id) {
    for (const winseam::MenuItemRecord& i : items) {
        if (!i.items.empty() && Choosable(i.items, id)) return true;
        if (!i.separator && i.items.empty() && i.id == id && !i.greyed) return true;
    }
    return false;
}

// The answer of the script, else of the driver's queue, else none.
UINT Answer(winseam::MenuRecord& record) {
    std::unique_lock<std::recursive_mutex> lock(M().m);
    // A script that returns false passes the question on to the queue; one that returns true
    // settles it, even with a choice of 0.
    if (M().script && M().script(record)) return record.chosen;
    if (!M().answers.empty()) {
        const UINT answer = M().answers.front();
        M().answers.pop_front();
        return answer;
    }
    // The debugger output is written without the lock.
    lock.unlock();
    std::string line = "TrackPopupMenu:";
    for (const winseam::MenuItemRecord& i : record.items)
        line += " \"" + i.text + "\"";
    OutputDebugStringA((line + " -> cancel\n").c_str());
    return 0;
}

} // namespace

namespace winimpl {

void SetMenuDestroyHook(MenuDestroyHook hook) {
    g_destroyHook = hook;
}

// Answers are used up in order, one for each menu that asks the queue, and wait there until then.
void QueueMenuAnswer(UINT command) {
    std::lock_guard<std::recursive_mutex> lock(M().m);
    M().answers.push_back(command);
}

std::vector<winseam::MenuRecord> TakeShownMenus() {
    std::lock_guard<std::recursive_mutex> lock(M().m);
    std::vector<winseam::MenuRecord> shown;
    // The swap empties the list, so each menu is handed out once.
    shown.swap(M().shown);
    return shown;
}

} // namespace winimpl

HMENU CreateMenu() {
    return NewMenu();
}

HMENU CreatePopupMenu() {
    return NewMenu();
}

// Menus are found by integer id alone; a name given as a string fails like an unknown id. Each
// success builds a new tree of menus, which the caller has to destroy.
HMENU LoadMenuW(HINSTANCE module, LPCWSTR name) {
    const winres::MenuTemplate* t =
        IS_INTRESOURCE(name)
            ? winres::FindMenu(module, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)))
            : nullptr;
    if (!t) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return FromTemplate(t->items);
}

HMENU LoadMenuA(HINSTANCE module, LPCSTR name) {
    // The cast is harmless to an integer id, and LoadMenuW does not read a string through the
    // pointer.
    return LoadMenuW(module, reinterpret_cast<LPCWSTR>(name));
}

// Destroys the menu and then, by recursion, the popups it owns. The handles are gathered first
// because erasing the menu frees its items.
BOOL DestroyMenu(HMENU menu) {
    std::vector<HMENU> popups;
    {
        std::lock_guard<std::recursive_mutex> lock(M().m);
        Menu* m = Find(menu);
        if (!m) return FALSE;
        for (const Item& i : m->items)
            if (i.popup) popups.push_back(i.popup);
        M().menus.erase(menu);
    }
    // The hook runs after this function's lock is released, when the handle is already invalid. It
    // is called once for each menu, popups included.
    if (g_destroyHook) g_destroyHook(menu);
    for (HMENU popup : popups)
        DestroyMenu(popup);
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    std::lock_guard<std::recursive_mutex> lock(M().m);
    return Find(menu) != nullptr;
}

HMENU GetSubMenu(HMENU menu, int position) {
    std::lock_guard<std::recursive_mutex> lock(M().m);
    // A negative position would turn into a huge unsigned one, so it is refused before the cast.
    const Item* i =
        position < 0 ? nullptr : FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
    return i ? i->popup : nullptr;
}

int GetMenuItemCount(HMENU menu) {
    std::lock_guard<std::recursive_mutex> lock(M().m);
    const Menu* m = Find(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    std::lock_guard<std::recursive_mutex> lock(M().m);
    const Item* i =
        position < 0 ? nullptr : FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
    // A popup has no command and gives -1 like a missing item, while a separator gives 0.
    if (!i || i->popup) return static_cast<UINT>(-1);
    return (i->flags & MF_SEPARATOR) ? 0 : i->id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    std::lock_guard<std::recursive_mutex> lock(M().m);
    const Item* i = FindItem(menu, item, flags);
    if (!i) return static_cast<UINT>(-1);
    const UINT state = i->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP);
    if (!i->popup) return state;
    const Menu* popup = Find(i->popup);
    // A popup carries its number of items above the low byte: with 3 items the result includes
    // 0x300. A popup that was destroyed on its own counts as 0.
    return state | (static_cast<UINT>(popup ? popup->items.size() : 0) << 8);
}

namespace {

// Copies the text out under the lock, so the callers can convert it afterwards without holding it.
bool ItemText(HMENU menu, UINT item, UINT flags, std::u16string& text) {
    std::lock_guard<std::recursive_mutex> lock(M().m);
    const Item* i = FindItem(menu, item, flags);
    if (i) text = i->text;
    return i != nullptr;
}

} // namespace

int GetMenuStringW(HMENU menu, UINT item, LPWSTR text, int size, UINT flags) {
    std::u16string s;
    if (!ItemText(menu, item, flags, s)) return 0;
    // A null buffer asks for the length, without the terminator.
    return text ? winimpl::CopyText(s, text, size) : static_cast<int>(s.size());
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int size, UINT flags) {
    std::u16string s;
    if (!ItemText(menu, item, flags, s)) return 0;
    const std::string utf8 = winimpl::Utf16ToUtf8(s);
    return text ? winimpl::CopyText(utf8, text, size) : static_cast<int>(utf8.size());
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR text) {
    std::lock_guard<std::recursive_mutex> lock(M().m);
    Menu* m = Find(menu);
    if (!m) return FALSE;
    Item item;
    // MF_BYPOSITION tells how to look an item up and is no state of the item, so it is not stored.
    item.flags = flags & ~MF_BYPOSITION;
    // With MF_POPUP the id is a menu handle, and from here on DestroyMenu of this menu destroys
    // that popup too.
    if (flags & MF_POPUP)
        item.popup = reinterpret_cast<HMENU>(id);
    else
        item.id = static_cast<UINT>(id);
    if (!(flags & MF_SEPARATOR) && text) item.text = text;
    m->items.push_back(std::move(item));
    return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
    const std::u16string wide = winimpl::Utf8ToUtf16(text ? text : "");
    // Null text stays null instead of becoming an empty string, so AppendMenuW sees what the
    // caller gave.
    return AppendMenuW(menu, flags, id, text ? wide.c_str() : nullptr);
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    return ChangeState(menu, item, flags, MF_GRAYED | MF_DISABLED);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    return ChangeState(menu, item, flags, MF_CHECKED);
}

// Takes a record of the menu, gets an answer for it, checks that answer against the record and
// then returns or posts the command. Nothing is drawn and the call does not wait for a user.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, LPCRECT) {
    winseam::MenuRecord record;
    {
        std::lock_guard<std::recursive_mutex> lock(M().m);
        if (!Find(menu) || !IsWindow(owner)) return FALSE;
        record.items = RecordOf(menu);
    }
    record.flags = flags;
    record.point = {x, y};
    record.owner = owner;
    // Asked without this function's lock. The answer is checked against the items as they were
    // when the menu was opened.
    const UINT answer = Answer(record);
    // 0 stands for a cancelled menu, and an answer naming a greyed or absent command becomes 0 as
    // well.
    record.chosen = Choosable(record.items, answer) ? answer : 0;
    if (answer && !record.chosen) {
        const std::string line =
            "TrackPopupMenu: command " + std::to_string(answer) + " cannot be chosen -> cancel\n";
        OutputDebugStringA(line.c_str());
    }
    {
        std::lock_guard<std::recursive_mutex> lock(M().m);
        // Cancelled menus are recorded too.
        M().shown.push_back(record);
    }
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(record.chosen);
    // The command is posted, not sent, so the owner handles it after this call has returned.
    // MAKEWPARAM keeps the low 16 bits of the id.
    if (record.chosen && !(flags & TPM_NONOTIFY))
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(record.chosen), 0), 0);
    return TRUE;
}

namespace winseam {

// Popups count as menus of their own.
int LiveMenus() {
    std::lock_guard<std::recursive_mutex> lock(M().m);
    return static_cast<int>(M().menus.size());
}

// The script answers under the menus' lock; it records into its own members.
ContextMenuScript::ContextMenuScript() {
    std::lock_guard<std::recursive_mutex> lock(M().m);
    M().script = [this](MenuRecord& record) {
        UINT answer = 0;
        // The script's own answers go first, then those queued for the driver. Returning true in
        // the end keeps Answer from taking a second one from the queue.
        if (m_next < m_answers.size()) {
            answer = m_answers[m_next++];
        } else if (!M().answers.empty()) {
            answer = M().answers.front();
            M().answers.pop_front();
        }
        // The choice is checked here as well so that the copy in m_menus shows the outcome, not
        // the raw answer.
        record.chosen = Choosable(record.items, answer) ? answer : 0;
        m_menus.push_back(record);
        return true;
    };
}

ContextMenuScript::~ContextMenuScript() {
    std::lock_guard<std::recursive_mutex> lock(M().m);
    // The stored function holds a pointer to this object and must not outlive it.
    M().script = nullptr;
}

void ContextMenuScript::Answer(UINT command) {
    std::lock_guard<std::recursive_mutex> lock(M().m);
    m_answers.push_back(command);
}

} // namespace winseam

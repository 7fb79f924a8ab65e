// CMenu: the objects that own menus, and the wrappers FromHandle hands out,
// which go with their menu.
#include "afxwin.h"
#include "winmenus.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

struct MenuObjects {
    std::mutex m;
    std::map<HMENU, CMenu*> owners;
    std::map<HMENU, std::unique_ptr<CMenu>> temporaries;
};

MenuObjects& Objects() {
    static MenuObjects* objects = new MenuObjects;
    return *objects;
}

void Destroyed(HMENU menu) {
    std::unique_ptr<CMenu> temp;
    {
        std::lock_guard<std::mutex> lock(Objects().m);
        auto owner = Objects().owners.find(menu);
        if (owner != Objects().owners.end()) {
            owner->second->m_hMenu = nullptr;
            Objects().owners.erase(owner);
        }
        auto it = Objects().temporaries.find(menu);
        if (it != Objects().temporaries.end()) {
            temp = std::move(it->second);
            Objects().temporaries.erase(it);
        }
    }
    if (temp) temp->m_hMenu = nullptr;
}

const bool g_hookInstalled = [] {
    winimpl::SetMenuDestroyHook(&Destroyed);
    return true;
}();

} // namespace

CMenu::~CMenu() {
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU menu) {
    if (!menu || !::IsMenu(menu)) return nullptr;
    std::lock_guard<std::mutex> lock(Objects().m);
    if (auto owner = Objects().owners.find(menu); owner != Objects().owners.end())
        return owner->second;
    std::unique_ptr<CMenu>& temp = Objects().temporaries[menu];
    if (!temp) {
        temp = std::make_unique<CMenu>();
        temp->m_hMenu = menu;
    }
    return temp.get();
}

BOOL CMenu::Attach(HMENU menu) {
    if (m_hMenu || !menu) return FALSE;
    std::lock_guard<std::mutex> lock(Objects().m);
    if (!Objects().owners.emplace(menu, this).second) return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    std::lock_guard<std::mutex> lock(Objects().m);
    if (auto owner = Objects().owners.find(menu);
        owner != Objects().owners.end() && owner->second == this)
        Objects().owners.erase(owner);
    return menu;
}

// The hook lets every wrapper of the menu go (and deletes a temporary one,
// which may be this object: nothing of it is touched afterwards).
BOOL CMenu::DestroyMenu() {
    HMENU menu = m_hMenu;
    if (!menu) return FALSE;
    m_hMenu = nullptr;
    return ::DestroyMenu(menu);
}

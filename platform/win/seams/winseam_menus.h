// Menus as tests see them: how many are alive, and the context menus shown by
// TrackPopupMenu, each recorded with its items and answered at once from a
// script, then from the UI driver's queue (windriver.h), else cancelled (its
// record goes to the debugger output then). A script installs itself for its
// lifetime and puts the default back when it ends; scripts do not nest.
// Texts are UTF-8.
#pragma once

#include "windef.h"

#include <string>
#include <vector>

namespace winseam {

// Menus made and not yet destroyed (popups inside a menu count one each).
int LiveMenus();

// One item as shown: a command (its id and text), a separator or a popup (its
// own items), with its state.
struct MenuItemRecord {
    std::string text;
    UINT id = 0;
    bool separator = false;
    bool greyed = false; // MF_GRAYED or MF_DISABLED
    bool checked = false;
    std::vector<MenuItemRecord> items; // a popup's
};

// A context menu as shown: its items, the TPM_ flags, the screen point and
// the owner, and the command chosen (0 for none: cancelled, or an answer that
// named a greyed or missing command).
struct MenuRecord {
    std::vector<MenuItemRecord> items;
    UINT flags = 0;
    POINT point{};
    HWND owner = nullptr;
    UINT chosen = 0;
};

// Records every context menu in order and answers them from its answers, then
// from the UI driver's queue, then with a cancel.
class ContextMenuScript {
public:
    ContextMenuScript();
    ~ContextMenuScript();
    ContextMenuScript(const ContextMenuScript&) = delete;
    ContextMenuScript& operator=(const ContextMenuScript&) = delete;
    // The command the next menu answers with; 0 cancels it.
    void Answer(UINT command);
    const std::vector<MenuRecord>& Menus() const { return m_menus; }

private:
    std::vector<UINT> m_answers;
    size_t m_next = 0;
    std::vector<MenuRecord> m_menus;
};

} // namespace winseam

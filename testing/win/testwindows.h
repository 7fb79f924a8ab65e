// Test helper for the window layer: a module whose resource tables hold the
// test's dialogs and cursors (registered for the object's lifetime), and a
// thread-safe log of the notifications a test window receives.
#pragma once

#include "windows.h"
#include "winres.h"

#include <mutex>
#include <string>
#include <vector>

class TestResources {
public:
    explicit TestResources(std::vector<winres::DialogTemplate> dialogs,
                           std::vector<winres::CursorResource> cursors = {})
        : m_registration(Tables(std::move(dialogs), std::move(cursors)), Anchor()) {}
    HINSTANCE Handle() const { return m_registration.Handle(); }

private:
    static HINSTANCE Anchor() {
        static const char anchor = 0;
        return reinterpret_cast<HINSTANCE>(const_cast<char*>(&anchor));
    }
    static winres::ModuleResources Tables(std::vector<winres::DialogTemplate> dialogs,
                                          std::vector<winres::CursorResource> cursors) {
        winres::ModuleResources r;
        r.dialogs = std::move(dialogs);
        r.cursors = std::move(cursors);
        return r;
    }
    winres::ModuleRegistration m_registration;
};

// What arrived, one line each, in order.
class NotificationLog {
public:
    void Add(const std::string& line) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(line);
    }
    // The lines so far, forgotten.
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> lines;
        lines.swap(m_lines);
        return lines;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// The name of a WM_COMMAND notification code of edits and buttons.
inline std::string CommandName(UINT code) {
    switch (code) {
    case 0:
        return "BN_CLICKED";
    case 0x100:
        return "EN_SETFOCUS";
    case 0x200:
        return "EN_KILLFOCUS";
    case 0x300:
        return "EN_CHANGE";
    case 0x400:
        return "EN_UPDATE";
    case 0x501:
        return "EN_MAXTEXT";
    default:
        return std::to_string(code);
    }
}

// Test helper: a resolver that does not answer until the test lets it, as a resolver waiting
// on a name server does. Installed in place of the system's for the object's lifetime (the
// resolver seam of winseam_sockets.h); every name it is asked for resolves to `addresses`
// once released (none: the host is unknown). Every lookup must have ended before the object
// goes.
#pragma once

#include "winseam_sockets.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

class HeldResolver {
public:
    explicit HeldResolver(std::vector<std::string> addresses)
        : m_addresses(std::move(addresses)), m_script([this](const std::string&) {
              std::unique_lock<std::mutex> lock(m_mutex);
              m_asked = true;
              m_changed.notify_all();
              m_changed.wait(lock, [this] { return m_released; });
              return m_addresses;
          }) {}
    // Lets every waiting lookup and every later one answer.
    ~HeldResolver() { Release(); }
    HeldResolver(const HeldResolver&) = delete;
    HeldResolver& operator=(const HeldResolver&) = delete;

    // Waits until a lookup has begun.
    void WaitUntilAsked() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_asked; });
    }
    void Release() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_asked = false;
    bool m_released = false;
    std::vector<std::string> m_addresses;
    winseam::ResolverScript m_script;
};

// Test helper: the debug trace's lines as they come from any thread (a module's worker thread
// too), with a wait for a number of them; installed for the object's lifetime.
#pragma once

#include "winseam_debug.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

class SharedTrace {
public:
    SharedTrace() {
        winseam::SetDebugSink([this](const char* text) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(text);
            m_changed.notify_all();
        });
    }
    ~SharedTrace() { winseam::SetDebugSink(nullptr); }
    SharedTrace(const SharedTrace&) = delete;
    SharedTrace& operator=(const SharedTrace&) = delete;
    // The lines once there are `count` of them, or after `timeoutMs`.
    std::vector<std::string> Lines(size_t count = 0, int timeoutMs = 0) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return m_lines.size() >= count; });
        return m_lines;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_lines;
};

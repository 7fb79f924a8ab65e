// Test helper: the messages passed to the debug trace while the object lives, one string per
// trace call, in order, so tests can compare them with a table of lines.
#pragma once

#include "winseam_debug.h"

#include <string>
#include <vector>

class TraceLines {
public:
    TraceLines() {
        winseam::SetDebugSink([this](const char* text) { m_lines.push_back(text); });
    }
    ~TraceLines() { winseam::SetDebugSink(nullptr); }
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
};

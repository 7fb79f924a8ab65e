/*
 * Routes debug text to one replaceable sink, by default stderr when OV_TRACE is set; a capture
 * object installs itself as the sink for its lifetime.
 */
#include "windows.h"
#include "winseam_debug.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex g_sinkMutex;
winseam::DebugSink g_sink;

void DefaultSink(const char* text) {
    static const bool enabled = std::getenv("OV_TRACE") != nullptr;
    if (enabled) std::fputs(text, stderr);
}

} // namespace

void OutputDebugStringA(LPCSTR text) {
    if (!text) return;
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    // Runs under the mutex, so a sink must not output debug text itself.
    if (g_sink)
        g_sink(text);
    else
        DefaultSink(text);
}

namespace winseam {

void SetDebugSink(DebugSink sink) {
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    g_sink = std::move(sink);
}

DebugCapture::DebugCapture() {
    SetDebugSink([this](const char* text) {
        m_text += text;
        ++m_calls;
    });
}

DebugCapture::~DebugCapture() {
    SetDebugSink(nullptr);
}

} // namespace winseam

// The debugger output as tests see it: every text passed to OutputDebugStringA
// goes to the sink installed here; without one it goes to standard error when
// OV_TRACE is set and nowhere otherwise. The real code path runs either way.
// A capture installs its sink for its lifetime and puts the default back when
// it ends; captures do not nest.
#pragma once

#include <functional>
#include <string>

namespace winseam {

// Receives every text passed to OutputDebugStringA while installed. Passing an
// empty function restores the default sink.
using DebugSink = std::function<void(const char*)>;
void SetDebugSink(DebugSink sink);

// Installs a capturing sink for the lifetime of the object and collects the
// texts in order.
class DebugCapture {
public:
    DebugCapture();
    ~DebugCapture();
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;
    const std::string& Text() const { return m_text; }
    int Calls() const { return m_calls; }
    void Clear() {
        m_text.clear();
        m_calls = 0;
    }

private:
    std::string m_text;
    int m_calls = 0;
};

} // namespace winseam

/*
 * Creates the host's frame, its view and a command-line window, and turns characters that reach
 * that window into queued input. The frame and view count certain messages before passing them on
 * to MFC. SendToCommandLine first dispatches the key messages pending for the command line, then
 * queues its own text, which keeps the two kinds of input in order.
 */
#include "hostwindows.h"

#include "commandline.h"

#include <memory>

namespace hostcore {
namespace {

constexpr UINT ViewId = 0xE900; // the frame's first pane
HostWindowCounts g_counts;

class HostFrame : public CFrameWnd {
protected:
    afx_msg void OnSetFocus(CWnd* previous) {
        ++g_counts.frameFocus;
        CFrameWnd::OnSetFocus(previous);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HostFrame, CFrameWnd)
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

class HostView : public CView {
public:
    void OnDraw(CDC*) override {}

protected:
    afx_msg void OnMouseMove(UINT flags, CPoint point) {
        ++g_counts.viewMouseMoves;
        CView::OnMouseMove(flags, point);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HostView, CView)
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

// Characters posted to the command line become its input.
class HostCommandLine : public CWnd {
protected:
    afx_msg void OnChar(UINT ch, UINT, UINT) {
        if (ch == 27) {
            // ESC also discards a line that was begun but not ended.
            m_typed.clear();
            QueueEscape();
        } else if (ch == '\r' || ch == '\n') {
            // The added line end makes QueueText queue an answer even when nothing was typed.
            QueueText(m_typed + u"\n");
            m_typed.clear();
        } else if (ch >= 0x20) {
            m_typed += static_cast<char16_t>(ch);
        }
    }
    DECLARE_MESSAGE_MAP()

private:
    // Characters wait here until a line end arrives, so text sent in between is served before
    // them.
    std::u16string m_typed;
};

BEGIN_MESSAGE_MAP(HostCommandLine, CWnd)
ON_WM_CHAR()
END_MESSAGE_MAP()

struct HostWindows {
    // Set if no application object existed when the windows were created; otherwise it stays empty
    // and the existing one is used.
    std::unique_ptr<CWinApp> app;
    HostFrame* frame = nullptr; // frames and views delete themselves
    HostView* view = nullptr;
    HostCommandLine commandLine;
};

HostWindows& Windows() {
    static HostWindows windows;
    return windows;
}

} // namespace

void CreateHostWindows() {
    HostWindows& w = Windows();
    // A second call while the windows exist changes nothing.
    if (w.frame) return;
    if (!AfxGetApp()) w.app = std::make_unique<CWinApp>();
    w.frame = new HostFrame;
    // The frame comes first because the view and the command line are created as its children.
    w.frame->Create(nullptr, u"cadsim");
    w.view = new HostView;
    w.view->Create(w.frame, ViewId, RECT{0, 0, 800, 560});
    w.frame->SetActiveView(w.view);
    w.commandLine.CreateExW(0, u"AfxWnd", u"Command line", WS_CHILD | WS_VISIBLE, 0, 560, 800, 40,
                            w.frame->GetSafeHwnd(), nullptr);
    if (CWinApp* app = AfxGetApp()) app->m_pMainWnd = w.frame;
}

void DestroyHostWindows() {
    HostWindows& w = Windows();
    if (!w.frame) return;
    // Cleared only if it still points to this frame, so a main window set by someone else is kept.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == w.frame) app->m_pMainWnd = nullptr;
    w.commandLine.DestroyWindow();
    w.frame->DestroyWindow(); // deletes the frame and its view
    // The objects are already deleted here. The null frame also lets CreateHostWindows build a new
    // set.
    w.frame = nullptr;
    w.view = nullptr;
    w.app.reset();
}

HostWindowCounts GetHostWindowCounts() {
    return g_counts;
}

void ResetHostWindowCounts() {
    g_counts = HostWindowCounts();
}

void SendToCommandLine(const std::u16string& text) {
    if (CWnd* line = CommandLineWindow()) {
        MSG msg{};
        // Takes key messages of this one window; mouse, paint and other windows' messages stay in
        // the queue for the normal pump.
        while (PeekMessageW(&msg, line->GetSafeHwnd(), WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
            // A key-down message posts its WM_CHAR here, which a later turn of the loop picks up.
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    QueueText(text);
}

CFrameWnd* MainFrame() {
    return Windows().frame;
}

CView* DrawingView() {
    return Windows().view;
}

CWnd* CommandLineWindow() {
    CWnd& line = Windows().commandLine;
    // The object exists for the whole run, so its handle decides whether there is a window to
    // return.
    return line.GetSafeHwnd() ? &line : nullptr;
}

} // namespace hostcore

// Threads, the application object, the wait cursor, frames and views, and the
// edit control's selection.
#include "afximpl.h"
#include "winwindow.h"

#include <atomic>

namespace {

// The first CWinApp constructed and not yet destroyed; null without one. It is atomic because any
// thread may ask for it through AfxGetApp.
std::atomic<CWinApp*> g_app{nullptr};

DWORD WINAPI ThreadEntry(LPVOID parameter) {
    auto* thread = static_cast<CWinThread*>(parameter);
    // Set before the procedure runs, so that AfxGetThread already works inside it.
    afximpl::State().thread = thread;
    const UINT result =
        thread->m_pfnThreadProc ? thread->m_pfnThreadProc(thread->m_pThreadParams) : 0;
    afximpl::State().thread = nullptr;
    // The flag is read only after the procedure has returned, so it can be cleared until then.
    // With the flag set the object must come from new, and its destructor closes the thread
    // handle.
    if (thread->m_bAutoDelete) delete thread;
    return result;
}

} // namespace

CWinThread::~CWinThread() {
    if (m_hThread) ::CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD flags, UINT stackSize, LPSECURITY_ATTRIBUTES security) {
    // An object starts at most one thread, as the handle is kept until the destructor.
    if (m_hThread) return FALSE;
    // The thread is always created suspended, so m_hThread and m_nThreadID are stored before
    // ThreadEntry can run and perhaps delete the object. It is resumed below unless the caller
    // asked for CREATE_SUSPENDED.
    m_hThread = ::CreateThread(security, stackSize, &ThreadEntry, this, flags | CREATE_SUSPENDED,
                               &m_nThreadID);
    if (!m_hThread) return FALSE;
    if (!(flags & CREATE_SUSPENDED)) ::ResumeThread(m_hThread);
    return TRUE;
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int, UINT stackSize, DWORD flags,
                           LPSECURITY_ATTRIBUTES security) {
    auto* thread = new CWinThread(proc, param);
    if (!thread->CreateThread(flags, stackSize, security)) {
        // No thread runs in this case, so nothing else will delete the object.
        delete thread;
        return nullptr;
    }
    return thread;
}

CWinThread* AfxGetThread() {
    return afximpl::State().thread;
}

CWnd* AfxGetMainWnd() {
    CWinThread* thread = AfxGetThread();
    return thread ? thread->GetMainWnd() : nullptr;
}

CWinApp::CWinApp() {
    CWinApp* none = nullptr;
    // Only the first object registers; a later one leaves the application pointer and the thread's
    // state alone.
    if (g_app.compare_exchange_strong(none, this)) {
        afximpl::State().thread = this;
        m_nThreadID = GetCurrentThreadId();
    }
}

CWinApp::~CWinApp() {
    if (m_hDevMode) GlobalFree(m_hDevMode);
    if (m_hDevNames) GlobalFree(m_hDevNames);
    CWinApp* self = this;
    // An object that never registered clears nothing. The thread state is reset only when the
    // destructor runs on the thread that state belongs to.
    if (g_app.compare_exchange_strong(self, nullptr) && afximpl::State().thread == this)
        afximpl::State().thread = nullptr;
}

HCURSOR CWinApp::LoadCursor(UINT id) const {
    const HINSTANCE module =
        AfxFindResourceHandle(MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(OV_RT_CURSOR));
    return ::LoadCursorW(module, MAKEINTRESOURCEW(id));
}

void CWinApp::DoWaitCursor(int delta) {
    winimpl::WaitCursor(delta);
}

CWinApp* AfxGetApp() {
    return g_app.load();
}

// Constructor and destructor pass +1 and -1, so the calls balance when these objects nest.
CWaitCursor::CWaitCursor() {
    afximpl::DoWaitCursor(1);
}

CWaitCursor::~CWaitCursor() {
    afximpl::DoWaitCursor(-1);
}

void CWaitCursor::Restore() {
    ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // A TRUE from the view ends the routing, so the frame's own handler for the same command isn't
    // reached.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::PostNcDestroy() {
    // The object must have been made with new, and nothing may touch it after this call.
    delete this;
}

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CView::OnPaint() {
    // CPaintDC begins painting here and ends it in its destructor, after OnDraw. This validates
    // the update region; otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CView::PostNcDestroy() {
    delete this;
}

// The positions come back through pointers as full 32-bit values, whereas the packed DWORD of the
// other GetSel has only 16 bits for each.
void CEdit::GetSel(int& start, int& end) const {
    DWORD s = 0, e = 0;
    ::SendMessageW(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s);
    end = static_cast<int>(e);
}

// Start 0 with end -1 selects the whole text, and start -1 removes the selection.
void CEdit::SetSel(int start, int end, BOOL noScroll) {
    ::SendMessageW(m_hWnd, EM_SETSEL, static_cast<WPARAM>(start), end);
    if (!noScroll) ::SendMessageW(m_hWnd, EM_SCROLLCARET, 0, 0);
}

// CDialog from the resource tables, modeless and modal, and the data exchange.
#include "afximpl.h"
#include "windialog.h"

#include <charconv>
#include <cmath>
#include <string>

// Builds dialogs from template resources and moves data between their controls and variables.
// Create and DoModal share CreateFromTemplate; WM_INITDIALOG leads through OnInitDialog to
// UpdateData(FALSE), and OnOK calls UpdateData(TRUE), both ending in DoDataExchange. The exchange
// functions first prepare their control in the CDataExchange, which remembers it so that a refused
// value can put the focus back there. Fail ends the exchange with an exception, which UpdateData
// turns into FALSE.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

HWND CDialog::CreateFromTemplate(bool visible, HWND parent) {
    const HINSTANCE module =
        AfxFindResourceHandle(MAKEINTRESOURCEW(m_nIDHelp), MAKEINTRESOURCEW(OV_RT_DIALOG));
    const winres::DialogTemplate* found = winres::FindDialog(module, m_nIDHelp);
    if (!found) {
        const std::string line = "Dialog " + std::to_string(m_nIDHelp) + " not found\n";
        OutputDebugStringA(line.c_str());
        return nullptr;
    }
    // A copy, so that adding WS_VISIBLE leaves the found template as it is.
    winres::DialogTemplate t = *found;
    if (visible) t.style |= WS_VISIBLE;
    // Set for the creation call alone and cleared right after it, so that no window created later
    // finds this dialog here.
    afximpl::State().wndInit = this;
    HWND dialog = winimpl::CreateDialogFromTemplate(t, parent, nullptr, 0, module);
    afximpl::State().wndInit = nullptr;
    return dialog;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDHelp = templateId;
    m_pParentWnd = parent;
    return CreateFromTemplate(false, SafeHwnd(parent)) != nullptr;
}

INT_PTR CDialog::DoModal() {
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND parent = SafeHwnd(owner);
    // An owner that was already disabled stays so at the end; only a disabling done here is
    // undone.
    const bool disable = parent && ::IsWindowEnabled(parent);
    if (disable) ::EnableWindow(parent, FALSE);
    HWND dialog = CreateFromTemplate(true, parent);
    // -1 tells the caller that no window could be created, apart from any result of the loop.
    m_nModalResult = dialog ? winimpl::RunModalLoop(dialog) : -1;
    if (m_hWnd) DestroyWindow();
    if (disable) ::EnableWindow(parent, TRUE);
    return m_nModalResult;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    const bool input = (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) ||
                       (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST);
    return input && m_hWnd && ::IsDialogMessageW(m_hWnd, msg);
}

// By the Win32 convention TRUE leaves the first focus to the system; an override that sets the
// focus itself returns FALSE.
BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

// A refused value leaves the dialog open, with the focus where Fail put it.
void CDialog::OnOK() {
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

// Throws through Fail when the control is missing, so callers need no null check.
HWND CDataExchange::PrepareCtrl(int id) {
    HWND control = ::GetDlgItem(m_pDlgWnd ? m_pDlgWnd->m_hWnd : nullptr, id);
    if (!control) {
        const std::string line = "DDX: no control " + std::to_string(id) + "\n";
        OutputDebugStringA(line.c_str());
        Fail();
    }
    m_hWndLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND control = PrepareCtrl(id);
    // Must follow PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return control;
}

// Does not return, so the statements after a call are skipped and the caller's variable keeps its
// value. The focus moves only when saving; an edit also gets its whole text selected, ready to be
// typed over.
void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl) ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw CUserException();
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // The exchange runs at each UpdateData, but the control is attached only once.
    if (control.m_hWnd) return;
    HWND window = dx->PrepareCtrl(id);
    if (!control.SubclassWindow(window)) {
        const std::string line = "DDX_Control: control " + std::to_string(id) + " is taken\n";
        OutputDebugStringA(line.c_str());
    }
}

namespace {

CStringW TextOf(HWND control) {
    CStringW text;
    const int n = ::GetWindowTextLengthW(control);
    ::GetWindowTextW(control, text.GetBufferSetLength(n), n + 1);
    // Sets the length from the terminator, as the length Windows reports may exceed the text
    // copied.
    text.ReleaseBuffer();
    return text;
}

// Sets the text only when it differs, so that the control sends nothing
// otherwise.
void SetTextIfDifferent(HWND control, const CStringW& text) {
    if (TextOf(control) != text) ::SetWindowTextW(control, text.GetString());
}

std::string Narrow(const CStringW& text) {
    return std::string(CStringA(text).GetString());
}

// Blanks around the number are allowed, anything else left over is not: " +42 " gives 42, while
// "42x", "4 2" and an empty text fail. A number outside T's range fails too.
template <class T> bool ParseWhole(const std::string& text, T& value) {
    const char* first = text.c_str();
    const char* last = first + text.size();
    while (first < last && (*first == ' ' || *first == '\t'))
        ++first;
    while (last > first && (last[-1] == ' ' || last[-1] == '\t'))
        --last;
    // from_chars accepts a minus sign but no plus.
    if (first < last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last && first < last;
}

} // namespace

void DDX_Text(CDataExchange* dx, int id, CStringW& value) {
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = TextOf(control);
    else
        SetTextIfDifferent(control, value);
}

void DDX_Text(CDataExchange* dx, int id, CStringA& value) {
    CStringW wide(value);
    DDX_Text(dx, id, wide);
    // Reached only when the wide exchange did not throw.
    if (dx->m_bSaveAndValidate) value = CStringA(wide);
}

namespace {

// A whole number in and out of an edit; `refusal` is shown for a bad text.
template <class T>
void ExchangeInteger(CDataExchange* dx, int id, T& value, const char16_t* refusal) {
    HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        SetTextIfDifferent(control, CStringW(std::to_string(value).c_str()));
        return;
    }
    // Parsed apart from the variable, because "42x" is refused only after 42 has been stored.
    T parsed = 0;
    if (!ParseWhole(Narrow(TextOf(control)), parsed)) {
        AfxMessageBox(refusal, MB_ICONEXCLAMATION);
        dx->Fail();
    }
    value = parsed;
}

} // namespace

void DDX_Text(CDataExchange* dx, int id, int& value) {
    ExchangeInteger(dx, id, value, u"Please enter an integer.");
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
    ExchangeInteger(dx, id, value, u"Please enter a positive integer.");
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
    HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        char text[64];
        // 15 significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3. to_chars writes no
        // terminator, hence the byte kept back for it.
        const auto end =
            std::to_chars(text, text + sizeof text - 1, value, std::chars_format::general, 15).ptr;
        *end = 0;
        SetTextIfDifferent(control, CStringW(text));
        return;
    }
    double parsed = 0.0;
    // from_chars also reads "inf" and "nan", which the finite test refuses.
    if (!ParseWhole(Narrow(TextOf(control)), parsed) || !std::isfinite(parsed)) {
        AfxMessageBox(u"Please enter a number.", MB_ICONEXCLAMATION);
        dx->Fail();
    }
    value = parsed;
}

// The value is the button's check state, not a plain flag: a three-state box can give 2
// (BST_INDETERMINATE).
void DDX_Check(CDataExchange* dx, int id, int& value) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

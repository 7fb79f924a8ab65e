// The controls' reflected owner drawing: WM_DRAWITEM comes back to the
// control's object, whose DrawItem draws it.
#include "afxcmn.h"

namespace {

template <class Control>
bool DrawReflected(Control& control, UINT message, LPARAM lParam, LRESULT* result) {
    if (message != WM_DRAWITEM) return false;
    control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (result) *result = TRUE;
    return true;
}

} // namespace

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return DrawReflected(*this, message, lParam, result) ||
           CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return DrawReflected(*this, message, lParam, result) ||
           CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return DrawReflected(*this, message, lParam, result) ||
           CWnd::OnChildNotify(message, wParam, lParam, result);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    HWND header = reinterpret_cast<HWND>(Send(LVM_GETHEADER, 0, 0));
    if (!header) return nullptr;
    if (auto* own = dynamic_cast<CHeaderCtrl*>(FromHandlePermanent(header))) return own;
    m_headerWrapper.m_hWnd = header; // a wrapper, as a temporary object is: not attached
    return &m_headerWrapper;
}

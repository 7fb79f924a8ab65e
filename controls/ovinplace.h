// The report list's in-place editors: an edit (CInPlaceEdit) or a drop-down list
// (CInPlaceList) laid over one cell of a CListCtrlEx, its child with the id 1000. Each is
// made on the heap for one edit by the list (EditCellText, EditCellList) and ends when the
// focus leaves it (Enter and Escape give it back to the list, as do a click elsewhere and,
// for the drop-down list, closing its drop-down part): it then sends the list's parent the
// label-edit-end notification of the build's width (LVN_ENDLABELEDIT) with the cell, the
// row's item datum (item.lParam) and the text, null after Escape, which the parent reflects
// to the list. Then its window goes, and the object deletes itself with it. Texts are the
// build's TCHAR.
#pragma once

#include "afxwin.h"

class CInPlaceEdit : public CEdit {
public:
    CInPlaceEdit(int row, int column, const CString& text, DWORD_PTR itemData);

    // Enter, Delete and Escape, and every key while Ctrl is down or toggled on, go straight
    // to the edit.
    BOOL PreTranslateMessage(MSG* msg) override;
    // From now on the object deletes itself when its window is destroyed; the list calls it
    // once the window exists (before, a failed creation leaves the object to its maker).
    void DeleteWithWindow() { m_deleteWithWindow = true; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Widens the edit to its text (plus 5 pixels), at most to the list's client edge.
    void FitToText();

    int m_row;
    int m_column;
    CString m_initialText;
    int m_cancelled = 0;
    DWORD_PTR m_itemData;
    bool m_deleteWithWindow = false;
};

class CInPlaceList : public CComboBox {
public:
    // The choices, when given, are added at creation and the entry at `selected` chosen.
    CInPlaceList(int row, int column, DWORD_PTR itemData, const CStringList* choices = nullptr,
                 int selected = 0);

    // Enter and Escape go straight to the list box; Escape ends the edit as cancelled even
    // while the drop-down part is open.
    BOOL PreTranslateMessage(MSG* msg) override;
    void DeleteWithWindow() { m_deleteWithWindow = true; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnCloseUp();
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int m_row;
    int m_column;
    CStringList m_choices;
    int m_selected;
    int m_cancelled = 0;
    DWORD_PTR m_itemData;
    bool m_deleteWithWindow = false;
};

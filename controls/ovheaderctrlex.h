// The header of the report list (CListCtrlEx): it keeps which column is sorted and in which
// direction, and draws that column's item itself with an arrow at its right edge (an item it
// was once asked to draw stays its own to draw, without an arrow when another column is
// sorted). Everything else the header control does as it always does.
#pragma once

#include "afxcmn.h"

class CHeaderCtrlEx : public CHeaderCtrl {
public:
    static constexpr int kNoArrow = 0, kAscending = 1, kDescending = 2;

    // No column sorted, no arrow.
    CHeaderCtrlEx() = default;

    // Makes `column` the sorted one with the direction (kNoArrow, kAscending or kDescending),
    // gives that item the owner-draw bit (its other format bits stay) and redraws the header
    // with its background. A column that is no item is still stored; nothing is drawn for
    // it. Returns the column sorted before.
    int SetSortImage(int column, int direction);
    int GetSortColumn() const { return m_sortColumn; }
    int GetSortDirection() const { return m_sortDirection; }
    // Deletes item 0 until the header refuses (without a window: at once).
    void DeleteAllItems();

    // Draws an owner-drawn item: its title in the header's face colour, single line with an
    // ellipsis where it does not fit, pressed items one pixel right and two down, and for the
    // sorted column a narrower title and the arrow drawn with 3D highlight and shadow pens.
    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    int m_sortColumn = -1;
    int m_sortDirection = kNoArrow;
};

// The list view's rows: their count and their states, kept sparsely (ranges
// of selected rows, a map of the few rows with other bits), and the
// notifications of every change in the order of the real control.
#include "winlistview.h"

#include <algorithm>
#include <iterator>

namespace winimpl::lv {

// The map holds each range as first row to end, the end not included. upper_bound finds the first
// range that starts after the row, so only the range before it can hold the row. With {2→5}, row 4
// is in and row 5 is not.
bool RangeSet::Contains(int row) const {
    auto it = m_ranges.upper_bound(row);
    return it != m_ranges.begin() && std::prev(it)->second > row;
}

// Returns the row itself when it lies in a range, else the start of the next range, or -1 when
// none follows. With {2→5, 8→9}, 3 gives 3, 5 gives 8 and 9 gives -1.
int RangeSet::NextAtOrAfter(int row) const {
    auto it = m_ranges.upper_bound(row);
    if (it != m_ranges.begin() && std::prev(it)->second > row) return row;
    return it == m_ranges.end() ? -1 : it->first;
}

// The last range starting at or before the row either holds it or ends below it, which the minimum
// settles. With {2→5}, 3 gives 3, 7 gives 4 and 1 gives -1.
int RangeSet::LastAtOrBefore(int row) const {
    auto it = m_ranges.upper_bound(row);
    if (it == m_ranges.begin()) return -1;
    --it;
    return std::min(row, it->second - 1);
}

// Keeps the ranges disjoint and never touching, and m_count equal to the rows they hold. Adding 4
// to 7 to {2→5, 7→9} first cuts it to {2→4, 7→9}, then joins both neighbours into {2→9} with a
// count of 7.
void RangeSet::Add(int first, int end) {
    if (first >= end) return;
    // Taking the rows out first means none is counted twice, and leaves only neighbours that touch
    // to be merged.
    Remove(first, end);
    auto next = m_ranges.lower_bound(first);
    if (next != m_ranges.end() && next->first == end) {
        end = next->second;
        // The following range's rows leave the count here, because the enlarged end adds them
        // again below.
        m_count -= next->second - next->first;
        next = m_ranges.erase(next);
    }
    if (next != m_ranges.begin() && std::prev(next)->second == first) {
        auto before = std::prev(next);
        m_count += end - before->second;
        before->second = end;
        return;
    }
    m_ranges.emplace(first, end);
    m_count += end - first;
}

// Rows in the span that are not in the set are passed over. Removing 4 to 6 from {2→9} shortens
// the range to {2→4}, adds {6→9} for the tail and takes the count from 7 to 5.
void RangeSet::Remove(int first, int end) {
    if (first >= end) return;
    auto it = m_ranges.upper_bound(first);
    if (it != m_ranges.begin()) {
        auto before = std::prev(it);
        if (before->second > first) {
            const int oldEnd = before->second;
            m_count -= oldEnd - first;
            before->second = first;
            // When the range began exactly at first, nothing is left of it, and an empty range
            // must not stay in the map.
            if (before->first == first) m_ranges.erase(before);
            if (oldEnd > end) {
                m_ranges.emplace(end, oldEnd);
                m_count += oldEnd - end;
                return;
            }
        }
    }
    it = m_ranges.lower_bound(first);
    while (it != m_ranges.end() && it->first < end) {
        // A range reaching past the end keeps its tail. A map key cannot be changed in place, so
        // the range is erased and put in again from end. No later range can start before end, so
        // the work is done.
        if (it->second > end) {
            const int oldEnd = it->second;
            m_count -= end - it->first;
            m_ranges.erase(it);
            m_ranges.emplace(end, oldEnd);
            return;
        }
        m_count -= it->second - it->first;
        it = m_ranges.erase(it);
    }
}

void RangeSet::Clear() {
    m_ranges.clear();
    m_count = 0;
}

// Puts a row's bits together from the three places that hold them. A row found in none of them has
// state 0, so ordinary rows take no storage.
UINT RowState(const ListState& s, int row) {
    UINT state = 0;
    if (s.selected.Contains(row)) state |= LVIS_SELECTED;
    if (s.focused == row) state |= LVIS_FOCUSED;
    if (auto it = s.other.find(row); it != s.other.end()) state |= it->second;
    return state;
}

namespace {

// The lambdas passed here only read or change the state. Notifications and invalidation follow
// after the call, so a parent that calls back into the list from its handler meets finished state.
template <class F> auto WithList(HWND list, F&& f) {
    return winimpl::WithControl<ListState>(list, std::forward<F>(f));
}

void NotifyChanged(HWND list, int row, UINT newState, UINT oldState) {
    NMLISTVIEW nm{};
    nm.iItem = row;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    nm.uChanged = LVIF_STATE;
    Notify(list, LVN_ITEMCHANGED, nm.hdr);
}

// Both ends belong to the range, unlike the end of a RangeSet range, so callers pass the last row
// and not the one after it.
void NotifyRange(HWND list, int from, int to, UINT newState, UINT oldState) {
    NMLVODSTATECHANGE nm{};
    nm.iFrom = from;
    nm.iTo = to;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    Notify(list, LVN_ODSTATECHANGED, nm.hdr);
}

// Every selected row deselected at once (LVN_ITEMCHANGED for row -1) when
// any other than `except` is selected; the rows that showed are invalidated.
void ClearSelection(HWND list, int except) {
    const bool others = WithList(list, [&](ListState& s) {
        // A selection of just `except` counts 1 against 1 and is left alone. With one more row
        // selected everything goes, `except` included, and the caller's ChangeRow then selects it
        // again. An `except` of -1 spares no row.
        const int mine = s.selected.Contains(except) ? 1 : 0;
        if (s.selected.Count() <= mine) return false;
        s.selected.Clear();
        return true;
    });
    if (!others) return;
    NotifyChanged(list, -1, 0, LVIS_SELECTED);
    InvalidateAll(list);
}

// The focus leaves its row for `row` (which is not told here).
void MoveFocus(HWND list, int row) {
    int old = -1;
    UINT oldState = 0;
    WithList(list, [&](ListState& s) {
        old = s.focused;
        if (old == row || old < 0) return;
        // Read before the focus is dropped, as the old state sent to the parent must still hold
        // LVIS_FOCUSED.
        oldState = RowState(s, old);
        // No row has the focus until the caller gives it to the new one through ChangeRow. With
        // row -1 it simply goes away.
        s.focused = -1;
    });
    if (old < 0 || old == row) return;
    NotifyChanged(list, old, oldState & ~LVIS_FOCUSED, oldState);
    InvalidateRow(list, old);
}

// Gives the row the state bits and tells the parent when they changed.
void ChangeRow(HWND list, int row, UINT state, UINT mask) {
    UINT before = 0, after = 0;
    WithList(list, [&](ListState& s) {
        before = RowState(s, row);
        // Only bits in the mask change. A selected and focused row (3) given state 0 with mask
        // LVIS_SELECTED (2) ends up focused only (1).
        after = (before & ~mask) | (state & mask);
        if (after & LVIS_SELECTED)
            s.selected.Add(row, row + 1);
        else
            s.selected.Remove(row, row + 1);
        if (after & LVIS_FOCUSED)
            s.focused = row;
        else if (s.focused == row)
            s.focused = -1;
        const UINT other = after & ~(LVIS_SELECTED | LVIS_FOCUSED);
        // A row without other bits has no entry, which keeps the map small and lets NextItem walk
        // it instead of all rows.
        if (other)
            s.other[row] = other;
        else
            s.other.erase(row);
        // The first row selected while there is no mark becomes the mark that SelectToMark extends
        // from. A mark already set stays.
        if ((after & LVIS_SELECTED) && s.mark < 0) s.mark = row;
    });
    if (before == after) return;
    NotifyChanged(list, row, after, before);
    InvalidateRow(list, row);
}

bool ValidRow(HWND list, int row) {
    return WithList(list, [&](ListState& s) { return row >= 0 && row < s.count; });
}

bool SingleSelection(HWND list) {
    return (GetWindowLong(list, GWL_STYLE) & LVS_SINGLESEL) != 0;
}

// Every row's bits at once: only the selection (set or cleared) and clearing
// the focus or the other bits.
BOOL SetAllRows(HWND list, UINT state, UINT mask) {
    const bool select = (mask & LVIS_SELECTED) && (state & LVIS_SELECTED);
    // Refused before anything has changed, so a failed call leaves focus and selection as they
    // were.
    if (select && SingleSelection(list)) return FALSE;
    // The focus cannot lie on every row, so naming it in the mask takes it away, with a
    // notification of its own.
    if (mask & LVIS_FOCUSED) MoveFocus(list, -1);
    UINT before = 0;
    const bool changed = WithList(list, [&](ListState& s) {
        bool any = false;
        if (mask & LVIS_SELECTED) {
            before |= s.selected.Empty() ? 0 : LVIS_SELECTED;
            // Selecting all is a change only if some row was still unselected. With 5 of 5 rows
            // selected the parent hears nothing.
            any = select ? s.selected.Count() != s.count : !s.selected.Empty();
            s.selected.Clear();
            if (select) s.selected.Add(0, s.count);
        }
        const UINT other = mask & ~(LVIS_SELECTED | LVIS_FOCUSED);
        for (auto it = s.other.begin(); other && it != s.other.end();) {
            any = any || (it->second & other);
            it->second &= ~other;
            // Entries left with no bits are erased. erase returns the next iterator, so the loop
            // goes on from a valid place.
            it = it->second ? std::next(it) : s.other.erase(it);
        }
        return any;
    });
    if (!changed) return TRUE;
    NotifyChanged(list, -1, state & mask & LVIS_SELECTED, before);
    InvalidateAll(list);
    return TRUE;
}

} // namespace

BOOL SetItemState(HWND list, int row, UINT state, UINT mask) {
    if (row == -1) return SetAllRows(list, state, mask);
    if (!ValidRow(list, row)) return FALSE;
    // The old focus row and, with single selection, the old selection are given up and reported
    // before the new row changes.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) MoveFocus(list, row);
    if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && SingleSelection(list))
        ClearSelection(list, row);
    ChangeRow(list, row, state, mask);
    return TRUE;
}

void SelectOnly(HWND list, int row) {
    // Comes before the row is checked, so a row outside the list, such as -1, still clears the
    // selection but leaves focus and mark alone.
    ClearSelection(list, row);
    if (!ValidRow(list, row)) return;
    MoveFocus(list, row);
    // Set explicitly, since ChangeRow fills in the mark only when there is none.
    WithList(list, [&](ListState& s) { s.mark = row; });
    ChangeRow(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// The mark stays put while the other end moves. With mark 5, row 8 selects 5 to 8, and a following
// call for row 3 without `keep` selects 3 to 5.
void SelectToMark(HWND list, int row, bool keep) {
    if (!ValidRow(list, row)) return;
    const int mark = WithList(list, [&](ListState& s) {
        if (s.mark < 0 || s.mark >= s.count) s.mark = row;
        return s.mark;
    });
    if (SingleSelection(list) || mark == row) {
        if (!keep) ClearSelection(list, row);
        MoveFocus(list, row);
        ChangeRow(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return;
    }
    if (!keep) ClearSelection(list, -1);
    MoveFocus(list, row);
    const int first = std::min(mark, row), last = std::max(mark, row);
    const bool added = WithList(list, [&](ListState& s) {
        const int before = s.selected.Count();
        s.selected.Add(first, last + 1);
        // Add does not tell whether it added anything, but it never drops rows, so an unchanged
        // count means the whole span was selected already.
        return s.selected.Count() != before;
    });
    if (added) {
        NotifyRange(list, first, last, LVIS_SELECTED, 0);
        InvalidateAll(list);
    }
    // The selection has been reported as a range, so only the focus bit is left to set.
    ChangeRow(list, row, LVIS_FOCUSED, LVIS_FOCUSED);
}

void ToggleRow(HWND list, int row) {
    if (!ValidRow(list, row)) return;
    // Read before ClearSelection can alter it. The mark and the focus move to the row whether it
    // ends up selected or not.
    const bool selected = WithList(list, [&](ListState& s) {
        s.mark = row;
        return s.selected.Contains(row);
    });
    if (!selected && SingleSelection(list)) ClearSelection(list, row);
    MoveFocus(list, row);
    ChangeRow(list, row, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED,
              LVIS_SELECTED | LVIS_FOCUSED);
}

void FocusRow(HWND list, int row) {
    if (!ValidRow(list, row)) return;
    MoveFocus(list, row);
    ChangeRow(list, row, LVIS_FOCUSED, LVIS_FOCUSED);
}

LRESULT NextItem(HWND list, int start, UINT flags) {
    const UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
    const bool above = (flags & LVNI_ABOVE) != 0;
    return WithList(list, [&](ListState& s) -> LRESULT {
        // The LVNI state bits have the same values as the LVIS ones, so they compare directly. A
        // row must have all the wanted bits.
        auto fits = [&](int row) { return (RowState(s, row) & wanted) == wanted; };
        // At most one row has the focus, so no search is needed. It only has to lie on the right
        // side of start, which itself is left out.
        if (wanted & LVNI_FOCUSED) {
            const bool after = start < 0 || (above ? s.focused < start : s.focused > start);
            return s.focused >= 0 && after && fits(s.focused) ? s.focused : -1;
        }
        if (wanted & LVNI_SELECTED) {
            // Steps through the ranges and jumps the gaps. With {2→4, 9→10} and start 3, the
            // search from 4 lands on 9 at once.
            for (int row = above ? s.selected.LastAtOrBefore(start - 1)
                                 : s.selected.NextAtOrAfter(start + 1);
                 row >= 0; row = above ? s.selected.LastAtOrBefore(row - 1)
                                       : s.selected.NextAtOrAfter(row + 1))
                if (row < s.count && fits(row)) return row;
            return -1;
        }
        if (wanted) {
            if (above) {
                // lower_bound gives the first entry at or after start, so stepping back before the
                // test leaves start out.
                for (auto it = s.other.lower_bound(start); it != s.other.begin();)
                    if (--it; fits(it->first)) return it->first;
                return -1;
            }
            for (auto it = s.other.upper_bound(start); it != s.other.end(); ++it)
                if (fits(it->first)) return it->first;
            return -1;
        }
        const int next = above ? start - 1 : start + 1;
        return next >= 0 && next < s.count ? next : -1;
    });
}

void SetItemCount(HWND list, int count, LPARAM flags) {
    const Geometry g = GeometryOf(list);
    int before = 0;
    bool scrolled = false;
    WithList(list, [&](ListState& s) {
        before = s.count;
        s.count = std::max(0, count);
        // Selection, other bits, focus and mark past the new end are dropped without a
        // notification. When the list grows, this removes nothing.
        s.selected.Remove(s.count, std::max(before, s.count) + 1);
        s.other.erase(s.other.lower_bound(s.count), s.other.end());
        if (s.focused >= s.count) s.focused = -1;
        if (s.mark >= s.count) s.mark = -1;
        // With 100 rows and 10 to a page the top row may be at most 90, or 99 with
        // LVSICF_NOSCROLL. The top only ever moves up here.
        const int lastTop = (flags & LVSICF_NOSCROLL) ? std::max(0, s.count - 1)
                                                      : std::max(0, s.count - g.PerPage());
        const int top = std::min(s.top, lastTop);
        scrolled = top != s.top;
        s.top = top;
    });
    if (!(flags & LVSICF_NOINVALIDATEALL) || scrolled) {
        InvalidateAll(list);
        return;
    }
    // Reached only when the top did not move, so g.top from before the change still holds. Growing
    // from 10 to 12 rows repaints rows 10 and 11, and clamping to the view keeps the loop short
    // for huge counts.
    const int last = std::min(std::max(before, count), g.top + g.Visible());
    for (int row = std::max(std::min(before, count), g.top); row < last; ++row)
        InvalidateRow(list, row);
}

} // namespace winimpl::lv

// The UI driver's list views: clicking cells and headers, and what their
// snapshot lines tell (header titles with sort arrows, the rows that show
// with their states and check cells).
#include "windriverimpl.h"

#include "commctrl.h"
#include "gdiimpl.h"
#include "winutf.h"

#include <algorithm>
#include <memory>

namespace windriver {
namespace impl {
namespace {

// An empty string means "not this kind": KnownKind moves on to the next kind until one gives a
// name.
std::string ListName(HWND control) {
    return IsClass(control, u"SysListView32") ? "list" : "";
}

// Keeps what a device context of its own records.
class Keep : public winimpl::DrawSink {
public:
    void Record(const winseam::DrawRecord& record) override { records.push_back(record); }
    std::vector<winseam::DrawRecord> records;
};

// What the window's owner draws for one owner-drawn item, into a device
// context of its own with the window's font selected, as its painting has.
std::vector<winseam::DrawRecord> DrawnItem(HWND window, DRAWITEMSTRUCT item) {
    // Shared with the device context, so the records can still be read after DeleteDC below.
    auto keep = std::make_shared<Keep>();
    RECT client{};
    GetClientRect(window, &client);
    // The item came by value, so only this copy gets the device context. It covers the window's
    // client area, so the item's rectangle needs no shifting.
    item.hDC = winimpl::CreateRecordingDC(keep, winimpl::DeviceCaps{}, client);
    if (auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)))
        SelectObject(item.hDC, font);
    // Owner drawing is asked of the parent. A window without one gives no records, which the
    // callers read as no arrow or no check box.
    if (HWND parent = GetParent(window))
        SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    DeleteDC(item.hDC);
    return keep->records;
}

// The direction of an arrow drawn with lines: the side with more line ends
// is its base. Empty when no lines were drawn.
std::string ArrowOf(const std::vector<winseam::DrawRecord>& records) {
    // Both vertical edges of each line count. For lines from an apex at y 4 to a base at y 8 and
    // along that base, the values are 4, 8, 8, 8, 8, 4: the middle is 6, four of six lie below it,
    // and the arrow points up.
    std::vector<LONG> ys;
    for (const winseam::DrawRecord& r : records)
        if (r.call == winseam::DrawCall::LineTo) {
            ys.push_back(r.rect.top);
            ys.push_back(r.rect.bottom);
        }
    if (ys.empty()) return "";
    const auto [low, high] = std::minmax_element(ys.begin(), ys.end());
    const double middle = (*low + *high) / 2.0;
    const auto below = std::count_if(ys.begin(), ys.end(), [&](LONG y) { return y > middle; });
    // A larger y is further down, so a majority below the middle means a base at the bottom. An
    // even split, or lines all at one height, gives " down".
    return 2 * below > static_cast<long>(ys.size()) ? " up" : " down";
}

std::string HeaderLine(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    if (!header) return "";
    std::string line = "header";
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // Zeroed for each item, so a title that cannot be read shows as "" and not as the one
        // before it.
        WCHAR text[256] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT | HDI_FORMAT | HDI_LPARAM;
        item.pszText = text;
        item.cchTextMax = 256;
        SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        line += " " + Quoted(text);
        // An owner-drawn item shows whatever its owner paints, so its arrow is taken from the
        // drawing and the sort flags are left aside.
        if (item.fmt & HDF_OWNERDRAW) {
            DRAWITEMSTRUCT d{ODT_HEADER,
                             static_cast<UINT>(GetDlgCtrlID(header)),
                             static_cast<UINT>(i),
                             ODA_DRAWENTIRE,
                             0,
                             header,
                             nullptr,
                             {},
                             0};
            // An owner finds the item's lParam here when it draws, so it must be filled in from
            // the item just read.
            d.itemData = static_cast<ULONG_PTR>(item.lParam);
            SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&d.rcItem));
            line += ArrowOf(DrawnItem(header, d));
        } else if (item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) {
            line += (item.fmt & HDF_SORTUP) ? " up" : " down";
        }
    }
    return line;
}

// One column's horizontal extent in the list's client coordinates: left belongs to it, right is
// the start of the next.
struct ColumnSpan {
    LONG left;
    LONG right;
};

// Starts at the row's left edge, which moves with horizontal scrolling, and adds up the widths.
// Columns of 100 and 50 give 0 to 100 and 100 to 150; scrolled by 30 they give -30 to 70 and 70 to
// 120.
std::vector<ColumnSpan> Spans(HWND list, int row) {
    // The message reads the wanted part of the item from the left field and then overwrites the
    // rectangle.
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&bounds));
    std::vector<ColumnSpan> spans;
    LONG left = bounds.left;
    LVCOLUMNW c{};
    c.mask = LVCF_WIDTH;
    // The message fails for the first index past the last column, which ends the loop.
    for (int i = 0;
         SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c));
         ++i) {
        spans.push_back({left, left + c.cx});
        left += c.cx;
    }
    return spans;
}

// The check boxes the owner draws in the row's cells: -1 none, 0 clear, 1 checked.
std::vector<int> CheckCells(HWND list, int row, const std::vector<ColumnSpan>& spans) {
    // One entry per span, even when nothing is owner-drawn, since RowLine indexes both vectors
    // with the same i.
    std::vector<int> checks(spans.size(), -1);
    if (!(StyleOf(list) & LVS_OWNERDRAWFIXED)) return checks;
    const UINT state = static_cast<UINT>(SendMessageW(
        list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED | LVIS_FOCUSED));
    DRAWITEMSTRUCT d{ODT_LISTVIEW,
                     static_cast<UINT>(GetDlgCtrlID(list)),
                     static_cast<UINT>(row),
                     ODA_DRAWENTIRE,
                     (state & LVIS_SELECTED) ? ODS_SELECTED : 0u,
                     list,
                     nullptr,
                     {LVIR_BOUNDS, 0, 0, 0},
                     0};
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&d.rcItem));
    for (const winseam::DrawRecord& r : DrawnItem(list, d)) {
        // DFCS_BUTTONCHECK is zero, so it can't be tested as a bit. The mask keeps the bits that
        // tell button types apart (radio, three-state, push) and drops state flags such as
        // DFCS_CHECKED.
        if (r.call != winseam::DrawCall::FrameControl || r.controlType != DFC_BUTTON ||
            (r.controlState & 0x1F) != DFCS_BUTTONCHECK)
            continue;
        // The box belongs to the column that holds its left edge: with spans 0 to 100 and 100 to
        // 150, a box at 100 is in the second. A later box in the same cell replaces an earlier
        // one.
        for (size_t i = 0; i < spans.size(); ++i)
            if (r.rect.left >= spans[i].left && r.rect.left < spans[i].right)
                checks[i] = (r.controlState & DFCS_CHECKED) ? 1 : 0;
    }
    return checks;
}

std::string RowLine(HWND list, int row) {
    const UINT state = static_cast<UINT>(SendMessageW(
        list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED | LVIS_FOCUSED));
    std::string line = "row " + std::to_string(row);
    if (state & LVIS_SELECTED) line += " selected";
    if (state & LVIS_FOCUSED) line += " focused";
    const std::vector<ColumnSpan> spans = Spans(list, row);
    const std::vector<int> checks = CheckCells(list, row, spans);
    for (size_t i = 0; i < spans.size(); ++i) {
        // The drawn box stands in place of the cell's text, so the text isn't asked for.
        if (checks[i] >= 0) {
            line += checks[i] ? " [x]" : " [ ]";
            continue;
        }
        WCHAR text[512] = {};
        LVITEMW item{};
        // The column travels in the structure, the row in wParam.
        item.iSubItem = static_cast<int>(i);
        item.pszText = text;
        item.cchTextMax = 512;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
        line += " " + Quoted(text);
    }
    return line;
}

std::string ListLines(HWND list) {
    std::string lines;
    if (std::string header = HeaderLine(list); !header.empty()) lines += "    " + header + "\n";
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    const int top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
    // This counts only rows that fit completely, so a row cut off at the bottom edge gets no line.
    const int page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    const int end = std::min(count, top + page);
    for (int row = top; row < end; ++row)
        lines += "    " + RowLine(list, row) + "\n";
    // With 10 rows, top 2 and a page of 3, end is 5 and the line says "rows 2 to 4 of 10 show". An
    // empty list gets no such line.
    if (count > 0 && (top > 0 || end < count))
        lines += "    rows " + std::to_string(top) + " to " + std::to_string(end - 1) + " of " +
                 std::to_string(count) + " show\n";
    return lines;
}

// The list's cell, scrolled into view; NoItem for a row or column that is none.
Result CellPoint(HWND list, UINT id, int row, int column, POINT& point) {
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    // A bad row leaves the spans empty, so the one column check below catches bad rows and bad
    // columns alike.
    const std::vector<ColumnSpan> spans =
        row >= 0 && row < count ? Spans(list, row) : std::vector<ColumnSpan>();
    if (column < 0 || static_cast<size_t>(column) >= spans.size())
        return Fail(Status::NoItem, "no cell " + std::to_string(row) + " " +
                                        std::to_string(column) + " in list " + IdText(id));
    // Comes before any measuring, as scrolling moves the row. FALSE asks for the whole row, not
    // just a part of it.
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    RECT client{};
    GetClientRect(list, &client);
    ColumnSpan span = Spans(list, row)[static_cast<size_t>(column)];
    if (span.left < 0 || span.left >= client.right) {
        // Scrolling is relative: a column at 250 in a client area 200 wide moves left by 250,
        // towards 0. The list may stop sooner at the end of its range, so the spans are read
        // again.
        SendMessageW(list, LVM_SCROLL, static_cast<WPARAM>(span.left), 0);
        span = Spans(list, row)[static_cast<size_t>(column)];
    }
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&bounds));
    // Centres on the part of the column inside the client area. A column from 150 to 400 in a
    // width of 200 gives x 175; its true centre, 275, would lie outside the list.
    point = {(span.left + std::min(span.right, client.right)) / 2,
             (bounds.top + bounds.bottom) / 2};
    return {};
}

// The kind is checked on the dialog's thread, after OnControl has found the control and made sure
// it is enabled and visible.
Result OnList(HWND dialog, UINT id, const std::function<Result(HWND)>& action) {
    return OnControl(dialog, id, [&](HWND control) -> Result {
        if (Kind(control) != "list")
            return Fail(Status::WrongKind, "control " + IdText(id) + " is no list");
        return action(control);
    });
}

Result Cell(HWND dialog, UINT id, int row, int column, Modifier modifier, bool right, bool twice) {
    return OnList(dialog, id, [&](HWND list) -> Result {
        POINT point{};
        // The cell is found before the modifier comes into play, so a bad cell returns without any
        // input.
        if (Result r = CellPoint(list, id, row, column, point); !r) return r;
        WithModifier(dialog, modifier,
                     [&] { MouseClick(list, point, right, twice, MouseKeys(modifier)); });
        return {};
    });
}

} // namespace

// Words turns the null entries into nothing: a list adds no words to its own line, just the lines
// below it.
const ControlKind kListKind{&ListName, nullptr, nullptr, &ListLines};

} // namespace impl

Result ClickCell(HWND dialog, UINT id, int row, int column, Modifier modifier) {
    return impl::Cell(dialog, id, row, column, modifier, false, false);
}

Result DoubleClickCell(HWND dialog, UINT id, int row, int column, Modifier modifier) {
    return impl::Cell(dialog, id, row, column, modifier, false, true);
}

Result RightClickCell(HWND dialog, UINT id, int row, int column, Modifier modifier) {
    return impl::Cell(dialog, id, row, column, modifier, true, false);
}

Result ClickHeader(HWND dialog, UINT id, int column) {
    return impl::OnList(dialog, id, [&](HWND list) -> Result {
        HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
        RECT item{};
        // A missing or hidden header and a column that the header refuses all end as NoItem.
        if (!header || !IsWindowVisible(header) ||
            !SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                          reinterpret_cast<LPARAM>(&item)))
            return impl::Fail(Status::NoItem, "no column " + std::to_string(column) +
                                                  " in the header of list " + impl::IdText(id));
        // The rectangle is in the header's own coordinates, so the click goes to the header window
        // and not to the list.
        impl::ClickAt(header, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        return {};
    });
}

} // namespace windriver

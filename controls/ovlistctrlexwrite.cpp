// Writing the report list's rows to a separator-delimited file, and opening one in the desktop's
// program for such files.
#include "ovlistctrlex.h"

#include "ovconvert.h"
#include "ovlistfile.h"
#include "ovnumberread.h"
#include "shellapi.h"

#include <string>
#include <string_view>

namespace {

constexpr int kCellBuffer = 500;

// The text as 8-bit text: UTF-8 in the wide build, as it is in the 8-bit build.
void AppendBytes(std::string& out, const TCHAR* text) {
#if defined(UNICODE)
    const TCHAR* c = text;
    while (*c && *c < 0x80)
        ++c;
    if (!*c) {
        for (c = text; *c; ++c)
            out += static_cast<char>(*c);
        return;
    }
    out += static_cast<const char*>(UniToAnsi(text));
#else
    out += text;
#endif
}

std::string Bytes(const TCHAR* text) {
    std::string bytes;
    if (text) AppendBytes(bytes, text);
    return bytes;
}

// The cell followed by the separator; in double quotes, its quotes doubled, when it holds the
// separator, a quote or a line break (so that a reader splits the line where it was split).
void AppendCell(std::string& line, std::string_view cell, const std::string& separator) {
    const bool quoted = cell.find_first_of("\"\r\n") != std::string_view::npos ||
                        (!separator.empty() && cell.find(separator) != std::string_view::npos);
    if (!quoted) {
        line += cell;
    } else {
        line += '"';
        for (char c : cell) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    line += separator;
}

bool Is(const TCHAR* text, const TCHAR* marker) {
    return std::basic_string_view<TCHAR>(text) == marker;
}

} // namespace

// The state of the list while it writes a file: the widths its columns have now and the user's
// decimal character; the list is as before when the scope ends.
class CListCtrlEx::WritingScope {
public:
    explicit WritingScope(CListCtrlEx& list) : m_list(list) {
        for (int column = 0; list.m_hWnd && column < list.m_columnCount; ++column)
            list.m_writingWidths.push_back(list.GetColumnWidth(column));
        list.m_numberDecimal = UserDecimalCharacter();
    }
    ~WritingScope() {
        m_list.m_writingWidths.clear();
        m_list.m_numberDecimal = '.';
    }
    WritingScope(const WritingScope&) = delete;
    WritingScope& operator=(const WritingScope&) = delete;

private:
    CListCtrlEx& m_list;
};

BOOL CListCtrlEx::WriteListFile(LPCTSTR path, const TCHAR* separator, bool header, bool ownerOnly) {
    OvListFile file;
    if (!path || !*path || !file.Create(Bytes(path), ownerOnly)) return FALSE;
    const std::string sep = Bytes(separator);
    const WritingScope writing(*this);
    std::string line;
    if (header) {
        for (int column = 0; column < m_columnCount; ++column) {
            CString title;
            int format = LVCFMT_LEFT, width = 0;
            if (GetUserHeaderText(title, format, width, column))
                AppendCell(line, Bytes(title.GetString()), sep);
        }
        line += "\r\n";
        file.Write(line);
    }
    std::string cell;
    for (int row = 0; row < m_rows.GetSize(); ++row) {
        line.clear();
        const DWORD_PTR datum = GetItemDataAt(row);
        for (int column = 0; column < m_columnCount; ++column) {
            TCHAR text[kCellBuffer] = {0};
            if (!GetUserItemText(text, kCellBuffer - 1, datum, row, column)) continue;
            text[kCellBuffer - 1] = 0;
            if (Is(text, kUserCell)) continue;
            if (Is(text, kCheckCell)) {
                line += IsChecked(row, column, nullptr) ? '1' : '0';
                line += sep;
                continue;
            }
            cell.clear();
            AppendBytes(cell, text);
            AppendCell(line, cell, sep);
        }
        line += "\r\n";
        file.Write(line);
    }
    return file.Commit() ? TRUE : FALSE;
}

BOOL CListCtrlEx::WriteCsv(LPCTSTR path, BOOL header, BOOL openInExcel) {
    const CCSVListSeperator separator;
    const BOOL written =
        WriteListFile(path, separator.GetSeparator(), header != FALSE, openInExcel != FALSE);
    if (!openInExcel) return written;
    if (!written) {
        ReportListFileProblem(false, path);
        return FALSE;
    }
    const auto started = reinterpret_cast<INT_PTR>(
        ShellExecute(nullptr, _T("open"), path, static_cast<LPCTSTR>(nullptr),
                     static_cast<LPCTSTR>(nullptr), SW_SHOWNORMAL));
    if (started <= 32) ReportListFileProblem(true, path);
    return TRUE;
}

BOOL CListCtrlEx::WriteText(LPCTSTR path, LPCTSTR separator) {
    return WriteListFile(path, separator ? separator : _T(""), true, false);
}

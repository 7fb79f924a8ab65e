// The file dialog through the seam.
#include "afxdlgs.h"
#include "winanswers.h"
#include "winutf.h"

namespace {

// Converts the dialog's texts to UTF-8 for the seam's record, whose answer DoModal turns back into
// the path.
std::string Utf8(const CStringW& text) {
    return winimpl::Utf16ToUtf8(text.GetString());
}

} // namespace

INT_PTR CFileDialog::DoModal() {
    winseam::FileDialogRecord record;
    record.open = m_open != FALSE;
    record.defaultExtension = Utf8(m_defaultExtension);
    record.fileName = Utf8(m_fileName);
    record.filter = Utf8(m_filter);
    record.flags = m_flags;
    record.title = Utf8(m_strTitle);
    if (!winimpl::ShowFileDialog(record)) {
        // Drops the path of an earlier run.
        m_path.Empty();
        return IDCANCEL;
    }
    m_path = CStringW(winimpl::Utf8ToUtf16(record.path).c_str());
    CStringW extension = m_defaultExtension;
    extension.TrimLeft(u'.');
    // Only the name is searched, so a dot in a folder does not count: with "txt", "/a.b/c" becomes
    // "/a.b/c.txt".
    if (!extension.IsEmpty() && FileName().Find(u'.') < 0) m_path += u"." + extension;
    return IDOK;
}

CStringW CFileDialog::FileName() const {
    const int slash = std::max(m_path.ReverseFind(u'/'), m_path.ReverseFind(u'\\'));
    return m_path.Mid(slash + 1);
}

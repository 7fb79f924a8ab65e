// What the report list's file writers stand on: the user's list separator, a file that is
// replaced whole or not at all, and a private folder of its own under the temporary folder.
#pragma once

#include "afx.h"

#include <string>
#include <string_view>

// The list separator of the user's locale (from the locale data, at most 8 characters), or ";"
// when the locale gives none.
class CCSVListSeperator {
public:
    CCSVListSeperator();
    virtual ~CCSVListSeperator() = default;
    const TCHAR* GetSeparator() const { return m_separator; }

private:
    TCHAR m_separator[9];
};

// A file written as a temporary file beside its path (created exclusively, with the
// permissions of the file it replaces, else the usual ones or, when asked, its owner's
// alone) and renamed over the path once every byte is written and the file is closed. A
// failure at any step, or an object that ends without Commit, leaves whatever was at the path
// as it was and no temporary file behind. Paths are UTF-8.
class OvListFile {
public:
    OvListFile() = default;
    OvListFile(const OvListFile&) = delete;
    OvListFile& operator=(const OvListFile&) = delete;
    ~OvListFile();

    // Creates the temporary file; false for an empty path, a path that ends in a folder
    // separator and a folder that takes no new file.
    bool Create(const std::string& path, bool ownerOnly);
    // Appends the bytes (held until a block is full); a failed write makes Commit fail.
    void Write(std::string_view bytes);
    // Writes what is held, closes the file and renames it over the path; false when any write,
    // the close or the rename failed (the temporary file is then removed).
    bool Commit();

private:
    bool Flush();
    void GiveUp();

    std::string m_path;
    std::string m_temporary;
    std::string m_held;
    int m_fd = -1;
    bool m_failed = false;
};

// The temporary folder: the first of TMP, TEMP and TMPDIR that is set and not empty, else /tmp.
std::string TemporaryFolder();
// A new folder with a unique name beginning with `stem`, readable by its owner alone, in the
// temporary folder; its path, or "" when it could not be made.
std::string MakePrivateFolder(const std::string& stem);

// Tells the user in a message box, in the module's language, that a list could not be written
// to the file or that the file written could not be opened.
void ReportListFileProblem(bool written, LPCTSTR path);

// Printing as tests and the host steer and read it: whether the printer is
// there, the print dialog's answers, document calls that fail, the folder
// printed documents go to, the documents printed with their pages' drawing
// records, and who hears of a print that failed. Each object installs its
// answer for its lifetime and puts the default back when it ends; objects of
// one kind do not nest. Texts are UTF-8.
#pragma once

#include "winseam_drawing.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace winseam {

// Takes the printer away while installed: there is no default printer, the
// print dialog cannot choose one and CreateDC of "PDF" gives null.
class NoPrinter {
public:
    NoPrinter();
    ~NoPrinter();
    NoPrinter(const NoPrinter&) = delete;
    NoPrinter& operator=(const NoPrinter&) = delete;
};

// The document calls of wingdi.h that a test can make fail.
enum class PrintCall { StartDoc, StartPage, EndPage, EndDoc };

// Makes every such call fail with SP_ERROR while installed, as a printer or a
// file that cannot be written would (a failed EndPage fails the document, so
// its EndDoc fails too). A failed StartDoc makes no file.
class PrintCallFailure {
public:
    explicit PrintCallFailure(PrintCall call);
    ~PrintCallFailure();
    PrintCallFailure(const PrintCallFailure&) = delete;
    PrintCallFailure& operator=(const PrintCallFailure&) = delete;

private:
    PrintCall m_call;
};

// The folder that documents go to while installed, in place of the setting
// OV_PRINT_FOLDER and the temporary folder. The host's --print-folder.
class PrintFolder {
public:
    explicit PrintFolder(const std::string& path);
    ~PrintFolder();
    PrintFolder(const PrintFolder&) = delete;
    PrintFolder& operator=(const PrintFolder&) = delete;
};
// The folder that the next document goes to.
std::string CurrentPrintFolder();

// A print dialog as shown (PrintDlg of commdlg.h without PD_RETURNDEFAULT):
// its PD_ flags, copies and page range as given, and the answer.
struct PrintDialogRecord {
    DWORD flags = 0;
    WORD copies = 0;
    WORD fromPage = 0;
    WORD toPage = 0;
    WORD minPage = 0;
    WORD maxPage = 0;
    bool chosen = false;
};
// Answers print dialogs in order while installed: OK with a number of copies
// and the print-to-file box, or a cancel; a dialog beyond the answers goes on
// to the UI driver's queue (windriver.h) and is cancelled when that has
// none. Every dialog is recorded.
class PrintDialogScript {
public:
    PrintDialogScript();
    ~PrintDialogScript();
    PrintDialogScript(const PrintDialogScript&) = delete;
    PrintDialogScript& operator=(const PrintDialogScript&) = delete;
    void Answer(WORD copies = 1, bool printToFile = false);
    void Cancel();
    std::vector<PrintDialogRecord> Dialogs() const;

    struct Store;

private:
    std::shared_ptr<Store> m_store;
};

// A document as printed: the file it went to (empty when only recorded), the
// DOCINFO's document name, the drawing records of each page ended, in order,
// and how it ended.
struct PrintedDocument {
    enum class End { Open, Ended, Aborted, Failed };
    std::string path;
    std::string name;
    std::vector<std::vector<DrawRecord>> pages;
    End end = End::Open;
};
// Records every document started while installed. By default the documents
// are only recorded and no file is made; with `alsoWrite` they are written
// as usual as well. Documents() gives a copy of what is recorded so far.
class PrintCapture {
public:
    explicit PrintCapture(bool alsoWrite = false);
    ~PrintCapture();
    PrintCapture(const PrintCapture&) = delete;
    PrintCapture& operator=(const PrintCapture&) = delete;
    std::vector<PrintedDocument> Documents() const;

    struct Store;

private:
    std::shared_ptr<Store> m_store;
};

// Called, on the printing thread, with one line for each print that failed
// (a file that could not be made or written, a failure switched on), besides
// the line in the debug trace; the host shows it. An empty function: nobody
// is told.
void SetPrintFailureHandler(std::function<void(const std::string& message)> handler);

} // namespace winseam

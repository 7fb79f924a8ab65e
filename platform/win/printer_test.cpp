/*
 * Drives the printer "PDF" through the Windows calls a program would use and checks what comes
 * out: captured records, PDF files in a temporary folder, trace text and the messages of the
 * failure handler. Scoped seam objects set the conditions, such as no printer, a failing call or a
 * print folder, and undo them when they go, so each must live as long as the calls it is meant to
 * affect. The document tests create a context, start a document, draw pages, end it and delete the
 * context; the dialog tests free what a PRINTDLG brought back.
 */
#include "livecounts.h"
#include "pdfcheck.h"
#include "tempdir.h"
#include "testlocale.h"
#include "windows.h"
#include "windriver.h"
#include "winseam_debug.h"
#include "winseam_printing.h"
#include "winseam_system.h"
#include "winutf.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace {

using winseam::PrintCall;
using winseam::PrintedDocument;

// Shared helpers. Whoever calls PrinterDC must delete the context, which also aborts a document
// left open.
class Printer : public LiveObjectsAndMemoryTest {
protected:
    static HDC PrinterDC() { return CreateDCW(nullptr, u"PDF", nullptr, nullptr); }
    static int Start(HDC dc, LPCWSTR name = u"Report", LPCWSTR output = nullptr) {
        DOCINFOW info{sizeof(DOCINFOW), name, output, nullptr, 0};
        return StartDocW(dc, &info);
    }
    // A document of `pages` pages with one line of text on each.
    static int PrintPages(HDC dc, int pages) {
        if (Start(dc) <= 0) return SP_ERROR;
        for (int p = 1; p <= pages; ++p) {
            // A failed page is remembered by the document, so the result of EndDoc alone tells
            // whether all pages went well.
            StartPage(dc);
            // One character holds the number, so this works up to 9 pages; a tenth would print as
            // a colon.
            const std::u16string text = u"Page " + std::u16string(1, char16_t(u'0' + p));
            TextOutW(dc, 600, 600, text.c_str(), static_cast<int>(text.size()));
            EndPage(dc);
        }
        return EndDoc(dc);
    }
};

TEST_F(Printer, CreateDcGivesThePrinterForItsDeviceOnly) {
    DEVMODEW other{};
    // The count includes the NUL: 7 letters and 1.
    std::char_traits<char16_t>::copy(other.dmDeviceName, u"Plotter", 8);
    DEVMODEW mine{};
    std::char_traits<char16_t>::copy(mine.dmDeviceName, u"pdf", 4);
    const struct {
        const char* what;
        LPCWSTR device;
        const DEVMODEW* mode;
        bool noPrinter;
        bool made;
    } cases[] = {
        {"the printer", u"PDF", nullptr, false, true},
        {"its name in another case", u"pdf", &mine, false, true},
        {"another device", u"DISPLAY", nullptr, false, false},
        {"no device", nullptr, nullptr, false, false},
        {"a device mode of another device", u"PDF", &other, false, false},
        {"no printer there", u"PDF", nullptr, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<winseam::NoPrinter> gone;
        // Made anew per case, so the printer is back when the case ends.
        if (c.noPrinter) gone = std::make_unique<winseam::NoPrinter>();
        HDC dc = CreateDCW(u"PDF", c.device, nullptr, c.mode);
        EXPECT_EQ(dc != nullptr, c.made);
        if (dc) DeleteDC(dc);
    }
    HDC narrow = CreateDCA("PDF", "PDF", "FILE:", nullptr);
    EXPECT_NE(narrow, nullptr);
    DeleteDC(narrow);
}

TEST_F(Printer, APrinterIsA4At600DotsPerInchAndTheScreenKnowsItsSize) {
    HDC printer = PrinterDC();
    HDC screen = GetDC(nullptr);
    const struct {
        int index;
        // The screen's millimetres follow from 96 dots per inch: 1280 / 96 * 25.4 is about 338.7,
        // so 339, and 1024 gives about 270.9, so 271.
        int printer, screen;
    } cases[] = {{HORZRES, 4961, 1280}, {VERTRES, 7016, 1024}, {HORZSIZE, 210, 339},
                 {VERTSIZE, 297, 271},  {LOGPIXELSX, 600, 96}, {LOGPIXELSY, 600, 96}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GetDeviceCaps(printer, c.index), c.printer);
        EXPECT_EQ(GetDeviceCaps(screen, c.index), c.screen);
    }
    ReleaseDC(nullptr, screen);
    DeleteDC(printer);
}

TEST_F(Printer, DocumentCallsOutOfOrderFail) {
    // Records without writing, so the documents started here leave no files.
    winseam::PrintCapture capture;
    const struct {
        const char* what;
        // Steps that must succeed before the call under test. Start takes more than the context,
        // so it needs a lambda to fit this function type.
        std::vector<int (*)(HDC)> before;
        int (*call)(HDC);
    } cases[] = {
        {"a page without a document", {}, StartPage},
        {"a page end without a document", {}, EndPage},
        {"a document end without a document", {}, EndDoc},
        {"an abort without a document", {}, AbortDoc},
        {"a page end without a page", {[](HDC dc) { return Start(dc); }}, EndPage},
        {"a second page while one is open",
         {[](HDC dc) { return Start(dc); }, StartPage},
         StartPage},
        {"a second document", {[](HDC dc) { return Start(dc); }}, [](HDC dc) { return Start(dc); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HDC dc = PrinterDC();
        for (auto step : c.before)
            EXPECT_GT(step(dc), 0);
        EXPECT_EQ(c.call(dc), SP_ERROR);
        // Some cases still have a document open; deleting the context aborts it, so the next case
        // starts fresh.
        DeleteDC(dc);
    }
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(Start(screen), SP_ERROR) << "a screen prints nothing";
    ReleaseDC(nullptr, screen);
}

TEST_F(Printer, PagesKeepWhatWasDrawnInsideThemAsRecords) {
    winseam::PrintCapture capture;
    HDC dc = PrinterDC();
    ASSERT_GT(Start(dc, u"Liste"), 0);
    // Outside a page, so it must not show up in the records; the same holds for the text between
    // the pages.
    TextOutW(dc, 1, 1, u"before", 6);
    StartPage(dc);
    TextOutW(dc, 100, 200, u"one", 3);
    EndPage(dc);
    TextOutW(dc, 1, 1, u"between", 7);
    StartPage(dc);
    RECT r{10, 20, 300, 80};
    DrawTextW(dc, u"two", 3, &r, DT_RIGHT | DT_NOPREFIX);
    // The move itself makes no record, so the second page has two: the DrawTextW and the LineTo.
    MoveToEx(dc, 0, 90, nullptr);
    LineTo(dc, 4961, 90);
    EndPage(dc);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);

    const std::vector<PrintedDocument> docs = capture.Documents();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].name, "Liste");
    EXPECT_EQ(docs[0].path, "") << "recorded only";
    EXPECT_EQ(docs[0].end, PrintedDocument::End::Ended);
    ASSERT_EQ(docs[0].pages.size(), 2u);
    ASSERT_EQ(docs[0].pages[0].size(), 1u);
    EXPECT_EQ(docs[0].pages[0][0].text, "one");
    EXPECT_EQ(docs[0].pages[0][0].point.y, 200);
    EXPECT_EQ(docs[0].pages[0][0].clip.right, 4961) << "the whole page";
    ASSERT_EQ(docs[0].pages[1].size(), 2u);
    EXPECT_EQ(docs[0].pages[1][0].format, UINT(DT_RIGHT | DT_NOPREFIX));
    EXPECT_EQ(docs[0].pages[1][1].call, winseam::DrawCall::LineTo);
}

TEST_F(Printer, DocumentsGoToTheNextFreeNumberOfThePrintFolderNeverThroughALink) {
    TempDir dir;
    winseam::PrintFolder folder(dir.PathOf(""));
    // Two numbers are taken: 1 by a file and 2 by a link to a file that does not exist. The
    // documents must go to 3 and 4; writing through the link would have created elsewhere.pdf.
    dir.WriteFile("print-1.pdf", "somebody's");
    std::filesystem::create_symlink(dir.PathOf("elsewhere.pdf"), dir.PathOf("print-2.pdf"));
    winseam::DebugCapture trace;
    for (int pages : {1, 3}) {
        HDC dc = PrinterDC();
        EXPECT_GT(PrintPages(dc, pages), 0);
        DeleteDC(dc);
    }
    EXPECT_EQ(ReadText(dir.PathOf("print-1.pdf")), "somebody's");
    EXPECT_FALSE(std::filesystem::exists(dir.PathOf("elsewhere.pdf")));
    EXPECT_EQ(PdfPages(dir.PathOf("print-3.pdf")), 1);
    EXPECT_EQ(PdfPages(dir.PathOf("print-4.pdf")), 3);
    // 4961 dots at 600 per inch are 4961 * 72 / 600 = 595.32 points.
    EXPECT_EQ(PdfPageSize(dir.PathOf("print-4.pdf")).substr(0, 6), "595.32");
    const std::vector<std::string> texts = PdfPageTexts(dir.PathOf("print-4.pdf"));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[2].find("Page 3"), std::string::npos);
    // The first line comes when the file is opened, the second from EndDoc once it is complete.
    EXPECT_NE(trace.Text().find("Printing \"Report\" to " + dir.PathOf("print-3.pdf") + "\n"),
              std::string::npos);
    EXPECT_NE(trace.Text().find("Printed 3 pages to " + dir.PathOf("print-4.pdf") + "\n"),
              std::string::npos);
}

// The file's numbers (sizes, positions, the stretched texts' factors) do not follow the
// thread's locale.
TEST_F(Printer, APdfWrittenUnderADecimalCommaReadsTheSame) {
    TempDir dir;
    winseam::PrintFolder folder(dir.PathOf(""));
    {
        // Lives from the creation of the context to its deletion, so the whole file is written
        // while the comma is active; the checks run outside its scope.
        ScopedCommaLocale comma;
        // Without a comma locale in effect the test would prove nothing.
        ASSERT_TRUE(comma.Active());
        HDC dc = PrinterDC();
        EXPECT_GT(PrintPages(dc, 2), 0);
        DeleteDC(dc);
    }
    EXPECT_EQ(PdfPageSize(dir.PathOf("print-1.pdf")), "595.32 x 841.92 pts (A4)");
    const std::vector<std::string> texts = PdfPageTexts(dir.PathOf("print-1.pdf"));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[1].find("Page 2"), std::string::npos) << texts[1];
}

TEST_F(Printer, ThePrintFolderIsASettingAndTheTemporaryFolderWithoutOne) {
    const char* before = std::getenv("OV_PRINT_FOLDER");
    // Copied, because setenv and unsetenv may invalidate what getenv returned. before itself is
    // used later only to tell unset from empty.
    const std::string saved = before ? before : "";
    unsetenv("OV_PRINT_FOLDER");
    EXPECT_EQ(winseam::CurrentPrintFolder(), std::filesystem::temp_directory_path().string());
    setenv("OV_PRINT_FOLDER", "/srv/prints", 1);
    EXPECT_EQ(winseam::CurrentPrintFolder(), "/srv/prints");
    {
        // The seam wins over the environment while it lives, and the setting counts again
        // afterwards.
        winseam::PrintFolder folder("/home/user/out");
        EXPECT_EQ(winseam::CurrentPrintFolder(), "/home/user/out");
    }
    EXPECT_EQ(winseam::CurrentPrintFolder(), "/srv/prints");
    before ? setenv("OV_PRINT_FOLDER", saved.c_str(), 1) : unsetenv("OV_PRINT_FOLDER");
}

TEST_F(Printer, ADocumentWithAnOutputFileGoesThere) {
    TempDir dir;
    // With an output path StartDoc does not ask for the print folder, so this one need not exist.
    winseam::PrintFolder folder(dir.PathOf("unused"));
    HDC dc = PrinterDC();
    const std::u16string out = winimpl::Utf8ToUtf16(dir.PathOf("chosen.pdf"));
    ASSERT_GT(Start(dc, u"Report", out.c_str()), 0);
    StartPage(dc);
    EndPage(dc);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    EXPECT_EQ(PdfPages(dir.PathOf("chosen.pdf")), 1);
}

TEST_F(Printer, FailuresAreReportedAndLeaveNoFile) {
    const struct {
        const char* what;
        PrintCall call;
        // The results expected from the four calls in order. One failing call makes the later ones
        // fail too: a refused page leaves no page to end, and the failed document ends with
        // SP_ERROR.
        int start, startPage, endPage, endDoc;
        const char* told;
    } cases[] = {
        {"the document refused", PrintCall::StartDoc, SP_ERROR, SP_ERROR, SP_ERROR, SP_ERROR,
         "Printing \"Report\" failed: the printer refused the document"},
        {"a page refused", PrintCall::StartPage, 1, SP_ERROR, SP_ERROR, SP_ERROR,
         "failed: the printer refused a page"},
        {"a page not written", PrintCall::EndPage, 1, 1, SP_ERROR, SP_ERROR,
         "failed: page 1 could not be written"},
        {"the document not written", PrintCall::EndDoc, 1, 1, 1, SP_ERROR,
         "failed: the document could not be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        winseam::PrintFolder folder(dir.PathOf(""));
        // Also writes the file, so that the empty folder at the end shows it was removed.
        winseam::PrintCapture capture(true);
        std::vector<std::string> told;
        // told is captured by reference, so the handler has to be taken away before told goes out
        // of scope.
        winseam::SetPrintFailureHandler([&](const std::string& m) { told.push_back(m); });
        {
            winseam::PrintCallFailure failure(c.call);
            HDC dc = PrinterDC();
            EXPECT_EQ(Start(dc), c.start);
            EXPECT_EQ(StartPage(dc), c.startPage);
            EXPECT_EQ(EndPage(dc), c.endPage);
            EXPECT_EQ(EndDoc(dc), c.endDoc);
            DeleteDC(dc);
        }
        winseam::SetPrintFailureHandler(nullptr);
        ASSERT_EQ(told.size(), 1u) << "told once";
        EXPECT_NE(told[0].find(c.told), std::string::npos) << told[0];
        EXPECT_TRUE(dir.IsEmpty());
        const auto docs = capture.Documents();
        // A refused document never reaches the capture; one that began is recorded as failed.
        if (c.start > 0) {
            ASSERT_EQ(docs.size(), 1u);
            EXPECT_EQ(docs[0].end, PrintedDocument::End::Failed);
        }
    }
}

TEST_F(Printer, AMissingFolderFailsTheDocument) {
    TempDir dir;
    winseam::PrintFolder folder(dir.PathOf("gone"));
    std::string told;
    winseam::SetPrintFailureHandler([&](const std::string& m) { told = m; });
    HDC dc = PrinterDC();
    EXPECT_EQ(Start(dc), SP_ERROR);
    DeleteDC(dc);
    winseam::SetPrintFailureHandler(nullptr);
    // No file was opened, so the message names the folder from the error and no output path.
    EXPECT_EQ(told, "Printing \"Report\" failed: print folder " + dir.PathOf("gone") +
                        ": No such file or directory");
}

// A file that cannot grow (the file size limit of the process) fails the page or the
// document as a full disk would. Run in a child, where the limit stays.
TEST_F(Printer, AFileThatCannotBeWrittenFailsTheDocument) {
    TempDir dir;
    // Flushed before the fork, or text still in the buffers could be written by both processes.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        winseam::PrintFolder folder(dir.PathOf(""));
        // By default SIGXFSZ ends the process; ignored, the write fails with EFBIG instead and the
        // printer can report it.
        std::signal(SIGXFSZ, SIG_IGN);
        // Less than three pages need, so writing fails partway. Lowering the hard limit as well
        // cannot be undone without privilege.
        const rlimit limit{512, 512};
        setrlimit(RLIMIT_FSIZE, &limit);
        HDC dc = PrinterDC();
        const int result = PrintPages(dc, 3);
        DeleteDC(dc);
        // _exit skips the exit handlers and the destructors of objects copied from the parent,
        // which leaves the folder for the parent to check. Exit code 0 means that PrintPages
        // failed as expected.
        _exit(result == SP_ERROR ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(dir.IsEmpty()) << "the broken file is removed";
}

TEST_F(Printer, AnAbortedDocumentLeavesNoFileAndDeletingTheContextAbortsIt) {
    TempDir dir;
    winseam::PrintFolder folder(dir.PathOf(""));
    winseam::PrintCapture capture(true);
    for (bool abort : {true, false}) {
        SCOPED_TRACE(abort ? "aborted" : "deleted");
        HDC dc = PrinterDC();
        ASSERT_GT(Start(dc), 0);
        StartPage(dc);
        EndPage(dc);
        if (abort) {
            EXPECT_GT(AbortDoc(dc), 0);
        }
        // After AbortDoc there is no open document left to abort; in the other case the sink's
        // destructor does it.
        DeleteDC(dc);
    }
    EXPECT_TRUE(dir.IsEmpty());
    const auto docs = capture.Documents();
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0].end, PrintedDocument::End::Aborted);
    EXPECT_EQ(docs[1].end, PrintedDocument::End::Aborted);
}

// The device names of a block: driver, device and port.
template <class Char> std::vector<std::basic_string<Char>> Names(HGLOBAL block) {
    auto* names = static_cast<const DEVNAMES*>(GlobalLock(block));
    // The offsets count characters, so they are added to a Char pointer; the texts are copied
    // before the block is unlocked.
    const Char* base = reinterpret_cast<const Char*>(names);
    std::vector<std::basic_string<Char>> out = {
        base + names->wDriverOffset, base + names->wDeviceOffset, base + names->wOutputOffset};
    GlobalUnlock(block);
    return out;
}

PRINTDLG Dialog() {
    PRINTDLG pd{};
    pd.lStructSize = sizeof pd;
    return pd;
}

// Nulls the fields afterwards, so the same record can be used for another dialog or freed again.
void Free(PRINTDLG& pd) {
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    if (pd.hDC) DeleteDC(pd.hDC);
    pd.hDevMode = pd.hDevNames = nullptr;
    pd.hDC = nullptr;
}

TEST_F(Printer, TheDefaultPrinterComesInTheWidthOfTheCall) {
    PRINTDLG wide = Dialog();
    wide.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    ASSERT_TRUE(PrintDlgW(&wide));
    EXPECT_EQ(Names<char16_t>(wide.hDevNames),
              (std::vector<std::u16string>{u"PDF", u"PDF", u"FILE:"}));
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(wide.hDevMode));
    EXPECT_EQ(std::u16string(mode->dmDeviceName), u"PDF");
    EXPECT_EQ(mode->dmCopies, 1);
    EXPECT_EQ(mode->dmPaperSize, DMPAPER_A4);
    GlobalUnlock(wide.hDevMode);
    EXPECT_EQ(GetDeviceCaps(wide.hDC, HORZRES), 4961);
    Free(wide);

    PRINTDLG narrow = Dialog();
    narrow.Flags = PD_RETURNDEFAULT;
    ASSERT_TRUE(PrintDlgA(&narrow));
    EXPECT_EQ(Names<char>(narrow.hDevNames), (std::vector<std::string>{"PDF", "PDF", "FILE:"}));
    // Tells the narrow mode from the wide one, whose record is larger.
    EXPECT_EQ(GlobalSize(narrow.hDevMode), sizeof(DEVMODEA));
    EXPECT_EQ(narrow.hDC, nullptr);
    Free(narrow);
}

TEST_F(Printer, ThePrintDialogAnswersAsTheScriptSays) {
    const struct {
        const char* what;
        DWORD flags;
        bool noPrinter;
        bool ok;
        WORD copies;
        bool toFile;
        BOOL result;
        DWORD error;
        // The expected split of the copies: with PD_USEDEVMODECOPIES 3 copies are 3 in the mode
        // and 1 in the record, without it 1 and 3. The zeros of the FALSE cases are not checked.
        short modeCopies;
        WORD recordCopies;
        bool printToFile;
    } cases[] = {
        {"cancelled", 0, false, false, 1, false, FALSE, 0, 0, 0, false},
        {"copies in the device mode", PD_USEDEVMODECOPIES, false, true, 3, false, TRUE, 0, 3, 1,
         false},
        {"copies in the record", 0, false, true, 3, false, TRUE, 0, 1, 3, false},
        {"to a file", 0, false, true, 1, true, TRUE, 0, 1, 1, true},
        {"to a file with the box hidden", PD_HIDEPRINTTOFILE, false, true, 1, true, TRUE, 0, 1, 1,
         false},
        {"no printer", 0, true, true, 1, false, FALSE, PDERR_NODEFAULTPRN, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<winseam::NoPrinter> gone;
        if (c.noPrinter) gone = std::make_unique<winseam::NoPrinter>();
        winseam::PrintDialogScript script;
        c.ok ? script.Answer(c.copies, c.toFile) : script.Cancel();
        PRINTDLG pd = Dialog();
        pd.Flags = c.flags | PD_RETURNDC;
        pd.nMinPage = 1;
        pd.nMaxPage = 9;
        EXPECT_EQ(PrintDlgW(&pd), c.result);
        EXPECT_EQ(CommDlgExtendedError(), c.error);
        // The dialog is recorded even when there is no printer: it is answered first, and the
        // printer is looked for afterwards. So chosen is true there although the call returns
        // FALSE.
        ASSERT_EQ(script.Dialogs().size(), 1u);
        EXPECT_EQ(script.Dialogs()[0].maxPage, 9);
        EXPECT_EQ(script.Dialogs()[0].chosen, c.ok);
        if (c.result) {
            auto* mode = static_cast<DEVMODEW*>(GlobalLock(pd.hDevMode));
            EXPECT_EQ(mode->dmCopies, c.modeCopies);
            GlobalUnlock(pd.hDevMode);
            EXPECT_EQ(pd.nCopies, c.recordCopies);
            EXPECT_EQ((pd.Flags & PD_PRINTTOFILE) != 0, c.printToFile);
            EXPECT_NE(pd.hDC, nullptr);
        }
        Free(pd);
    }
}

TEST_F(Printer, PrintDialogMisuseIsRefused) {
    PRINTDLG bad = Dialog();
    bad.lStructSize -= 1;
    EXPECT_FALSE(PrintDlgW(&bad));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    EXPECT_FALSE(PrintDlgW(nullptr));
    PRINTDLG held = Dialog();
    held.Flags = PD_RETURNDEFAULT;
    ASSERT_TRUE(PrintDlgW(&held));
    // The first call filled both handles; overwriting them would lose the blocks, so the second is
    // refused and Free still has them to release.
    EXPECT_FALSE(PrintDlgW(&held)) << "the handles must be null";
    EXPECT_EQ(CommDlgExtendedError(), PDERR_RETDEFFAILURE);
    Free(held);
    winseam::NoPrinter gone;
    PRINTDLG none = Dialog();
    none.Flags = PD_RETURNDEFAULT;
    EXPECT_FALSE(PrintDlgW(&none));
    EXPECT_EQ(CommDlgExtendedError(), PDERR_NODEFAULTPRN);
    // A refused call leaves the handles as they came, so there is nothing to free.
    EXPECT_EQ(none.hDevMode, nullptr);
}

TEST_F(Printer, AnUnansweredPrintDialogIsCancelledAndTheDriverCanAnswerIt) {
    winseam::DebugCapture trace;
    PRINTDLG pd = Dialog();
    EXPECT_FALSE(PrintDlgW(&pd));
    // 0 after FALSE tells a cancel from an error.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(trace.Text(), "PrintDialog -> cancel\n");
    // There is no script here, so the driver's answer is the one the next dialog gets.
    windriver::AnswerNextPrintDialog(2);
    pd.Flags = PD_USEDEVMODECOPIES;
    EXPECT_TRUE(PrintDlgW(&pd));
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(pd.hDevMode));
    EXPECT_EQ(mode->dmCopies, 2);
    GlobalUnlock(pd.hDevMode);
    Free(pd);
    windriver::CancelNextPrintDialog();
    EXPECT_FALSE(PrintDlgW(&pd));
}

} // namespace

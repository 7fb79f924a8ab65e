/*
 * Checks the print job in a scripted printing environment: tests arm dialog answers or call
 * failures, run a job, and compare Print's result with the recorded dialogs, documents and device
 * context counts. Pages come from the OnePage function, and small subclasses change single steps
 * where a test needs a state that a plain job does not reach. The remaining tests call the job's
 * methods directly, without Print, to check the page range, the device names and the index slots.
 */
#include "gprintjob.h"

#include "tempdir.h"
#include "testprinting.h"
#include "winseam_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace {

using winseam::PrintCall;
using winseam::PrintedDocument;

class PrintJob : public PrintingAppTest {
protected:
    // The copies in the application's device mode.
    short AppCopies() const {
        auto* mode = static_cast<DEVMODE*>(GlobalLock(m_app->m_hDevMode));
        // The -1 marks a device mode that could not be locked, so it cannot pass for a real number
        // of copies.
        const short copies = mode ? mode->dmCopies : -1;
        GlobalUnlock(m_app->m_hDevMode);
        return copies;
    }
};

// One page with one line on it.
void OnePage(GPrintJob& job) {
    // The unit is local, so it is gone when this function returns, before the job ends the
    // document.
    SyntheticUnit unit(&job);
    unit.PrintBody();
    unit.StartPage();
    unit.PrintText(TEXT("Zeile"));
    unit.EndPage();
}

// An empty end in a row means that no document was recorded, because Print stopped early or
// StartDoc was refused. A failing EndPage or EndDoc comes after StartDoc, so a document exists and
// its end is Failed. Without a page function the job still starts and ends a document with zero
// pages, which counts as done.
TEST_F(PrintJob, PrintTellsWhatHappened) {
    enum class Answer { None, Ok, Cancel };
    const struct {
        const char* what;
        bool dialog;
        Answer answer;
        bool noPrinter;
        std::optional<PrintCall> failure;
        bool pages;
        // Print maps every dialog result except IDOK to PrintCancelled, so an unanswered dialog,
        // or one without a printer, is reported like a cancelled one.
        int result;
        size_t dialogsShown;
        std::optional<PrintedDocument::End> end;
    } cases[] = {
        {"the default printer",
         false,
         Answer::None,
         false,
         {},
         true,
         GPrintJob::PrintDone,
         0,
         PrintedDocument::End::Ended},
        {"the print dialog",
         true,
         Answer::Ok,
         false,
         {},
         true,
         GPrintJob::PrintDone,
         1,
         PrintedDocument::End::Ended},
        {"the print dialog cancelled",
         true,
         Answer::Cancel,
         false,
         {},
         true,
         GPrintJob::PrintCancelled,
         1,
         {}},
        {"an unanswered print dialog",
         true,
         Answer::None,
         false,
         {},
         true,
         GPrintJob::PrintCancelled,
         1,
         {}},
        {"no printer", false, Answer::None, true, {}, true, GPrintJob::PrintFailed, 0, {}},
        {"no printer for the dialog",
         true,
         Answer::Ok,
         true,
         {},
         true,
         GPrintJob::PrintCancelled,
         1,
         {}},
        {"the document refused",
         false,
         Answer::None,
         false,
         PrintCall::StartDoc,
         true,
         GPrintJob::PrintFailed,
         0,
         {}},
        {"a page not written", false, Answer::None, false, PrintCall::EndPage, true,
         GPrintJob::PrintFailed, 0, PrintedDocument::End::Failed},
        {"the document not written", true, Answer::Ok, false, PrintCall::EndDoc, true,
         GPrintJob::PrintFailed, 1, PrintedDocument::End::Failed},
        {"no page printed",
         false,
         Answer::None,
         false,
         {},
         false,
         GPrintJob::PrintDone,
         0,
         PrintedDocument::End::Ended},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        winseam::PrintDialogScript script;
        if (c.answer == Answer::Ok) script.Answer();
        if (c.answer == Answer::Cancel) script.Cancel();
        // The optionals hold a condition only in the rows that need it, and they end with the
        // iteration.
        std::optional<winseam::NoPrinter> gone;
        if (c.noPrinter) gone.emplace();
        std::optional<winseam::PrintCallFailure> failure;
        if (c.failure) failure.emplace(*c.failure);
        winseam::PrintCapture capture;
        FunctionJob job(c.pages ? std::function<void(FunctionJob&)>(OnePage)
                                : std::function<void(FunctionJob&)>(),
                        c.dialog);
        EXPECT_EQ(job.Print(), c.result);
        EXPECT_EQ(script.Dialogs().size(), c.dialogsShown);
        const auto docs = capture.Documents();
        // An ASSERT, because docs[0] is read below and must exist.
        ASSERT_EQ(docs.size(), c.end ? 1u : 0u);
        if (!c.end) continue;
        EXPECT_EQ(docs[0].end, *c.end);
        EXPECT_EQ(docs[0].name, "") << "no document name";
        // Pages are counted only for documents that ended; for the failed ones the result and the
        // end are enough.
        if (c.end == PrintedDocument::End::Ended) {
            EXPECT_EQ(docs[0].pages.size(), c.pages ? 1u : 0u);
        }
    }
}

TEST_F(PrintJob, WithoutAnApplicationTheDefaultPrinterPrintsNothingButTheDialogStillWorks) {
    // Without the application, SetupDefaultPrinter leaves m_pPD zeroed and Print stops at its
    // device context check. The dialog path falls back to the dialog's own DoModal, so it can
    // still succeed.
    m_app.reset();
    winseam::PrintCapture capture;
    FunctionJob silent(OnePage);
    EXPECT_EQ(silent.Print(), GPrintJob::PrintFailed);
    ASSERT_NE(silent.m_pPD, nullptr);
    EXPECT_EQ(silent.m_pPD->hDevNames, nullptr) << "a zeroed copy";
    winseam::PrintDialogScript script;
    script.Answer();
    FunctionJob asked(OnePage, true);
    EXPECT_EQ(asked.Print(), GPrintJob::PrintDone);
    // The single document is the second job's; the silent one never reached StartDoc.
    EXPECT_EQ(capture.Documents().size(), 1u);
    // The fixture sees that the job gave back the device mode and names that no application
    // keeps.
}

TEST_F(PrintJob, ThePrintDialogShowsTheWholeRangeAndTheDefaultPrinterNoDialog) {
    winseam::PrintDialogScript script;
    script.Answer();
    FunctionJob asked(OnePage, true);
    EXPECT_EQ(asked.Print(), GPrintJob::PrintDone);
    ASSERT_EQ(script.Dialogs().size(), 1u);
    const winseam::PrintDialogRecord shown = script.Dialogs()[0];
    // A new print info spans 1 to 0xFFFF, and SyncPageRange copies both limits into from and to
    // before the dialog opens.
    EXPECT_EQ(shown.minPage, 1);
    EXPECT_EQ(shown.maxPage, 0xFFFF);
    EXPECT_EQ(shown.fromPage, 1);
    EXPECT_EQ(shown.toPage, 0xFFFF);
    // The mask picks out three flags and the expected value has two of them, so this also checks
    // that PD_NOPAGENUMS is clear.
    EXPECT_EQ(shown.flags & (PD_NOPAGENUMS | PD_RETURNDC | PD_USEDEVMODECOPIES),
              PD_RETURNDC | PD_USEDEVMODECOPIES);
    EXPECT_EQ(asked.m_pInfo->m_strPageDesc, CStringW(u"Page %u\nPages %u-%u\n"));
    EXPECT_TRUE(asked.UsesInfoDialog());

    FunctionJob silent(OnePage);
    EXPECT_EQ(silent.Print(), GPrintJob::PrintDone);
    EXPECT_EQ(script.Dialogs().size(), 1u) << "none more";
    EXPECT_EQ(silent.m_pPD->Flags & PD_PRINTTOFILE, 0u) << "print to file cannot arise";
}

TEST_F(PrintJob, SyncPageRangeRaisesTheMaximumAndSelectsTheWholeRange) {
    FunctionJob job(OnePage, true);
    // Built by hand in Print's order: NeedPrintDialog reads m_pInfo, and SyncPageRange acts only
    // when m_pDialog is the print info's own. As the minimum 5 exceeds the maximum 3, the maximum
    // rises to 5, and from and to both become 5.
    job.m_pInfo = new GPrintInfo;
    job.m_pDialog = job.NeedPrintDialog();
    job.m_pInfo->SetMinPage(5);
    job.m_pInfo->SetMaxPage(3);
    EXPECT_TRUE(job.SyncPageRange());
    EXPECT_EQ(job.m_pInfo->GetMaxPage(), 5u);
    EXPECT_EQ(job.m_pInfo->GetFromPage(), 5u);
    EXPECT_EQ(job.m_pInfo->GetToPage(), 5u);
    EXPECT_EQ(job.m_pPD, &job.m_pDialog->m_pd);
}

// The dialog is answered with 3 copies, which land in the application's device mode. OnEndPrinting
// sets them back to 1 only when the document ended, so a failed EndDoc leaves the 3 in place.
TEST_F(PrintJob, AfterASuccessfulPrintTheSharedDeviceModeHasOneCopyAgain) {
    const struct {
        const char* what;
        bool fails;
        short copies;
    } cases[] = {{"printed", false, 1}, {"failed", true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        winseam::PrintDialogScript script;
        script.Answer(3);
        winseam::PrintCapture capture;
        std::optional<winseam::PrintCallFailure> failure;
        if (c.fails) failure.emplace(PrintCall::EndDoc);
        short during = 0;
        FunctionJob job(
            [&](FunctionJob& j) {
                // Read while the pages print, before OnEndPrinting can reset the value. It shows
                // that the 3 was in effect, so a final 1 is not just the starting value.
                during = AppCopies();
                OnePage(j);
            },
            true);
        job.Print();
        EXPECT_EQ(during, 3);
        EXPECT_EQ(AppCopies(), c.copies);
    }
}

// The file is asked for after the print dialog and before the document starts. Cancelling
// therefore leaves no document at all, while a chosen name becomes the document's output path.
TEST_F(PrintJob, PrintingToAFileAsksForItsNameWithTheFrameworksStrings) {
    TempDir dir;
    const struct {
        const char* what;
        bool chosen;
        int result;
    } cases[] = {{"chosen", true, GPrintJob::PrintDone},
                 {"cancelled", false, GPrintJob::PrintFileCancelled}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        winseam::PrintDialogScript script;
        script.Answer(1, true);
        winseam::FileDialogScript files;
        c.chosen ? files.Answer(dir.PathOf("report.pdf")) : files.Cancel();
        winseam::PrintCapture capture(true);
        FunctionJob job(OnePage, true);
        EXPECT_EQ(job.Print(), c.result);
        ASSERT_EQ(files.Dialogs().size(), 1u);
        const winseam::FileDialogRecord& asked = files.Dialogs()[0];
        EXPECT_FALSE(asked.open);
        EXPECT_EQ(asked.defaultExtension, "pdf");
        EXPECT_EQ(asked.fileName, "Output.pdf");
        EXPECT_EQ(asked.filter, "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||");
        EXPECT_EQ(asked.title, "Print to File");
        // OFN_HIDEREADONLY (0x4), OFN_OVERWRITEPROMPT (0x2) and OFN_PATHMUSTEXIST (0x800) add up
        // to 0x806.
        EXPECT_EQ(asked.flags, DWORD(0x806));
        const auto docs = capture.Documents();
        ASSERT_EQ(docs.size(), c.chosen ? 1u : 0u);
        if (c.chosen) {
            EXPECT_EQ(docs[0].path, dir.PathOf("report.pdf"));
            EXPECT_TRUE(std::filesystem::exists(dir.PathOf("report.pdf")));
        }
    }
}

// A job whose print-dialog data lost its device mode after the device context was made, so
// that Print returns while the CDC still holds the device context.
class NoModeJob : public FunctionJob {
public:
    using FunctionJob::FunctionJob;
    // The base makes the CDC while the data is still whole; clearing hDevMode afterwards fails
    // Print's check before StartDoc. EndDoc, which normally detaches the CDC, does not run, so
    // that is left to the job's destructor.
    CDC* CreatePrinterDC() override {
        CDC* dc = FunctionJob::CreatePrinterDC();
        m_pPD->hDevMode = nullptr;
        return dc;
    }
};

// The rows cover both owners of the device context, the job's own copy and the print info's
// dialog, on paths where EndDoc has detached the CDC and on paths where it has not.
TEST_F(PrintJob, TheDeviceContextIsDeletedOnceOnEveryPath) {
    const struct {
        const char* what;
        bool dialog;
        bool loseMode;
        std::optional<PrintCall> failure;
        int result;
    } cases[] = {
        {"printed on the default printer", false, false, {}, GPrintJob::PrintDone},
        {"printed through the dialog", true, false, {}, GPrintJob::PrintDone},
        {"returned early on the default printer", false, true, {}, GPrintJob::PrintFailed},
        {"returned early after the dialog", true, true, {}, GPrintJob::PrintFailed},
        {"the document refused", true, false, PrintCall::StartDoc, GPrintJob::PrintFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        winseam::PrintDialogScript script;
        script.Answer();
        winseam::PrintCapture capture;
        std::optional<winseam::PrintCallFailure> failure;
        if (c.failure) failure.emplace(*c.failure);
        const winseam::GdiCounts before = winseam::GdiCountsNow();
        {
            // The inner block destroys the job before the counts are compared. Deletion goes
            // through a GPrintJob pointer and so relies on the virtual destructor.
            std::unique_ptr<GPrintJob> job;
            if (c.loseMode) {
                job = std::make_unique<NoModeJob>(OnePage, c.dialog);
            } else {
                job = std::make_unique<FunctionJob>(OnePage, c.dialog);
            }
            EXPECT_EQ(job->Print(), c.result);
        }
        EXPECT_EQ(winseam::GdiCountsNow().liveDCs, before.liveDCs);
        EXPECT_EQ(winseam::GdiCountsNow().staleDeletes, before.staleDeletes);
    }
}

TEST_F(PrintJob, TheDeviceNamesAndTheDocumentInfoComeFromThePrintDialogData) {
    FunctionJob job;
    // The x shows that a failed call empties the text instead of leaving it as it was.
    CString driver = TEXT("x"), device, output;
    EXPECT_FALSE(job.GetDeviceNames(driver, device, output));
    EXPECT_TRUE(driver.IsEmpty());
    job.SetupDefaultPrinter();
    ASSERT_TRUE(job.GetDeviceNames(driver, device, output));
    EXPECT_EQ(driver, CString(TEXT("PDF")));
    EXPECT_EQ(device, CString(TEXT("PDF")));
    EXPECT_EQ(output, CString(TEXT("FILE:")));
    // Uninitialized here: GetDocInfo zeroes the whole structure before filling it, so the null
    // name and output below are its work.
    DOCINFO info;
    job.GetDocInfo(&info);
    EXPECT_EQ(info.cbSize, static_cast<int>(sizeof(DOCINFO)));
    EXPECT_EQ(info.lpszDocName, nullptr);
    EXPECT_EQ(info.lpszOutput, nullptr);
    job.m_strOutput = TEXT("/tmp/x.pdf");
    job.GetDocInfo(&info);
    EXPECT_EQ(CString(info.lpszOutput), CString(TEXT("/tmp/x.pdf")));
}

class MarginJob : public FunctionJob {
public:
    MarginJob(CRect margins, CRect* body)
        : FunctionJob(OnePage), m_margins(margins), m_body(body) {}
    BOOL GetMargins(RECT* margins) override {
        *margins = m_margins;
        return TRUE;
    }
    // GetPageRect has run by the time Print calls this, so m_rectBody is final. The document gets
    // no page.
    void PrintPages() override { *m_body = m_rectBody; }

private:
    CRect m_margins;
    CRect* m_body;
};

// The page is 4961 by 7016. The first row gives a right edge of 4961 - 300 = 4661 and a bottom
// edge of 7016 - 400 = 6616. In the second the edges cross, with left at 3000 and right at 4961 -
// 3000 = 1961, and NormalizeRect turns them into 1961 to 3000.
TEST_F(PrintJob, MarginsNarrowTheBodyButNotThePage) {
    const struct {
        RECT margins;
        RECT body;
    } cases[] = {
        {{100, 200, 300, 400}, {100, 200, 4661, 6616}},
        {{3000, 0, 3000, 0}, {1961, 0, 3000, 7016}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.margins.left);
        CRect body;
        MarginJob job(c.margins, &body);
        EXPECT_EQ(job.Print(), GPrintJob::PrintDone);
        EXPECT_EQ(body, c.body);
        EXPECT_EQ(job.m_rectPage, (RECT{0, 0, 4961, 7016}));
        // In MM_TEXT one logical unit is one pixel, so DPtoLP leaves the drawing rectangle equal
        // to the page.
        EXPECT_EQ(job.m_pInfo->m_rectDraw, (RECT{0, 0, 4961, 7016}));
        // The CDC object lives until the job's destructor and only loses its handle in EndDoc, so
        // its printing mark can still be read.
        EXPECT_TRUE(job.m_pDC->m_bPrinting);
        EXPECT_EQ(job.m_pDC->GetSafeHdc(), nullptr) << "detached at the end";
    }
}

TEST_F(PrintJob, IndexEntriesCollectInTheSelectedSlotAndNest) {
    FunctionJob job;
    GIndexItem item;
    item.m_strText = TEXT("lost");
    // No slot is selected yet, so this entry is dropped and appears nowhere below.
    job.AddIndexEntry(item);
    GPrintIndexTree* root = nullptr;
    {
        GSelectPrintJobIndexTree top(&job, &root);
        item.m_strText = TEXT("Kapitel");
        job.AddIndexEntry(item);
        ASSERT_NE(root, nullptr);
        SyntheticUnit unit(&job);
        {
            // This slot is the address of a field inside the root tree's array. Growing that array
            // can move its elements, so nothing may be added to the root tree while this scope
            // lasts; both entries here go to the child tree.
            GSelectPrintJobIndexTree inner(&unit, &root->ElementAt(0).m_pChildren);
            item.m_strText = TEXT("Abschnitt");
            unit.AddIndexEntry(item);
            unit.AddIndexEntry(item);
        }
        // Reusing item works because Add stores a copy: the child tree hangs on the stored Kapitel
        // entry, while item's own m_pChildren is still null.
        item.m_strText = TEXT("Anhang");
        unit.AddIndexEntry(item);
    }
    EXPECT_EQ(job.m_ppIndexTree, nullptr) << "the slot before";
    // Kapitel and Anhang are at the top; the two Abschnitt entries count in the child tree only.
    ASSERT_EQ(root->GetSize(), 2);
    EXPECT_EQ(root->GetAt(1).m_strText, CString(TEXT("Anhang")));
    ASSERT_NE(root->GetAt(0).m_pChildren, nullptr);
    EXPECT_EQ(root->GetAt(0).m_pChildren->GetSize(), 2);
    delete root; // and its children with it
}

} // namespace

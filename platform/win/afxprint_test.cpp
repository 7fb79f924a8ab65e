/*
 * Checks the printing classes against a scripted print dialog and a PDF printer: default flags,
 * who owns handles and device contexts, the application's printer selection, point font heights,
 * the framework's strings and the array exceptions. Ownership is checked by comparing counts of
 * live device contexts and global memory before and after. The scripts must be set up before the
 * dialogs run, as they supply the dialogs' answers in order.
 */
#include "afxdlgs.h"
#include "afxext.h"
#include "afxtempl.h"
#include "livecounts.h"
#include "winseam_printing.h"
#include "winseam_system.h"

#include <gtest/gtest.h>

namespace {

class MfcPrinting : public LiveObjectsAndMemoryTest {};

TEST_F(MfcPrinting, APrintDialogAsksForTheDeviceContextAndASetupDialogDoesNot) {
    CPrintDialog print(FALSE);
    CPrintDialog setup(TRUE, PD_ALLPAGES);
    EXPECT_EQ(print.m_pd.Flags, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                    PD_HIDEPRINTTOFILE | PD_NOSELECTION | PD_RETURNDC);
    // For a setup dialog the constructor keeps nothing of the PD_ALLPAGES passed in or of the
    // print defaults.
    EXPECT_EQ(setup.m_pd.Flags, PD_PRINTSETUP);
    EXPECT_EQ(print.m_pd.lStructSize, sizeof(PRINTDLG));
}

TEST_F(MfcPrinting, ThePrintInfoOwnsItsDialogAndTheDeviceContextThatMade) {
    winseam::PrintDialogScript script;
    script.Answer(2);
    HGLOBAL mode = nullptr, names = nullptr;
    {
        CPrintInfo info;
        EXPECT_EQ(info.GetMinPage(), 1u);
        EXPECT_EQ(info.GetMaxPage(), 0xFFFFu);
        EXPECT_EQ(info.m_nCurPage, 1u);
        EXPECT_TRUE(info.m_bContinuePrinting);
        EXPECT_EQ(info.m_pPD->m_pd.Flags & PD_NOPAGENUMS, 0u);
        ASSERT_EQ(info.m_pPD->DoModal(), IDOK);
        EXPECT_EQ(info.m_pPD->GetCopies(), 2);
        EXPECT_NE(info.m_pPD->GetPrinterDC(), nullptr);
        // Saved because info is destroyed at the end of the block while the two memory blocks live
        // on.
        mode = info.m_pPD->m_pd.hDevMode;
        names = info.m_pPD->m_pd.hDevNames;
    }
    // GlobalFree returns null on success, so this also shows that the handle was still valid.
    EXPECT_EQ(GlobalFree(mode), nullptr) << "the device mode is the caller's";
    EXPECT_EQ(GlobalFree(names), nullptr);
}

TEST_F(MfcPrinting, CreatePrinterDcReplacesTheOneItHeld) {
    CPrintDialog dialog(FALSE);
    EXPECT_EQ(dialog.CreatePrinterDC(), nullptr) << "no device names yet";
    PRINTDLG defaults{};
    defaults.lStructSize = sizeof defaults;
    defaults.Flags = PD_RETURNDEFAULT;
    ASSERT_TRUE(PrintDlg(&defaults));
    dialog.m_pd.hDevMode = defaults.hDevMode;
    dialog.m_pd.hDevNames = defaults.hDevNames;
    HDC first = dialog.CreatePrinterDC();
    ASSERT_NE(first, nullptr);
    // Counted with the first device context alive. An equal count after the second call means the
    // first was deleted, not merely forgotten.
    const int live = winseam::GdiCountsNow().liveDCs;
    HDC second = dialog.CreatePrinterDC();
    EXPECT_NE(second, first);
    EXPECT_EQ(winseam::GdiCountsNow().liveDCs, live);
    DeleteDC(second);
    GlobalFree(defaults.hDevMode);
    GlobalFree(defaults.hDevNames);
}

TEST_F(MfcPrinting, TheApplicationHandsItsPrinterToTheDialogAndKeepsTheChoice) {
    winseam::PrintDialogScript script;
    script.Answer(3);
    script.Cancel();
    const int before = winseam::LiveGlobalMemory();
    {
        CWinApp app;
        EXPECT_EQ(app.DoPrintDialog(nullptr), IDCANCEL);
        CPrintDialog first(FALSE);
        EXPECT_EQ(app.DoPrintDialog(&first), IDOK);
        ASSERT_NE(app.m_hDevNames, nullptr) << "the default printer, fetched";
        EXPECT_EQ(first.m_pd.hDevMode, app.m_hDevMode);
        // Two blocks, the device mode and the device names, now held by the application.
        EXPECT_EQ(winseam::LiveGlobalMemory(), before + 2);
        CPrintDialog second(FALSE);
        EXPECT_EQ(app.DoPrintDialog(&second), IDCANCEL);
        EXPECT_EQ(second.m_pd.hDevMode, app.m_hDevMode) << "the same selection";
        // The second dialog was cancelled, so the 3 can come only from the device mode handed over
        // by the application.
        EXPECT_EQ(second.GetCopies(), 3) << "as chosen the first time";
        EXPECT_EQ(winseam::LiveGlobalMemory(), before + 2);
        // Neither the dialog nor the application deletes this device context, so the test must.
        DeleteDC(first.m_pd.hDC);
    }
    EXPECT_EQ(winseam::LiveGlobalMemory(), before) << "freed with the application";
    // With no default printer to fetch, the names stay null and the dialog ends as cancelled.
    winseam::NoPrinter gone;
    CWinApp app;
    CPrintDialog dialog(FALSE);
    EXPECT_EQ(app.DoPrintDialog(&dialog), IDCANCEL);
    EXPECT_EQ(app.m_hDevNames, nullptr);
}

TEST_F(MfcPrinting, PointFontsAreTenthsOfAPointOnTheirDevice) {
    CDC printer;
    printer.Attach(CreateDCW(nullptr, u"PDF", nullptr, nullptr));
    // The 11 point case checks rounding: 600 * 110 / 720 is 91.67, which becomes 92. On a screen
    // of 96 dpi, 9 points are 96 * 90 / 720 = 12.
    const struct {
        const char* what;
        int tenths;
        CDC* dc;
        LONG height;
    } cases[] = {
        {"9 points on the printer", 90, &printer, -75},
        {"11 points on the printer", 110, &printer, -92},
        {"9 points on the screen", 90, nullptr, -12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(c.tenths, TEXT("Arial"), c.dc));
        LOGFONT lf{};
        font.GetLogFont(&lf);
        EXPECT_EQ(lf.lfHeight, c.height);
        EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(CString(lf.lfFaceName), CString(TEXT("Arial")));
    }
    LOGFONT bold{};
    bold.lfHeight = 90;
    bold.lfWeight = FW_BOLD;
    CFont font;
    ASSERT_TRUE(font.CreatePointFontIndirect(&bold, &printer));
    LOGFONT lf{};
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -75);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    CFont none;
    // A null face name makes the call fail without creating a font.
    EXPECT_FALSE(none.CreatePointFont(90, nullptr));
}

TEST_F(MfcPrinting, TheFrameworksPrintStringsAreThere) {
    const struct {
        UINT id;
        const char16_t* text;
    } cases[] = {{AFX_IDS_PREVIEWPAGEDESC, u"Page %u\nPages %u-%u\n"},
                 {AFX_IDS_PRINTDEFAULTEXT, u"pdf"},
                 {AFX_IDS_PRINTDEFAULT, u"Output.pdf"},
                 {AFX_IDS_PRINTFILTER, u"PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||"},
                 {AFX_IDS_PRINTCAPTION, u"Print to File"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CStringW text;
        EXPECT_TRUE(text.LoadString(c.id));
        EXPECT_EQ(text, CStringW(c.text));
    }
}

TEST_F(MfcPrinting, ArraysThrowTheInvalidArgumentExceptionForIndicesOutside) {
    CArray<int, int> values;
    values.Add(1);
    values.Add(3);
    values.InsertAt(1, 2);
    // An index equal to the size, here 3, is allowed and appends; the insertion before it turned
    // 1, 3 into 1, 2, 3.
    values.InsertAt(3, 4);
    ASSERT_EQ(values.GetSize(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(values[i], i + 1);
    CTypedPtrArray<CPtrArray, int*> pointers;
    int x = 5;
    pointers.Add(&x);
    EXPECT_EQ(*pointers.GetAt(0), 5);
    // RemoveAt(3, 2) starts at a valid index, but its two elements would reach index 4 of an array
    // of 4, so the count is checked as well as the start.
    const struct {
        const char* what;
        std::function<void()> misuse;
    } cases[] = {
        {"GetAt past the end", [&] { values.GetAt(4); }},
        {"GetAt before the start", [&] { values.GetAt(-1); }},
        {"InsertAt past the end", [&] { values.InsertAt(6, 0); }},
        {"RemoveAt past the end", [&] { values.RemoveAt(3, 2); }},
        {"a negative size", [&] { values.SetSize(-1); }},
        {"a typed pointer past the end", [&] { pointers.GetAt(1); }},
        {"a typed pointer inserted past the end", [&] { pointers.InsertAt(2, &x); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.misuse();
            ADD_FAILURE() << "no exception";
        } catch (CInvalidArgException* e) {
            e->Delete();
        }
    }
    // The size after all the misuse shows that the checks come before any change to the array.
    EXPECT_EQ(values.GetSize(), 4) << "nothing changed";
}

} // namespace

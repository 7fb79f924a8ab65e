// Test helper for printing: a job whose pages a test gives as a function (on the default
// printer, or through the print dialog), a print unit with synthetic metrics (its fonts follow
// the layer's metrics rule, so every position is a small exact number), the texts a page drew
// and fixtures that check that a test leaves no device context, GDI object or global memory
// behind and deletes nothing twice, one of them with an application object.
#pragma once

#include "gprintjob.h"
#include "gprintunit.h"
#include "printcounts.h"
#include "winseam_drawing.h"
#include "winseam_printing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PrintingTest : public testing::Test {
protected:
    void SetUp() override { m_counts.emplace(); }
    void TearDown() override { m_counts->Check(); }

private:
    std::optional<PrintCounts> m_counts;
};

// With an application object (the default printer's keeper) and its main window (the parent of
// print units' rich-edit controls), made after the counts and gone before they are checked.
class PrintingAppTest : public PrintingTest {
protected:
    void SetUp() override {
        PrintingTest::SetUp();
        m_app = std::make_unique<CWinApp>();
        ASSERT_TRUE(
            m_frame.CreateExW(0, nullptr, u"Main", WS_POPUP, 0, 0, 500, 400, nullptr, nullptr));
        m_app->m_pMainWnd = &m_frame;
    }
    void TearDown() override {
        m_frame.DestroyWindow();
        m_app.reset();
        PrintingTest::TearDown();
    }
    std::unique_ptr<CWinApp> m_app;
    CWnd m_frame;
};

// A job that prints `pages` on the default printer (no dialog), or with the print info's
// dialog when `useDialog` is set.
class FunctionJob : public GPrintJob {
public:
    explicit FunctionJob(std::function<void(FunctionJob&)> pages = {}, bool useDialog = false)
        : m_pages(std::move(pages)), m_useDialog(useDialog) {}
    CPrintDialog* NeedPrintDialog() override {
        if (m_useDialog) return GPrintJob::NeedPrintDialog();
        SetupDefaultPrinter();
        return nullptr;
    }
    void PrintPages() override {
        if (m_pages) m_pages(*this);
    }

private:
    std::function<void(FunctionJob&)> m_pages;
    bool m_useDialog;
};

// A unit with fonts of the metrics rule: the body font is 100 pixels high (a line of 120, an
// average character 50 wide, a narrow one 25, a wide one 75), header and footer fonts 50 (a
// line of 60). Its bands are two lines of their fonts; the margins are 100. The header and
// footer print what the test gives; with `headings` every page starts with the column
// headings.
class SyntheticUnit : public GPrintUnit {
public:
    explicit SyntheticUnit(GPrintJob* job) : GPrintUnit(job) {}
    ~SyntheticUnit() override {
        if (m_old && m_pJob && m_pJob->m_pDC) ::SelectObject(m_pJob->m_pDC->m_hDC, m_old);
    }
    void CreateFonts() override {
        m_body.CreateFontIndirect(Font(-100));
        m_small.CreateFontIndirect(Font(-50));
    }
    void InitMetrics() override {
        m_nBodyLineHeight = m_nHeadingLineHeight = 120;
        m_nHeaderLineHeight = m_nFooterLineHeight = 60;
        m_nHeaderBandHeight = m_nFooterBandHeight = 120;
        m_nLeftMargin = m_nRightMargin = 100;
        CalcBodyRect();
    }
    BOOL PrintBody() override {
        GPrintUnit::PrintBody();
        m_old = ::SelectObject(m_pJob->m_pDC->m_hDC, m_body.GetSafeHandle());
        return TRUE;
    }
    void StartPage() override {
        GPrintUnit::StartPage();
        if (m_headings) PrintColumnHeadings(0, 0);
    }
    void PrintHeader() override { Small(m_header, true); }
    void PrintFooter() override { Small(m_footer, false); }

    // A font of the rule's height `height` (negative: the character height).
    static const LOGFONT* Font(LONG height) {
        static LOGFONT f{};
        f = LOGFONT{};
        f.lfHeight = height;
        f.lfCharSet = DEFAULT_CHARSET;
        for (int i = 0; TEXT("Arial")[i]; ++i)
            f.lfFaceName[i] = TEXT("Arial")[i];
        return &f;
    }

    CString m_header;
    CString m_footer;
    bool m_headings = false;
    CFont m_body;
    CFont m_small;

private:
    void Small(const CString& text, bool header) {
        if (text.IsEmpty()) return;
        CDC* dc = m_pJob->m_pDC;
        HGDIOBJ old = ::SelectObject(dc->m_hDC, m_small.GetSafeHandle());
        header ? PrintHeaderText(text) : PrintFooterText(text);
        ::SelectObject(dc->m_hDC, old);
    }

    HGDIOBJ m_old = nullptr;
};

// The text, rectangle and format of a recorded call, for comparing with a table.
struct DrawnText {
    std::string text;
    RECT rect{};
    UINT format = 0;
    bool operator==(const DrawnText& o) const {
        return text == o.text && EqualRect(&rect, &o.rect) && format == o.format;
    }
};

inline std::ostream& operator<<(std::ostream& out, const DrawnText& d) {
    return out << '"' << d.text << "\" (" << d.rect.left << ", " << d.rect.top << ", "
               << d.rect.right << ", " << d.rect.bottom << ") format 0x" << std::hex << d.format
               << std::dec;
}

// The DrawText records of a page, in order.
inline std::vector<DrawnText> TextsOf(const std::vector<winseam::DrawRecord>& page) {
    std::vector<DrawnText> texts;
    for (const winseam::DrawRecord& r : page)
        if (r.call == winseam::DrawCall::DrawText) texts.push_back({r.text, r.rect, r.format});
    return texts;
}

// Only the texts of the DrawText records of a page.
inline std::vector<std::string> WordsOf(const std::vector<winseam::DrawRecord>& page) {
    std::vector<std::string> words;
    for (const DrawnText& t : TextsOf(page))
        words.push_back(t.text);
    return words;
}

// Prints one document of a synthetic unit on the default printer (the application object is
// the test's), recorded only, and gives its pages; `body` prints into the unit after PrintBody.
inline std::vector<std::vector<winseam::DrawRecord>>
PrintSynthetic(const std::function<void(SyntheticUnit&)>& body, int* result = nullptr) {
    winseam::PrintCapture capture;
    FunctionJob job([&](FunctionJob& j) {
        SyntheticUnit unit(&j);
        unit.PrintBody();
        body(unit);
    });
    const int printed = job.Print();
    if (result) *result = printed;
    const auto docs = capture.Documents();
    return docs.empty() ? std::vector<std::vector<winseam::DrawRecord>>() : docs.back().pages;
}

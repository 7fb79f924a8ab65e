// A real document: a report of rows under a header, column headings and a footer, with a
// wrapped cell carried to the next page and an index, written as a PDF file and read back by
// pdfinfo and pdftotext.
#include "gprintjob.h"

#include "pdfcheck.h"
#include "tempdir.h"
#include "testprinting.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The header names the page.
class ReportUnit : public SyntheticUnit {
public:
    using SyntheticUnit::SyntheticUnit;
    void PrintHeader() override {
        // StartPage calls PrintHeader for each page and EndPage raises m_nCurPage only after the
        // footer, so the number read here is that of the open page. The text has to be set before
        // the base call that prints it.
        m_header.Format(TEXT("Punktliste\x1F") TEXT("ROVA plankit\x1EPage %u"),
                        m_pJob->m_pInfo->m_nCurPage);
        SyntheticUnit::PrintHeader();
    }
};

void Report(GPrintJob& job) {
    ReportUnit unit(&job);
    unit.m_footer = TEXT("Maker & Co.\x1Fwww.maker.example");
    unit.m_headings = true;
    // The columns go in before PrintBody, whose SetupColumns gives each its x from the widths
    // known by then.
    unit.InsertColumn(0, TEXT("Name"), 0.2);
    unit.InsertColumn(1, TEXT("Rechtswert"), 0.3);
    unit.InsertColumn(2, TEXT("Bemerkung"), 0.3);
    unit.PrintBody();
    // Declared after the unit, so the guard puts the previous font back while the unit still
    // exists.
    GSelectUnitFont font(&unit, &unit.m_body);
    unit.StartPage();
    for (int row = 1; row <= 60; ++row) {
        CString name, value;
        name.Format(TEXT("P%03d"), row);
        value.Format(TEXT("%d.250"), 4500000 + row);
        // Room for one body line is enough to start a row, so a wrapping cell may begin near the
        // end of the page and leave a rest.
        unit.EnsureRoom(GPrintUnit::BodyLine);
        unit.PrintCell(0, name, 0);
        unit.PrintCell(1, value, DT_RIGHT);
        unit.PrintCell(2,
                       row == 54 ? TEXT("a remark long enough to need three lines of the "
                                        "column before it ends on the next page")
                                 : TEXT("ok"),
                       GPrintUnit::kWrap);
        // For row 54 this starts page 2 and prints the rest of the remark there; row 55 follows
        // below it.
        unit.EndRow(TRUE);
    }
    GPrintIndexTree tree;
    GIndexItem item;
    item.m_strText = TEXT("Punkte");
    item.m_nFlags = GIndexItem::IndexShowPage | GIndexItem::IndexDotLeader;
    item.m_nPage = 1;
    tree.Add(item);
    // An empty text still advances by one line, which leaves a gap before the index.
    unit.PrintText(TEXT(""));
    unit.PrintIndex(&tree, 0);
    unit.EndPage();
}

class PrintedReport : public PrintingAppTest {};

bool Has(const std::string& page, const std::string& text) {
    return page.find(text) != std::string::npos;
}

TEST_F(PrintedReport, IsAnA4PdfWhosePagesHoldTheirTexts) {
    TempDir dir;
    winseam::PrintFolder folder(dir.PathOf(""));
    winseam::PrintCapture capture(true);
    FunctionJob job(Report);
    ASSERT_EQ(job.Print(), GPrintJob::PrintDone);
    const auto docs = capture.Documents();
    ASSERT_EQ(docs.size(), 1u);
    const std::string path = dir.PathOf("print-1.pdf");
    EXPECT_EQ(docs[0].path, path);
    EXPECT_EQ(PdfPages(path), 2);
    // At 600 dots per inch this is 4961 by 7016 pixels: 4961 x 72 / 600 = 595.32.
    EXPECT_EQ(PdfPageSize(path), "595.32 x 841.92 pts (A4)");
    const std::vector<std::string> pages = PdfPageTexts(path);
    ASSERT_EQ(pages.size(), 2u);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p + 1);
        const std::string& page = pages[static_cast<size_t>(p)];
        EXPECT_TRUE(Has(page, "Punktliste")) << page;
        EXPECT_TRUE(Has(page, "ROVA plankit"));
        EXPECT_TRUE(Has(page, "Page " + std::to_string(p + 1)));
        EXPECT_TRUE(Has(page, "Name"));
        EXPECT_TRUE(Has(page, "Bemerkung"));
        EXPECT_TRUE(Has(page, "Maker & Co."));
        EXPECT_TRUE(Has(page, "www.maker.example"));
    }
    EXPECT_TRUE(Has(pages[0], "P001"));
    // Row 54 itself still stands on page 1, with 4500000 + 54 in its second column. P055 must not,
    // since the carried remark forces the page break.
    EXPECT_TRUE(Has(pages[0], "4500054.250"));
    EXPECT_TRUE(Has(pages[0], "a remark long enough"));
    EXPECT_FALSE(Has(pages[0], "P055"));
    EXPECT_TRUE(Has(pages[1], "next page")) << "the rest of the wrapped cell";
    EXPECT_TRUE(Has(pages[1], "P060"));
    EXPECT_TRUE(Has(pages[1], "Punkte....")) << "the index with its dots";
}

} // namespace

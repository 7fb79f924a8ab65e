// A real list report: a point list of two column ranges printed by the list's print command
// into a PDF file, read back by pdfinfo and pdftotext, under a decimal-comma thread locale.
#include "ovlistprint.h"

#include "pdfcheck.h"
#include "tempdir.h"
#include "testlistprint.h"
#include "testlocale.h"
#include "winseam_printing.h"

#include <gtest/gtest.h>

namespace {

using namespace testlist;

class PrintedList : public ListPrintTest {};

bool Has(const std::string& page, const std::string& text) {
    return page.find(text) != std::string::npos;
}

TEST_F(PrintedList, IsAPdfOfTwoRangesWhosePagesHoldHeaderHeadingsRowsAndFooter) {
    // The comma locale stays in force for the whole print, so a number formatted through the C
    // locale would show up as a wrong page size or cell text.
    ScopedCommaLocale comma;
    TestList& list = PointList(80);
    TempDir dir;
    winseam::PrintFolder folder(dir.PathOf(""));
    // With true the capture also writes the document as a file into the print folder, which
    // pdfinfo and pdftotext read below.
    winseam::PrintCapture capture(true);
    PrintList(list);
    ASSERT_EQ(capture.Documents().size(), 1u);
    const std::string path = dir.PathOf("print-1.pdf");
    EXPECT_EQ(capture.Documents()[0].path, path);
    EXPECT_EQ(PdfPages(path), 4);
    // The size follows from the dots: 4961 / 600 x 72 = 595.32 and 7016 / 600 x 72 = 841.92.
    EXPECT_EQ(PdfPageSize(path), "595.32 x 841.92 pts (A4)");
    const std::vector<std::string> pages = PdfPageTexts(path);
    ASSERT_EQ(pages.size(), 4u);
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p + 1);
        const std::string& page = pages[static_cast<size_t>(p)];
        const bool xy = p < 2;
        EXPECT_TRUE(Has(page, kPrintedAt)) << page;
        EXPECT_TRUE(Has(page, "ROVA plankit"));
        EXPECT_TRUE(Has(page, "Page " + std::to_string(p + 1)));
        EXPECT_TRUE(Has(page, "Name"));
        // These texts occur once in the report: P1's X on the first page, P79's Y (5600000 - 79)
        // on the second and its Z on the fourth.
        EXPECT_EQ(Has(page, "4500001.125"), p == 0);
        EXPECT_EQ(Has(page, "5599921.5"), p == 1) << "row P79's Y";
        EXPECT_EQ(Has(page, "19.75"), p == 3) << "row P79's Z";
        // Rows P72 to P79 stand on the second page of either range.
        EXPECT_EQ(Has(page, "P79"), p % 2 == 1);
        EXPECT_EQ(Has(page, "P0 "), p % 2 == 0);
        EXPECT_EQ(Has(page, " Z"), !xy);
        EXPECT_TRUE(Has(page, "Copyright (C) VARN AG Varnwerk"));
        EXPECT_TRUE(Has(page, "www.varnwerk.example"));
    }
}

} // namespace

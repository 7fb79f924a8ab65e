// Test helper: what Debian's poppler-utils read from a PDF file: its number of pages
// (pdfinfo) and the text of each page (pdftotext, the layout kept).
#pragma once

#include "runprocess.h"

#include <string>
#include <vector>

// The "Pages:" figure of pdfinfo; -1 when pdfinfo fails or gives none.
inline int PdfPages(const std::string& path) {
    const ProcessResult r = RunProcess({"/usr/bin/pdfinfo", path});
    if (r.status != 0) return -1;
    const size_t at = r.out.find("\nPages:");
    return at == std::string::npos ? -1 : std::stoi(r.out.substr(at + 7));
}

// The "Page size:" line of pdfinfo after its label ("595.32 x 841.92 pts (A4)"); empty when
// there is none.
inline std::string PdfPageSize(const std::string& path) {
    const ProcessResult r = RunProcess({"/usr/bin/pdfinfo", path});
    const size_t at = r.out.find("Page size:");
    if (r.status != 0 || at == std::string::npos) return {};
    const size_t start = r.out.find_first_not_of(' ', at + 10);
    return r.out.substr(start, r.out.find('\n', start) - start);
}

// The text of each page as pdftotext -layout gives it (pages end with a form feed); empty
// when pdftotext fails.
inline std::vector<std::string> PdfPageTexts(const std::string& path) {
    const ProcessResult r = RunProcess({"/usr/bin/pdftotext", "-layout", path, "-"});
    std::vector<std::string> pages;
    if (r.status != 0) return pages;
    size_t start = 0;
    for (size_t feed = r.out.find('\f'); feed != std::string::npos;
         feed = r.out.find('\f', start)) {
        pages.push_back(r.out.substr(start, feed - start));
        start = feed + 1;
    }
    return pages;
}

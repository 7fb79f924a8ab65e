// Inside the window layer: the printer model behind CreateDC and the document
// calls of wingdi.h, the print dialog's answers (commdlg.h) and the PDF files
// that printed pages are replayed into.
#pragma once

#include "gdiimpl.h"
#include "windows.h"
#include "winseam_printing.h"

#include <memory>
#include <string>
#include <vector>

namespace winimpl {

// The printer: A4 portrait at 600 dots per inch.
DeviceCaps PrinterCaps();
// The printer's device name, "PDF".
extern const char16_t kPrinterName[];
// False while the seam has taken the printer away.
bool PrinterPresent();

// The default printer's device mode and device names as new movable global
// blocks, their texts in UTF-16 (wide) or UTF-8; false, and nothing
// allocated, without a printer.
bool DefaultPrinterHandles(bool wide, HGLOBAL& devMode, HGLOBAL& devNames);

// A printer device context for the device that the device names (and the
// device mode, when given) name, as CreateDC gives it; null for missing,
// short or damaged blocks. `wide` tells the width of their texts.
HDC CreateDCFromHandles(HGLOBAL devNames, HGLOBAL devMode, bool wide);

// The print dialog's answer: the seam's script, then the UI driver's queue,
// else a cancel (with a line in the debug trace). Fills in the record's answer.
struct PrintDialogAnswer {
    bool chosen = false;
    WORD copies = 1;
    bool printToFile = false;
};
PrintDialogAnswer AnswerPrintDialog(winseam::PrintDialogRecord& record);
void QueuePrintDialogAnswer(const PrintDialogAnswer& answer);

// Creates "print-N.pdf" in `folder` for writing with the next free N (from 1),
// exclusively and never through a symbolic link; the descriptor and its path,
// or -1 with the reason.
int CreatePrintFile(const std::string& folder, std::string& path, std::string& error);
// Opens a file that the user chose for writing (created or emptied); -1 with
// the reason when it cannot be.
int OpenChosenFile(const std::string& path, std::string& error);

// Writes pages of drawing records into a PDF file through cairo. The page size
// and the unit of the records come from the device's capabilities.
class PdfWriter {
public:
    // Takes the descriptor, which it closes.
    PdfWriter(int fd, const DeviceCaps& caps);
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;
    // Draws one page; false with the reason once the file cannot be written.
    bool Page(const std::vector<winseam::DrawRecord>& records, std::string& error);
    // Completes the file and closes it; false with the reason when it could
    // not be written whole.
    bool Finish(std::string& error);

    struct State;

private:
    std::unique_ptr<State> m_state;
};

} // namespace winimpl

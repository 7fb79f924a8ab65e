// The printer model: the one printer "PDF", its device contexts and their documents, and the
// seams that take the printer away, fail document calls, choose the print folder, capture what
// is printed and hear of prints that failed.
#include "winprinter.h"
#include "wintext.h"
#include "winwindow.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace winseam {

// Held by the capture and by each open document recorded into it, so a document that outlives the
// capture still has a place to write. m guards the documents and is not held together with P().m.
struct PrintCapture::Store {
    std::mutex m;
    bool alsoWrite = false;
    std::vector<PrintedDocument> documents;
};

} // namespace winseam

namespace {

using winseam::PrintCall;
using winseam::PrintedDocument;

struct Printing {
    std::mutex m;
    bool noPrinter = false;
    // Indexed by the value of PrintCall, so an enumerator above 3 needs a longer array.
    bool failing[4] = {};
    bool folderSet = false;
    std::string folder;
    std::shared_ptr<winseam::PrintCapture::Store> capture;
    std::function<void(const std::string&)> failureHandler;
};

Printing& P() {
    static Printing* printing = new Printing;
    return *printing;
}

bool Failing(PrintCall call) {
    std::lock_guard<std::mutex> lock(P().m);
    return P().failing[static_cast<int>(call)];
}

void TellFailure(const std::string& message) {
    OutputDebugStringA((message + "\n").c_str());
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard<std::mutex> lock(P().m);
        // The handler runs from a copy after the lock is gone: if it called SetPrintFailureHandler
        // or CurrentPrintFolder under this non-recursive mutex, it would deadlock.
        handler = P().failureHandler;
    }
    if (handler) handler(message);
}

// The document of one printer device context, from StartDoc to its end.
class PrinterSink : public winimpl::DrawSink {
public:
    explicit PrinterSink(const winimpl::DeviceCaps& caps) : m_caps(caps) {}
    ~PrinterSink() override {
        // When the last holder of the sink lets go with a document still open, the document is
        // aborted and its file removed.
        if (m_open) AbortDoc();
    }

    void Record(const winseam::DrawRecord& record) override {
        // Drawing before, between and after pages belongs to no page and is dropped.
        if (m_inPage) m_page.push_back(record);
    }

    int StartDoc(const std::string& name, const std::string* output) {
        if (m_open) return SP_ERROR;
        m_name = name;
        // The last document's path must go first, or What() would name it in a refusal.
        m_path.clear();
        if (Failing(PrintCall::StartDoc)) {
            TellFailure(What() + " failed: the printer refused the document");
            return SP_ERROR;
        }
        std::shared_ptr<winseam::PrintCapture::Store> capture;
        // Without a capture the document is written; with one it is written only if alsoWrite asks
        // for it. Recording alone leaves m_pdf null and m_path empty, which the later steps test.
        bool write = true;
        {
            std::lock_guard<std::mutex> lock(P().m);
            capture = P().capture;
        }
        if (capture) {
            std::lock_guard<std::mutex> lock(capture->m);
            write = capture->alsoWrite;
        }
        // The file is opened before m_open is set, so a failure leaves the sink closed, nothing in
        // the capture, and the next StartDoc possible.
        if (write && !OpenFile(output)) return SP_ERROR;
        m_capture = capture;
        m_open = true;
        m_failed = false;
        m_pages = 0;
        if (m_capture) {
            std::lock_guard<std::mutex> lock(m_capture->m);
            // An index, not a pointer: the vector may reallocate when another context adds its
            // document.
            m_document = m_capture->documents.size();
            m_capture->documents.push_back({m_path, name, {}, PrintedDocument::End::Open});
        }
        return 1;
    }

    int StartPage() {
        if (!m_open || m_inPage) return SP_ERROR;
        // m_inPage stays false, so the EndPage that follows is refused as well and the page's
        // drawing is dropped.
        if (Failing(PrintCall::StartPage)) return Fail("the printer refused a page");
        m_inPage = true;
        m_page.clear();
        return 1;
    }

    int EndPage() {
        if (!m_open || !m_inPage) return SP_ERROR;
        // The page is closed and counted before anything can fail, so the messages number pages
        // from 1 and a failed page cannot be ended twice.
        m_inPage = false;
        ++m_pages;
        std::vector<winseam::DrawRecord> page = std::move(m_page);
        m_page.clear();
        std::string error;
        if (Failing(PrintCall::EndPage))
            return Fail("page " + std::to_string(m_pages) + " could not be written");
        // After a failure nothing more goes to the file, which will be discarded, but later pages
        // can still reach the capture.
        if (m_pdf && !m_failed && !m_pdf->Page(page, error))
            return Fail("page " + std::to_string(m_pages) + " could not be written: " + error);
        if (m_capture) {
            std::lock_guard<std::mutex> lock(m_capture->m);
            m_capture->documents[m_document].pages.push_back(std::move(page));
        }
        return m_failed ? SP_ERROR : 1;
    }

    int EndDoc() {
        if (!m_open) return SP_ERROR;
        // A page left open is ended first so that it is part of the document; if that fails,
        // m_failed is set and the checks below skip Finish.
        if (m_inPage) EndPage();
        std::string error;
        if (!m_failed && Failing(PrintCall::EndDoc))
            Fail("the document could not be written");
        else if (!m_failed && m_pdf && !m_pdf->Finish(error))
            Fail("the document could not be written: " + error);
        const bool failed = m_failed;
        if (failed)
            Discard();
        else if (m_pdf)
            OutputDebugStringA(("Printed " + std::to_string(m_pages) + " page" +
                                (m_pages == 1 ? "" : "s") + " to " + m_path + "\n")
                                   .c_str());
        Close(failed ? PrintedDocument::End::Failed : PrintedDocument::End::Ended);
        return failed ? SP_ERROR : 1;
    }

    int AbortDoc() {
        if (!m_open) return SP_ERROR;
        // An abort is not a failure: it writes a trace but does not reach the failure handler.
        if (!m_path.empty()) OutputDebugStringA((What() + " aborted\n").c_str());
        Discard();
        Close(PrintedDocument::End::Aborted);
        return 1;
    }

private:
    // A page or the document failed: said once, and the document fails at its end.
    int Fail(const std::string& why) {
        // Only a document's first failure is told. If page 1 of 3 cannot be written, pages 2 and 3
        // are not tried and EndDoc returns SP_ERROR without a second message.
        if (!m_failed) TellFailure(What() + " failed: " + why);
        m_failed = true;
        return SP_ERROR;
    }

    // The file of the document: the one chosen, else the print folder's next.
    bool OpenFile(const std::string* output) {
        std::string path, error;
        const int fd = output
                           ? winimpl::OpenChosenFile(*output, error)
                           : winimpl::CreatePrintFile(winseam::CurrentPrintFolder(), path, error);
        if (fd < 0) {
            TellFailure(What() + " failed: " + error);
            return false;
        }
        // Set only once the file is open, so the failure message above names no output file and
        // Discard unlinks only what this sink opened.
        m_path = output ? *output : path;
        m_pdf = std::make_unique<winimpl::PdfWriter>(fd, m_caps);
        OutputDebugStringA((What() + "\n").c_str());
        return true;
    }

    // "Printing", the document's name when it has one, and where it goes.
    std::string What() const {
        return "Printing" + (m_name.empty() ? "" : " \"" + m_name + "\"") +
               (m_path.empty() ? "" : " to " + m_path);
    }

    // A document that is not complete leaves no file behind.
    void Discard() {
        m_pdf.reset();
        if (!m_path.empty()) unlink(m_path.c_str());
    }

    void Close(PrintedDocument::End end) {
        // The outcome must be stored before m_capture is released. m_name and m_path stay until
        // the next StartDoc, which the sink is then ready for.
        if (m_capture) {
            std::lock_guard<std::mutex> lock(m_capture->m);
            m_capture->documents[m_document].end = end;
        }
        m_pdf.reset();
        m_capture = nullptr;
        m_open = m_inPage = false;
        m_page.clear();
    }

    winimpl::DeviceCaps m_caps;
    bool m_open = false;
    bool m_inPage = false;
    bool m_failed = false;
    int m_pages = 0;
    std::string m_name;
    std::string m_path;
    std::vector<winseam::DrawRecord> m_page;
    std::unique_ptr<winimpl::PdfWriter> m_pdf;
    std::shared_ptr<winseam::PrintCapture::Store> m_capture;
    size_t m_document = 0;
};

PrinterSink* PrinterOf(HDC dc, std::shared_ptr<winimpl::DrawSink>& keep) {
    // keep holds the sink alive while the raw pointer is used. A context whose sink is not a
    // PrinterSink gives null, which WithPrinter turns into SP_ERROR.
    keep = winimpl::SinkOf(dc);
    return dynamic_cast<PrinterSink*>(keep.get());
}

template <class F> int WithPrinter(HDC dc, F f) {
    std::shared_ptr<winimpl::DrawSink> keep;
    PrinterSink* printer = PrinterOf(dc, keep);
    return printer ? f(*printer) : SP_ERROR;
}

bool IsPrinterName(std::u16string_view name) {
    return winimpl::SameClassName(name, winimpl::kPrinterName);
}

// The name of a device mode's device (at most CCHDEVICENAME characters); the
// printer's for a null mode.
std::u16string DeviceOf(const DEVMODEW* mode) {
    if (!mode) return winimpl::kPrinterName;
    // The name may fill all CCHDEVICENAME characters without a NUL; the view's length bounds the
    // search, and find then gives npos, so substr takes the whole field.
    const std::u16string_view name(mode->dmDeviceName, CCHDEVICENAME);
    return std::u16string(name.substr(0, name.find(u'\0')));
}

std::u16string DeviceOf(const DEVMODEA* mode) {
    if (!mode) return winimpl::kPrinterName;
    return winimpl::Utf8ToUtf16(
        std::string(mode->dmDeviceName, strnlen(mode->dmDeviceName, CCHDEVICENAME)));
}

HDC CreatePrinterDC(std::u16string_view device, const std::u16string& modeDevice) {
    // Both names must be the printer's: "PDF" with a mode for "Plotter" gives no context.
    if (!winimpl::PrinterPresent() || !IsPrinterName(device) || !IsPrinterName(modeDevice))
        return nullptr;
    const winimpl::DeviceCaps caps = winimpl::PrinterCaps();
    return winimpl::CreateRecordingDC(std::make_shared<PrinterSink>(caps), caps,
                                      {0, 0, caps.horzRes, caps.vertRes});
}

std::string Utf8Of(LPCWSTR text) {
    // Null becomes empty here, so whether an output file was given is passed on separately, as a
    // null or non-null pointer.
    return text ? winimpl::Utf16ToUtf8(text) : std::string();
}

int StartDocUtf8(HDC dc, const std::string& name, const std::string* output) {
    return WithPrinter(dc, [&](PrinterSink& p) { return p.StartDoc(name, output); });
}

} // namespace

namespace winimpl {

const char16_t kPrinterName[] = u"PDF";

DeviceCaps PrinterCaps() {
    DeviceCaps caps;
    // A4, 210 by 297 mm, at 600 dots per inch: 210 / 25.4 * 600 is about 4960.6, rounded to 4961,
    // and 297 / 25.4 * 600 is about 7015.7, rounded to 7016.
    caps.horzRes = 4961;
    caps.vertRes = 7016;
    caps.horzSize = 210;
    caps.vertSize = 297;
    caps.logPixelsX = caps.logPixelsY = 600;
    return caps;
}

bool PrinterPresent() {
    std::lock_guard<std::mutex> lock(P().m);
    return !P().noPrinter;
}

} // namespace winimpl

HDC CreateDCW(LPCWSTR, LPCWSTR device, LPCWSTR, const DEVMODEW* mode) {
    if (!device) return nullptr;
    return CreatePrinterDC(device, DeviceOf(mode));
}

HDC CreateDCA(LPCSTR, LPCSTR device, LPCSTR, const DEVMODEA* mode) {
    if (!device) return nullptr;
    return CreatePrinterDC(winimpl::Utf8ToUtf16(device), DeviceOf(mode));
}

int StartDocW(HDC dc, const DOCINFOW* info) {
    if (!info) return SP_ERROR;
    const std::string output = Utf8Of(info->lpszOutput);
    return StartDocUtf8(dc, Utf8Of(info->lpszDocName), info->lpszOutput ? &output : nullptr);
}

int StartDocA(HDC dc, const DOCINFOA* info) {
    if (!info) return SP_ERROR;
    const std::string output = info->lpszOutput ? info->lpszOutput : "";
    return StartDocUtf8(dc, info->lpszDocName ? info->lpszDocName : "",
                        info->lpszOutput ? &output : nullptr);
}

int EndDoc(HDC dc) {
    return WithPrinter(dc, [](PrinterSink& p) { return p.EndDoc(); });
}

int AbortDoc(HDC dc) {
    return WithPrinter(dc, [](PrinterSink& p) { return p.AbortDoc(); });
}

int StartPage(HDC dc) {
    return WithPrinter(dc, [](PrinterSink& p) { return p.StartPage(); });
}

int EndPage(HDC dc) {
    return WithPrinter(dc, [](PrinterSink& p) { return p.EndPage(); });
}

namespace winseam {

NoPrinter::NoPrinter() {
    std::lock_guard<std::mutex> lock(P().m);
    P().noPrinter = true;
}

NoPrinter::~NoPrinter() {
    std::lock_guard<std::mutex> lock(P().m);
    P().noPrinter = false;
}

PrintCallFailure::PrintCallFailure(PrintCall call) : m_call(call) {
    std::lock_guard<std::mutex> lock(P().m);
    P().failing[static_cast<int>(call)] = true;
}

PrintCallFailure::~PrintCallFailure() {
    std::lock_guard<std::mutex> lock(P().m);
    P().failing[static_cast<int>(m_call)] = false;
}

PrintFolder::PrintFolder(const std::string& path) {
    std::lock_guard<std::mutex> lock(P().m);
    P().folderSet = true;
    P().folder = path;
}

PrintFolder::~PrintFolder() {
    std::lock_guard<std::mutex> lock(P().m);
    P().folderSet = false;
    P().folder.clear();
}

std::string CurrentPrintFolder() {
    {
        // An active PrintFolder wins, then OV_PRINT_FOLDER, then the system's temporary folder,
        // then /tmp if that cannot be found. folderSet decides, not the text, so even an empty
        // path counts as set; an empty environment value counts as unset.
        std::lock_guard<std::mutex> lock(P().m);
        if (P().folderSet) return P().folder;
    }
    const char* setting = std::getenv("OV_PRINT_FOLDER");
    if (setting && *setting) return setting;
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp") : temp.string();
}

PrintCapture::PrintCapture(bool alsoWrite) : m_store(std::make_shared<Store>()) {
    // Set before the store is shared through P(), so no lock is needed yet.
    m_store->alsoWrite = alsoWrite;
    std::lock_guard<std::mutex> lock(P().m);
    P().capture = m_store;
}

PrintCapture::~PrintCapture() {
    std::lock_guard<std::mutex> lock(P().m);
    // Documents already begun keep the store through their own pointer and still record into it; a
    // newer capture is left in place.
    if (P().capture == m_store) P().capture = nullptr;
}

std::vector<PrintedDocument> PrintCapture::Documents() const {
    std::lock_guard<std::mutex> lock(m_store->m);
    // A copy, in which a document still being printed appears with End::Open and the pages ended
    // so far.
    return m_store->documents;
}

void SetPrintFailureHandler(std::function<void(const std::string& message)> handler) {
    std::lock_guard<std::mutex> lock(P().m);
    P().failureHandler = std::move(handler);
}

} // namespace winseam

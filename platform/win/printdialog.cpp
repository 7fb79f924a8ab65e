// The print dialog (PrintDlg) through the seam, the default printer's device mode and names,
// and printer device contexts from them.
#include "winprinter.h"
#include "wintext.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>

namespace winseam {

// Shared by the script object and the dialogs it answers. It has no mutex of its own, so access
// goes through D().m. next is the first answer not yet used: with 3 answers and next at 2, one is
// left.
struct PrintDialogScript::Store {
    std::vector<winimpl::PrintDialogAnswer> answers;
    size_t next = 0;
    std::vector<PrintDialogRecord> dialogs;
};

} // namespace winseam

namespace {

struct Dialogs {
    std::mutex m;
    std::deque<winimpl::PrintDialogAnswer> queued;
    std::shared_ptr<winseam::PrintDialogScript::Store> script;
};

// The object is never deleted, so it stays usable while other statics are destroyed at exit.
Dialogs& D() {
    static Dialogs* dialogs = new Dialogs;
    return *dialogs;
}

// One error per thread: PrintDialog clears it first, Fail sets it and CommDlgExtendedError only
// reads it.
thread_local DWORD t_error = 0;

template <class Char> void CopyName(std::u16string_view name, Char* field, int size) {
    if constexpr (sizeof(Char) == 2)
        winimpl::CopyText(name, field, size);
    else
        winimpl::CopyText(winimpl::Utf16ToUtf8(name), field, size);
}

template <class Mode> HGLOBAL DefaultMode() {
    // GHND gives zeroed, movable memory, so fields not set below read as 0, and the pointer is
    // valid only between GlobalLock and GlobalUnlock.
    HGLOBAL block = GlobalAlloc(GHND, sizeof(Mode));
    auto* mode = static_cast<Mode*>(GlobalLock(block));
    if (!mode) return block;
    CopyName(winimpl::kPrinterName, mode->dmDeviceName, CCHDEVICENAME);
    mode->dmSpecVersion = DM_SPECVERSION;
    mode->dmSize = sizeof(Mode);
    mode->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION;
    mode->dmOrientation = DMORIENT_PORTRAIT;
    mode->dmPaperSize = DMPAPER_A4;
    mode->dmCopies = 1;
    mode->dmPrintQuality = mode->dmYResolution =
        static_cast<short>(winimpl::PrinterCaps().logPixelsY);
    CopyName(u"A4", mode->dmFormName, CCHFORMNAME);
    GlobalUnlock(block);
    return block;
}

// The device names block: the record, then driver, device and port, each with its NUL.
template <class Char> HGLOBAL DefaultNames() {
    const std::u16string texts[] = {u"PDF", winimpl::kPrinterName, u"FILE:"};
    std::basic_string<Char> all;
    WORD offsets[3] = {};
    // Offsets in DEVNAMES count characters from the start of the block, not bytes, so the 8-byte
    // record is 4 wide or 8 narrow characters. The texts then start at 4, 8 and 12 wide, or at 8,
    // 12 and 16 narrow.
    const size_t head = sizeof(DEVNAMES) / sizeof(Char);
    for (int i = 0; i < 3; ++i) {
        offsets[i] = static_cast<WORD>(head + all.size());
        if constexpr (sizeof(Char) == 2)
            all += texts[i];
        else
            all += winimpl::Utf16ToUtf8(texts[i]);
        all += Char(0);
    }
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVNAMES) + all.size() * sizeof(Char));
    auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
    if (!names) return block;
    *names = {offsets[0], offsets[1], offsets[2], DN_DEFAULTPRN};
    std::memcpy(reinterpret_cast<Char*>(names) + head, all.data(), all.size() * sizeof(Char));
    GlobalUnlock(block);
    return block;
}

// The text at a character offset of a locked block of `size` bytes; none when
// it does not end inside the block.
template <class Char>
bool TextAt(const void* block, size_t size, WORD offset, std::basic_string<Char>& text) {
    const size_t chars = size / sizeof(Char);
    // In the 22-byte narrow block of DefaultNames, offset 16 finds "FILE:" with its NUL at 21,
    // while 22 is already outside. A text that runs to the end without a NUL is refused, so the
    // search never reads past the block.
    if (offset >= chars) return false;
    const Char* start = static_cast<const Char*>(block) + offset;
    const Char* end = std::find(start, static_cast<const Char*>(block) + chars, Char(0));
    if (end == static_cast<const Char*>(block) + chars) return false;
    text.assign(start, end);
    return true;
}

template <class Char, class Mode> HDC FromHandles(HGLOBAL devNames, HGLOBAL devMode) {
    const size_t namesSize = GlobalSize(devNames);
    const void* names = namesSize >= sizeof(DEVNAMES) ? GlobalLock(devNames) : nullptr;
    std::basic_string<Char> driver, device, output;
    const bool named =
        names &&
        TextAt(names, namesSize, static_cast<const DEVNAMES*>(names)->wDriverOffset, driver) &&
        TextAt(names, namesSize, static_cast<const DEVNAMES*>(names)->wDeviceOffset, device) &&
        TextAt(names, namesSize, static_cast<const DEVNAMES*>(names)->wOutputOffset, output);
    if (names) GlobalUnlock(devNames);
    if (!named) return nullptr;
    const Mode* mode = nullptr;
    if (devMode) {
        // A block smaller than Mode, such as an ANSI mode given to the wide call, must not be read
        // as one. Without a mode block, mode stays null and the printer's own name stands in for
        // the mode's device.
        if (GlobalSize(devMode) < sizeof(Mode)) return nullptr;
        mode = static_cast<const Mode*>(GlobalLock(devMode));
    }
    HDC dc = CreateDC(driver.c_str(), device.c_str(), output.c_str(), mode);
    if (mode) GlobalUnlock(devMode);
    return dc;
}

template <class Mode> void SetCopies(HGLOBAL devMode, short copies) {
    if (auto* mode = GlobalSize(devMode) >= sizeof(Mode) ? static_cast<Mode*>(GlobalLock(devMode))
                                                         : nullptr) {
        mode->dmCopies = copies;
        GlobalUnlock(devMode);
    }
}

BOOL Fail(DWORD error) {
    t_error = error;
    return FALSE;
}

// PD_RETURNDC: the device context of the chosen printer.
BOOL ReturnDC(LPPRINTDLG pd, bool wide) {
    if (!(pd->Flags & PD_RETURNDC)) return TRUE;
    pd->hDC = winimpl::CreateDCFromHandles(pd->hDevNames, pd->hDevMode, wide);
    return pd->hDC ? TRUE : Fail(PDERR_PRINTERNOTFOUND);
}

// The dialog's OK: the choice goes into the record.
BOOL Chosen(LPPRINTDLG pd, const winimpl::PrintDialogAnswer& answer, bool wide) {
    if (!winimpl::PrinterPresent()) return Fail(PDERR_NODEFAULTPRN);
    // Without names the two blocks are made anew as a pair; a mode the caller brought is freed
    // first, since DefaultPrinterHandles overwrites the handle. With names, both of the caller's
    // handles are kept.
    if (!pd->hDevNames) {
        if (pd->hDevMode) pd->hDevMode = GlobalFree(pd->hDevMode);
        if (!winimpl::DefaultPrinterHandles(wide, pd->hDevMode, pd->hDevNames))
            return Fail(PDERR_NODEFAULTPRN);
    }
    // The copies go to one place and the other gets 1, so that they are not multiplied. For 3
    // copies with PD_USEDEVMODECOPIES the mode gets 3 and nCopies 1; without the flag the mode
    // gets 1 and nCopies 3. An answer of 0 counts as 1.
    const bool inMode = (pd->Flags & PD_USEDEVMODECOPIES) && pd->hDevMode;
    const short copies = static_cast<short>(std::max<WORD>(answer.copies, 1));
    if (pd->hDevMode) {
        if (wide)
            SetCopies<DEVMODEW>(pd->hDevMode, inMode ? copies : 1);
        else
            SetCopies<DEVMODEA>(pd->hDevMode, inMode ? copies : 1);
    }
    pd->nCopies = static_cast<WORD>(inMode ? 1 : copies);
    // PD_PRINTTOFILE may still be set from the caller, so it is cleared unless the answer asks for
    // a file and the box is neither hidden nor disabled.
    const bool fileBox = !(pd->Flags & (PD_HIDEPRINTTOFILE | PD_DISABLEPRINTTOFILE));
    if (answer.printToFile && fileBox)
        pd->Flags |= PD_PRINTTOFILE;
    else
        pd->Flags &= ~PD_PRINTTOFILE;
    return ReturnDC(pd, wide);
}

BOOL PrintDialog(LPPRINTDLG pd, bool wide) {
    // Cleared before any check, so that an error of 0 after FALSE means the dialog was cancelled.
    t_error = 0;
    if (!pd || pd->lStructSize != sizeof(PRINTDLG)) return Fail(CDERR_STRUCTSIZE);
    // The default printer is returned without asking for an answer or recording a dialog. Both
    // handles must come in null, as they are about to be overwritten.
    if (pd->Flags & PD_RETURNDEFAULT) {
        if (pd->hDevMode || pd->hDevNames) return Fail(PDERR_RETDEFFAILURE);
        if (!winimpl::DefaultPrinterHandles(wide, pd->hDevMode, pd->hDevNames))
            return Fail(PDERR_NODEFAULTPRN);
        return ReturnDC(pd, wide);
    }
    winseam::PrintDialogRecord record;
    record.flags = pd->Flags;
    record.copies = pd->nCopies;
    record.fromPage = pd->nFromPage;
    record.toPage = pd->nToPage;
    record.minPage = pd->nMinPage;
    record.maxPage = pd->nMaxPage;
    const winimpl::PrintDialogAnswer answer = winimpl::AnswerPrintDialog(record);
    return answer.chosen ? Chosen(pd, answer, wide) : FALSE;
}

} // namespace

namespace winimpl {

// The handles are written only when the printer is there, and old values are not freed. The caller
// has to free both blocks afterwards.
bool DefaultPrinterHandles(bool wide, HGLOBAL& devMode, HGLOBAL& devNames) {
    if (!PrinterPresent()) return false;
    devMode = wide ? DefaultMode<DEVMODEW>() : DefaultMode<DEVMODEA>();
    devNames = wide ? DefaultNames<WCHAR>() : DefaultNames<CHAR>();
    return true;
}

HDC CreateDCFromHandles(HGLOBAL devNames, HGLOBAL devMode, bool wide) {
    return wide ? FromHandles<WCHAR, DEVMODEW>(devNames, devMode)
                : FromHandles<CHAR, DEVMODEA>(devNames, devMode);
}

PrintDialogAnswer AnswerPrintDialog(winseam::PrintDialogRecord& record) {
    std::unique_lock<std::mutex> lock(D().m);
    PrintDialogAnswer answer;
    bool answered = false;
    // A script's answers come first; once they run out the queue is used, and without either the
    // default answer stands, which cancels.
    if (auto& s = D().script; s && s->next < s->answers.size()) {
        answer = s->answers[s->next++];
        answered = true;
    } else if (!D().queued.empty()) {
        answer = D().queued.front();
        D().queued.pop_front();
        answered = true;
    }
    record.chosen = answer.chosen;
    // A dialog that nothing answered is recorded too, with chosen already filled in, while the
    // lock still guards the script.
    if (D().script) D().script->dialogs.push_back(record);
    // The trace is written after unlocking, so whatever receives it does not run under this mutex.
    lock.unlock();
    if (!answered) OutputDebugStringA("PrintDialog -> cancel\n");
    return answer;
}

void QueuePrintDialogAnswer(const PrintDialogAnswer& answer) {
    std::lock_guard<std::mutex> lock(D().m);
    D().queued.push_back(answer);
}

} // namespace winimpl

BOOL PrintDlgW(LPPRINTDLG pd) {
    return PrintDialog(pd, true);
}

BOOL PrintDlgA(LPPRINTDLG pd) {
    return PrintDialog(pd, false);
}

DWORD CommDlgExtendedError() {
    return t_error;
}

namespace winseam {

PrintDialogScript::PrintDialogScript() : m_store(std::make_shared<Store>()) {
    std::lock_guard<std::mutex> lock(D().m);
    D().script = m_store;
}

PrintDialogScript::~PrintDialogScript() {
    std::lock_guard<std::mutex> lock(D().m);
    // A later script may have taken the place; it is left alone.
    if (D().script == m_store) D().script = nullptr;
}

void PrintDialogScript::Answer(WORD copies, bool printToFile) {
    std::lock_guard<std::mutex> lock(D().m);
    m_store->answers.push_back({true, copies, printToFile});
}

void PrintDialogScript::Cancel() {
    std::lock_guard<std::mutex> lock(D().m);
    m_store->answers.push_back({false, 1, false});
}

std::vector<PrintDialogRecord> PrintDialogScript::Dialogs() const {
    std::lock_guard<std::mutex> lock(D().m);
    return m_store->dialogs;
}

} // namespace winseam

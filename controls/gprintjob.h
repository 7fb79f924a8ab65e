// The print job: the document half of printing. Print obtains a printer (through the print
// info's print dialog, or silently from the application's default printer with
// SetupDefaultPrinter), creates the printer's device context, asks for a file name when the
// dialog chose printing to a file, starts the spooler document, lets the subclass print its
// pages (PrintPages, through print units, gprintunit.h) and ends the document. Every failure is
// told by Print's result only; a document whose pages or end could not be written (a PDF file
// that could not be written) is a failed print too.
// The job owns the device context object (CDC) it creates, but not the device context in it:
// that belongs to the print-dialog data it came from (the job's own copy, or the print info's
// dialog), so it is deleted exactly once, by its owner.
// Index entries (GIndexItem) collect in the tree of the current index slot, which a
// GSelectPrintJobIndexTree scope sets; the one who sets a slot owns the tree made in it.
#pragma once

#include "afxdlgs.h"
#include "afxext.h"
#include "afxtempl.h"

class GPrintIndexTree;
class GPrintUnit;

// The print info of a job: the platform's, with a page counter that starts at 1 and advances
// with the current page whenever a unit ends a page.
class GPrintInfo : public CPrintInfo {
public:
    int m_nPageCounter = 1;
};

// A print dialog that shows nothing: DoModal creates the printer's device context from the
// device mode and names it was given and answers IDOK.
class GBogusPrintDialog : public CPrintDialog {
public:
    GBogusPrintDialog()
        : CPrintDialog(FALSE,
                       PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                           PD_NOSELECTION,
                       nullptr) {}
    INT_PTR DoModal() override;
};

// An index entry: its text, flags (IndexDotLeader: dots before the page number; IndexShowPage:
// the page number is shown), its child entries (owned by the tree that holds the entry) and
// its page number. Copies share the child tree.
struct GIndexItem {
    enum { IndexDotLeader = 1, IndexShowPage = 2 };
    CString m_strText;
    int m_nFlags = 0;
    GPrintIndexTree* m_pChildren = nullptr;
    WORD m_nPage = 0;
};

// Index entries in order. The tree deletes the child trees of its entries (depth first) when
// it goes.
class GPrintIndexTree : public CArray<GIndexItem, const GIndexItem&> {
public:
    GPrintIndexTree() = default;
    ~GPrintIndexTree();
    GPrintIndexTree(const GPrintIndexTree&) = delete;
    GPrintIndexTree& operator=(const GPrintIndexTree&) = delete;
};

class GPrintJob : public CObject {
public:
    // Print's results.
    enum { PrintDone = 0, PrintCancelled = 1, PrintFailed = 2, PrintFileCancelled = 3 };
    // The flags: the job owns its print-dialog data copy (and the device context in it); a
    // page is open.
    enum { OwnsPrintData = 1, PageOpen = 2 };

    GPrintJob() = default;
    ~GPrintJob() override;

    // Runs the job: PrintDone, PrintCancelled (the print dialog was cancelled), PrintFailed (no
    // printer, no device context, the document could not be started, or its pages or its end
    // could not be written) or PrintFileCancelled (the print-to-file dialog was cancelled).
    int Print();
    // Appends a copy of the entry to the tree in the current index slot (making the tree the
    // first time); nothing without a slot.
    void AddIndexEntry(const GIndexItem& item);
    BOOL IsInPage() const { return (m_dwFlags & PageOpen) != 0; }
    void SetInPage(BOOL inPage);
    // The driver, device and port of the print-dialog data's device names; FALSE (the texts
    // empty) without them or for a block too short for its texts.
    BOOL GetDeviceNames(CString& driver, CString& device, CString& output) const;
    // Whether the job's dialog is the print info's own.
    BOOL UsesInfoDialog() const;

    // The print info's own dialog; none without a print info.
    virtual CPrintDialog* NeedPrintDialog();
    // With the print info's own dialog: its page range made consistent (the maximum at least
    // the minimum, from and to the whole range) and its record taken as the print-dialog data.
    virtual BOOL SyncPageRange();
    // Shows the dialog: the print info's own through the application (its printer selection;
    // without an application object the dialog's own DoModal, and the job gives back what it
    // chose), any other by itself. The dialog's result; IDCANCEL without a dialog.
    virtual int DoPrintDialog();
    // With PD_PRINTTOFILE in the print-dialog data: asks for the file (the framework's
    // print-to-file strings); FALSE when cancelled. TRUE at once otherwise.
    virtual BOOL GetPrintToFileName(CString& name);
    // A CDC attached to the print-dialog data's device context; none without the data.
    virtual CDC* CreatePrinterDC();
    virtual void OnBeginPrinting() {}
    // After a print that was not aborted, the device mode's copies are set back to 1.
    virtual void OnEndPrinting(BOOL aborted);
    // Starts the spooler document; when that fails, ends printing as aborted and gives FALSE.
    virtual BOOL StartDoc(DOCINFO* info);
    // Ends (or aborts) the document and detaches the CDC from its device context; FALSE when
    // the document could not be ended as asked (or there is no device context).
    virtual BOOL EndDoc(BOOL aborted);
    // Marks the DC as printing, in MM_TEXT.
    virtual void PrepareDC();
    // The page (0, 0, HORZRES, VERTRES) into the job and the print info, the body inside the
    // margins.
    virtual void GetPageRect();
    // No margins by default (FALSE).
    virtual BOOL GetMargins(RECT* margins);
    // A zeroed DOCINFO with the output file, when there is one, as its output; no name.
    virtual void GetDocInfo(DOCINFO* info);
    virtual void PrintPages() {}
    // Replaces the print-dialog data by a zeroed copy of the job's own, filled from the
    // application's default printer through a GBogusPrintDialog (left zeroed without an
    // application object, so that Print fails).
    virtual void SetupDefaultPrinter();

    CDC* m_pDC = nullptr;
    CPrintDialog* m_pDialog = nullptr;
    GPrintInfo* m_pInfo = nullptr;
    PRINTDLG* m_pPD = nullptr;
    CRect m_rectBody;
    CRect m_rectPage;
    CPoint m_ptCurrent;
    DWORD m_dwFlags = 0;
    GPrintIndexTree** m_ppIndexTree = nullptr;
    CString m_strTitle;
    CString m_strOutput;

private:
    void FreeOwnPrintData();

    // Without an application object nobody keeps the device mode and names the print info's
    // dialog chose: the job gives them back.
    bool m_bFreeDialogHandles = false;
};

// Makes a slot the job's current index slot for the scope's lifetime and puts the previous one
// back when it ends. Nothing happens without a job.
class GSelectPrintJobIndexTree {
public:
    GSelectPrintJobIndexTree(GPrintJob* job, GPrintIndexTree** slot);
    GSelectPrintJobIndexTree(GPrintUnit* unit, GPrintIndexTree** slot);
    ~GSelectPrintJobIndexTree();
    GSelectPrintJobIndexTree(const GSelectPrintJobIndexTree&) = delete;
    GSelectPrintJobIndexTree& operator=(const GSelectPrintJobIndexTree&) = delete;

private:
    GPrintJob* m_pJob;
    GPrintIndexTree** m_ppPrevious;
};

// The modeless dialogs of the commands as process-wide singletons: the dialog class derives
// from CModelessDialog<itself>, has its template's id as IDD and a constructor that takes the
// parent. GetInstance creates and shows the dialog on first use inside a resource scope;
// DestroyInstance destroys its window, after which PostNcDestroy clears the singleton and
// deletes the object. Each module has its own singleton of each dialog. User-interface thread
// only.
#pragma once

#include "afxwin.h"
#include "ovresourcedll.h"

template <class Dialog> class CModelessDialog : public CDialog {
public:
    // The open dialog, created and shown (inside a resource scope, with the thread's main
    // window as parent) when there is none; null when it cannot be made.
    static Dialog* GetInstance() {
        if (!s_instance) {
            CResourceDll resources;
            s_instance = new Dialog(AfxGetMainWnd());
            // A dialog whose window could not be made has deleted itself already.
            if (!s_instance->CreateModeless()) s_instance = nullptr;
        }
        return s_instance;
    }
    // Destroys the open dialog's window, if any; the object goes with it.
    static void DestroyInstance() {
        if (s_instance) s_instance->DestroyWindow();
    }
    static void ResetInstance() { s_instance = nullptr; }
    static bool HasInstance() { return s_instance != nullptr; }

    // Creates the window from its template and shows it. 1, or 0 when it could not be made
    // (the object is then deleted).
    int CreateModeless() {
        CResourceDll resources;
        const CDialog* self = this;
        if (!Create(Dialog::IDD, nullptr)) {
            // When the window existed before it failed, the object is gone with it.
            if (s_instance != self) return 0;
            delete this;
            return 0;
        }
        ShowWindow(SW_SHOW);
        return 1;
    }

protected:
    explicit CModelessDialog(CWnd* parent) : CDialog(Dialog::IDD, parent) {}

    void PostNcDestroy() override {
        s_instance = nullptr;
        CDialog::PostNcDestroy();
        delete this;
    }

private:
    static inline Dialog* s_instance = nullptr;
};

// Resource-handle scopes: for its lifetime a scope makes a module the source
// of dialogs, menus, strings and toolbars (the calling thread's current
// resource handle), and puts the saved handle back when it ends, whatever
// happened in between. A null handle installs nothing, so the current
// resources stay; since no language module is ever loaded here, that is what
// every default scope does. Scopes nest and are undone in reverse order.
#pragma once

#include "afx.h"

class CTemporaryResourceOverride {
public:
    // Installs the language resource handle (GetLanguageResourceHandle).
    CTemporaryResourceOverride();
    explicit CTemporaryResourceOverride(HINSTANCE resource);
    virtual ~CTemporaryResourceOverride();
    CTemporaryResourceOverride(const CTemporaryResourceOverride&) = delete;
    CTemporaryResourceOverride& operator=(const CTemporaryResourceOverride&) = delete;

    // Saves the current handle and installs `resource` when it is not null;
    // returns the thread's module state.
    AFX_MODULE_STATE* Install(HINSTANCE resource);

private:
    HINSTANCE m_hSavedResource;
};

class CResourceDll : public CTemporaryResourceOverride {
public:
    CResourceDll();
    ~CResourceDll() override;
};

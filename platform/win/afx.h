// The MFC foundation of the Windows stand-in: CString (afxstr.h), the module
// state with the current resource handle, the extension-module record and
// the library loader. The module state here is one per thread, so each
// thread has its own current resource handle; it starts null, and lookups
// that MFC makes over its chain of modules search every module that
// registered resource tables (winres.h), in the order of registration.
// Exceptions are thrown as MFC throws them, as pointers (catch (CException* e)
// and e->Delete()); so far only the invalid-argument exception, which the
// collections throw.
// Not here: run-time classes, CFile, the other exceptions and the chain of
// extension-module objects (registering resource tables takes its place);
// CObject, the window classes and the application object are in afxwin.h.
#pragma once

#include "afxstr.h"
#include "windows.h"

struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
};

// The calling thread's module state; never null.
AFX_MODULE_STATE* AfxGetModuleState();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resource);

// What a DLL's entry records about the MFC extension module it is.
struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
};

// The extension module's record is filled from its instance (the module's resources are the
// tables it registered under that handle; winres.h). FALSE for a null instance.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE instance);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state);

// Joins an extension module to the library chain that resource searches walk. Here the chain
// is the list of registered resource tables, so the object only keeps the module's record.
class CDynLinkLibrary {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state) : m_hModule(state.hModule) {}
    virtual ~CDynLinkLibrary() = default;
    HMODULE m_hModule;
};

// The module that holds resource `name` (an integer resource id) of `type`:
// the current resource handle's module when it has it, else the first
// registered module that has it, else the current resource handle. For
// RT_STRING the name is a string block (id / 16 + 1), as on Windows.
HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);
// The same for string `id`.
HINSTANCE AfxFindStringResourceHandle(UINT id);

// LoadLibrary: only the layer's stand-in libraries are found (winbase.h).
inline HINSTANCE AfxLoadLibrary(LPCWSTR fileName) {
    return LoadLibraryW(fileName);
}
inline HINSTANCE AfxLoadLibrary(LPCSTR fileName) {
    return LoadLibraryA(fileName);
}

// The base of MFC's exceptions. Delete gives the exception back: the ones
// thrown here are objects of the layer that live for the process, so it does
// nothing and a catcher that forgets it leaks nothing.
class CException {
public:
    virtual ~CException() = default;
    void Delete() {}
};
class CInvalidArgException : public CException {};
// Throws the process's CInvalidArgException (as a pointer).
[[noreturn]] void AfxThrowInvalidArgException();

// The first module's shell in its CAD host: the application object that receives the host's
// messages, the command table with the three commands and their bodies, and the module's
// extension-module record. The module's toolbar lives from the init message to the unload
// message.
#pragma once

#include "acrxEntryPoint.h"
#include "afx.h"

class CRovaPlankitV10App : public AcRxArxApp {
public:
    // Registers the commands, starts the online version check, then creates the toolbar (a
    // toolbar that cannot be made is told in an alert; the commands stay).
    AcRx::AppRetCode On_kInitAppMsg(void* appId) override;
    // Closes the move-drawing dialog (nothing transformed, nothing sent), removes the commands,
    // destroys the toolbar (if there is one) and stops the version check, so nothing of the module
    // runs after it is gone. kRetError when the check's thread did not end within its bound: the
    // module's code must then stay.
    AcRx::AppRetCode On_kUnloadAppMsg(void* appId) override;
    void RegisterServerComponents() override;

    // The command bodies.
    static void RovaCoordDef();
    static void RovaPtPick();
    static void RovaPlantool();
};

// The module's MFC extension-module state.
class CExtensionModule {
public:
    // Initialises the extension module once; 1 when it did so now, 0 when it had been
    // initialised already or could not be.
    int Init(HINSTANCE instance);
    void Term();
    bool IsInitialized() const { return m_initialized; }

private:
    AFX_EXTENSION_MODULE m_module;
    bool m_initialized = false;
    HINSTANCE m_resource = nullptr;
    HINSTANCE m_instance = nullptr;
    CDynLinkLibrary* m_library = nullptr;
};

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

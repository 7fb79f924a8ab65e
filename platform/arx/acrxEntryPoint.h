// The host SDK's side of a module, compiled into every module: the application base classes
// that receive the host's messages, the module's own command table, and the entry points the
// host binds when it loads the module.
//
// A module declares one application class derived from AcRxArxApp, its commands with
// ACED_ARXCOMMAND_ENTRY_AUTO (each a static record appended to the module's table while the
// module's static objects are constructed) and IMPLEMENT_ARX_ENTRYPOINT(class) once. At the init
// message the base class adds every record to the host's command stack; at the unload message
// it removes the records' groups. The entry points (acrxEntryPoint, acrxGetApiVersion,
// odrxCreateModuleObject, odrxGetAPIVersion) are the only symbols a module exports besides
// its exported classes.
#pragma once

#include "accmd.h"
#include "rxdefs.h"

#include <vector>

// The API version the host and its modules are built for.
constexpr int OV_ARX_API_MAJOR = 2;
constexpr int OV_ARX_API_MINOR = 6;
constexpr int OV_ARX_API_MAJOR_BUILD = 0;
constexpr int OV_ARX_API_MINOR_BUILD = 1;

#define OV_ARX_EXPORT extern "C" __attribute__((visibility("default")))

// One command of the module's table.
struct AcRxArxCommandEntry {
    const ACHAR* group;
    const ACHAR* globalName;
    const ACHAR* localName;
    int32_t flags;
    AcRxFunctionPtr function;
    int uiContext;
};

// The module's command table. Hidden like everything of the module, so each module has its own.
inline std::vector<AcRxArxCommandEntry>& AcRxArxCommandTable() {
    static std::vector<AcRxArxCommandEntry> table;
    return table;
}

struct AcRxArxCommandRecord {
    explicit AcRxArxCommandRecord(const AcRxArxCommandEntry& entry) {
        AcRxArxCommandTable().push_back(entry);
    }
};

// A command record of the module's table, e.g.
//   ACED_ARXCOMMAND_ENTRY_AUTO(u"Group", u"_Global", u"Local", ACRX_CMD_TRANSPARENT, 0,
//   &App::Body);
#define OV_ARX_CONCAT2(a, b) a##b
#define OV_ARX_CONCAT(a, b) OV_ARX_CONCAT2(a, b)
#define ACED_ARXCOMMAND_ENTRY_AUTO(group, globalName, localName, flags, uiContext, function)       \
    static AcRxArxCommandRecord OV_ARX_CONCAT(ov_command_, __COUNTER__)(                           \
        {group, globalName, localName, flags, function, uiContext})

// The module object the host asks for first.
class OdRxModule {
public:
    virtual ~OdRxModule();
};

class AcRxDbxApp {
public:
    AcRxDbxApp();
    virtual ~AcRxDbxApp();

    // The message dispatch of acrxEntryPoint.
    AcRx::AppRetCode Dispatch(AcRx::AppMsgCode message, void* appId);

    virtual AcRx::AppRetCode On_kInitAppMsg(void* appId);
    virtual AcRx::AppRetCode On_kUnloadAppMsg(void* appId);
    virtual AcRx::AppRetCode On_kLoadDwgMsg(void* document);
    virtual AcRx::AppRetCode On_kUnloadDwgMsg(void* document);
    virtual AcRx::AppRetCode On_kInvkSubrMsg(void* document);
    virtual AcRx::AppRetCode On_kCfgMsg(void* appId);
    virtual AcRx::AppRetCode On_kEndMsg(void* appId);
    virtual AcRx::AppRetCode On_kQuitMsg(void* appId);
    virtual AcRx::AppRetCode On_kSaveMsg(void* appId);
    virtual AcRx::AppRetCode On_kDependencyMsg(void* appId);
    virtual AcRx::AppRetCode On_kNoDependencyMsg(void* appId);
    virtual AcRx::AppRetCode On_kOleUnloadAppMsg(void* appId);
    virtual AcRx::AppRetCode On_kPreQuitMsg(void* appId);
    virtual AcRx::AppRetCode On_kInitDialogMsg(void* appId);
    virtual AcRx::AppRetCode On_kEndDialogMsg(void* appId);
    virtual AcRx::AppRetCode On_kSuspendMsg(void* appId);
    virtual void RegisterServerComponents();

    // The application object of the module; null before it is constructed.
    static AcRxDbxApp* Instance();
};

class AcRxArxApp : public AcRxDbxApp {
public:
    // Adds every record of the module's command table to the host's command stack.
    AcRx::AppRetCode On_kInitAppMsg(void* appId) override;
    // Removes the groups of the module's records from the command stack.
    AcRx::AppRetCode On_kUnloadAppMsg(void* appId) override;
};

#define IMPLEMENT_ARX_ENTRYPOINT(classname)                                                        \
    static classname ov_theApp;                                                                    \
    OV_ARX_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {         \
        return ov_theApp.Dispatch(message, appId);                                                 \
    }                                                                                              \
    OV_ARX_EXPORT void acrxGetApiVersion(int* major, int* minor, int* majorBuild,                  \
                                         int* minorBuild) {                                        \
        *major = OV_ARX_API_MAJOR, *minor = OV_ARX_API_MINOR;                                      \
        *majorBuild = OV_ARX_API_MAJOR_BUILD, *minorBuild = OV_ARX_API_MINOR_BUILD;                \
    }                                                                                              \
    OV_ARX_EXPORT void odrxGetAPIVersion(int& major, int& minor, int& majorBuild,                  \
                                         int& minorBuild) {                                        \
        acrxGetApiVersion(&major, &minor, &majorBuild, &minorBuild);                               \
    }                                                                                              \
    OV_ARX_EXPORT OdRxModule* odrxCreateModuleObject() {                                           \
        static OdRxModule module;                                                                  \
        return &module;                                                                            \
    }

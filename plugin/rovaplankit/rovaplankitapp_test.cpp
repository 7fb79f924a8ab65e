// The module's init and unload messages as the host sends them: the module loaded into this
// process through the host's module registry, its version check pointed at a loopback server.
#include "arxface.h"
#include "hostsession.h"
#include "moduleversioncheck.h"

#include <gtest/gtest.h>

namespace {

class ModuleMessages : public ModuleVersionCheck<HostSession> {
protected:
    void SetUp() override {
        ModuleVersionCheck<HostSession>::SetUp();
        arxface::Install();
    }
};

TEST_F(ModuleMessages, UnloadingWhileTheServerStallsEndsTheCheckAndTheModuleGoes) {
    ExpectTheUnloadEndsAStalledCheck(ROVA_MODULE);
}

TEST_F(ModuleMessages, ACheckThatCannotBeStoppedInTimeKeepsTheModulesCodeMapped) {
    ExpectACheckPastTheBoundKeepsTheCodeMapped(ROVA_MODULE);
}

} // namespace

// The outside loader of the second host: the test's modules loaded through the core's module
// registry, their exports bound, their commands run and their libraries' stops asked.
#include "sdsface.h"

#include "commands.h"
#include "librarymapped.h"
#include "modules.h"
#include "sdssession.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

namespace {

std::vector<std::u16string> CommandsOf(const std::u16string& group) {
    std::vector<std::u16string> names;
    for (const hostcore::CommandInfo& c : hostcore::Commands())
        if (c.group == group) names.push_back(c.globalName);
    return names;
}

using SdsLoader = SdsSession;

TEST_F(SdsLoader, TheLoaderStartsTheModuleAndItsCommandsCallTheExports) {
    std::string error;
    hostcore::Module* module = hostcore::LoadModule(OV_SDS_TEST_MODULE, error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_EQ(transcript, "InitOvRova1\n");
    EXPECT_EQ(CommandsOf(u"RovaTools"),
              (std::vector<std::u16string>{u"RovaCoordDef", u"RovaPtPick"}));
    for (const char16_t* typed : {u"RovaCoordDef", u"_RovaPtPick", u"rovacoorddef"})
        EXPECT_TRUE(hostcore::RunCommand(typed));
    EXPECT_EQ(transcript, "InitOvRova1\nOvRovaCoordDef\nOvRovaPtPick\nOvRovaCoordDef\n");
    EXPECT_TRUE(hostcore::UnloadModule(module));
    EXPECT_EQ(transcript, "InitOvRova1\nOvRovaCoordDef\nOvRovaPtPick\nOvRovaCoordDef\nstop\n");
    EXPECT_TRUE(CommandsOf(u"RovaTools").empty());
    EXPECT_FALSE(IsMapped(OV_SDS_TEST_MODULE));
}

// A stop that says the library's code still runs keeps it mapped; its commands are gone anyway.
TEST_F(SdsLoader, ALibraryWhoseCodeStillRunsStaysMapped) {
    std::string error;
    hostcore::Module* module = hostcore::LoadModule(OV_SDS_TEST_MODULE, error);
    ASSERT_NE(module, nullptr) << error;
    void* handle = dlopen(OV_SDS_TEST_MODULE, RTLD_NOW | RTLD_NOLOAD);
    auto keepCode = reinterpret_cast<void (*)(bool)>(dlsym(handle, "ov_sds_test_keep_code"));
    ASSERT_NE(keepCode, nullptr);
    keepCode(true);
    hostcore::UnloadAllModules();
    EXPECT_TRUE(CommandsOf(u"RovaTools").empty());
    EXPECT_TRUE(IsMapped(OV_SDS_TEST_MODULE));
    // Loaded again, the same library answers the next stop; told that nothing runs, it goes.
    keepCode(false);
    module = hostcore::LoadModule(OV_SDS_TEST_MODULE, error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_TRUE(hostcore::UnloadModule(module));
    dlclose(handle); // the mapping the registry kept, then the test's own
    dlclose(handle);
    EXPECT_FALSE(IsMapped(OV_SDS_TEST_MODULE));
}

TEST_F(SdsLoader, AModuleThatCannotBeStartedIsRefused) {
    TempDir dir;
    const std::string copy = dir.PathOf("copy.so");
    std::filesystem::copy_file(OV_SDS_TEST_MODULE, copy);
    std::string error;
    hostcore::Module* module = hostcore::LoadModule(OV_SDS_TEST_MODULE, error);
    ASSERT_NE(module, nullptr) << error;
    const struct {
        const char* what;
        std::string path;
        const char* error;
        const char* said; // on the command line
    } cases[] = {
        {"an export missing", OV_SDS_PARTIAL_MODULE,
         "the module does not export GetAsWcs(double const*)", ""},
        {"its commands held by another module", copy,
         "the command RovaCoordDef is registered already", "InitOvRova1\nstop\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        transcript.clear();
        EXPECT_EQ(hostcore::LoadModule(c.path, error), nullptr);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(transcript, c.said);
        EXPECT_FALSE(IsMapped(c.path));
        // The module that holds them keeps its commands.
        EXPECT_EQ(CommandsOf(u"RovaTools").size(), 2u);
    }
    EXPECT_TRUE(hostcore::UnloadModule(module));
}

} // namespace

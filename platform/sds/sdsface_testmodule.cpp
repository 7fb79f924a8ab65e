// A module for the tests of the SDS loader: the seven exports under their C++ names, each of
// which says on the command line that it ran, and a library stop that says so too and answers
// what the test asks for (ov_sds_test_keep_code). Built a second time without GetAsWcs.
#include "commandline.h"
#include "sdsface.h"

#define TEST_EXPORT __attribute__((visibility("default")))

namespace {

bool g_keepCode = false;

void Say(const char16_t* text) {
    hostcore::Print(text + std::u16string(u"\n"));
}

bool Stop() {
    Say(u"stop");
    return !g_keepCode;
}

struct LibraryEntry {
    LibraryEntry() { sdsface::RegisterLibraryStop(Stop); }
    ~LibraryEntry() { sdsface::UnregisterLibraryStop(Stop); }
} g_entry;

} // namespace

extern "C" TEST_EXPORT void ov_sds_test_keep_code(bool keep) {
    g_keepCode = keep;
}

TEST_EXPORT void InitOvRova1() {
    Say(u"InitOvRova1");
}
TEST_EXPORT void OvRovaCoordDef() {
    Say(u"OvRovaCoordDef");
}
TEST_EXPORT void OvRovaPtPick() {
    Say(u"OvRovaPtPick");
}
TEST_EXPORT void UcsToWcs(double*) {}
TEST_EXPORT void WcsToUcs(double*) {}
TEST_EXPORT const double (&GetInUcs(const double p[3]))[3] {
    static double buffer[3];
    (void)p;
    return buffer;
}
#ifndef OV_WITHOUT_GETASWCS
TEST_EXPORT const double (&GetAsWcs(const double p[3]))[3] {
    static double buffer[3];
    (void)p;
    return buffer;
}
#endif

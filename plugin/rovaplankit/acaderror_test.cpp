#include "acaderror.h"

#include "hostsession.h"
#include "winutf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AcadErrors = HostSession;

std::string Utf8(const ACHAR* text) {
    return winimpl::Utf16ToUtf8(text);
}

// The rows of the host's published enumeration that the module names, as that gives them, and
// every status the host returns, under its enumerator's name; ascending and each code once.
TEST_F(AcadErrors, TheTableHoldsTheHostsNamesInAscendingOrder) {
    size_t rows = 0;
    const AcadErrorName* table = AcadErrorTable(rows);
    ASSERT_GT(rows, 0u);
    for (size_t i = 1; i < rows; ++i)
        EXPECT_LT(table[i - 1].code, table[i].code) << i;
    const auto nameOf = [&](int32_t code) -> std::string {
        for (size_t i = 0; i < rows; ++i)
            if (table[i].code == code) return Utf8(table[i].name);
        return "(none)";
    };
    const struct {
        int32_t code;
        const char* name;
    } published[] = {
        {0, "Acad::eOk"},
        {1, "Acad::eNotImplementedYet"},
        {3, "Acad::eInvalidInput"},
        {20, "Acad::eNullEntityPointer"},
        {20038, "Acad::eInetHttpPreconditionFailure\tHTTP_STATUS_PRECOND_FAILED      412 - "
                "precondition given in request failed"},
        {20052, "Acad::eAlreadyInactive"},
    };
    for (const auto& p : published) {
        SCOPED_TRACE(p.code);
        EXPECT_EQ(nameOf(p.code), p.name);
    }
#define OV_EXPECT_NAMED(status, number) EXPECT_EQ(nameOf(number), "Acad::" #status);
    OV_ACAD_ERROR_STATUSES(OV_EXPECT_NAMED)
#undef OV_EXPECT_NAMED
}

TEST_F(AcadErrors, AStatusIsPrintedWithItsNameAndContext) {
    const struct {
        int status;
        const ACHAR* context;
        bool always;
        const char* printed;
    } cases[] = {
        {0, nullptr, false, ""},
        {0, u"Kontext", false, ""},
        {0, nullptr, true, "AutoCAD ERROR: 0 - Acad::eOk\n"},
        {3, u"AcDbGetOrCreateLayer", false,
         "AutoCAD ERROR: 3 - Acad::eInvalidInput : AcDbGetOrCreateLayer\n"},
        {82, nullptr, false, "AutoCAD ERROR: 82 - Acad::eWasOpenForWrite\n"},
        {12345, nullptr, false, "AutoCAD ERROR: 12345 - Unknown Acad Error\n"},
        {-7, u"100%", true, "AutoCAD ERROR: -7 - Unknown Acad Error : 100%\n"},
        {20038, nullptr, false,
         "AutoCAD ERROR: 20038 - Acad::eInetHttpPreconditionFailure\tHTTP_STATUS_PRECOND_FAILED    "
         "  "
         "412 - precondition given in request failed\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        transcript.clear();
        const auto status = static_cast<Acad::ErrorStatus>(c.status);
        EXPECT_EQ(PrintAcadError(status, c.context, c.always), status);
        EXPECT_EQ(transcript, c.printed);
    }
}

// The two texts of a code the table does not hold differ, as the two functions have them.
TEST_F(AcadErrors, NamesComeFromTheTable) {
    EXPECT_EQ(Utf8(GetAcadErrorName(Acad::eInvalidInput)), "Acad::eInvalidInput");
    EXPECT_EQ(Utf8(GetAcadErrorName(Acad::eAtMaxReaders)), "Acad::eAtMaxReaders");
    EXPECT_EQ(Utf8(GetAcadErrorName(static_cast<Acad::ErrorStatus>(4))), "Unknown Error");
    EXPECT_EQ(Utf8(GetAcadErrorName(static_cast<Acad::ErrorStatus>(20053))), "Unknown Error");
}

} // namespace

// The prompt helpers of the first module: a real and a keyword with a default, on the host's
// command line.
#include "hostprompts.h"

#include "hostsession.h"

#include <gtest/gtest.h>

namespace {

using PointPrompt = HostSession;

TEST_F(PointPrompt, RealsWithADefault) {
    double value = 1.5;
    EXPECT_FALSE(GetRealWithDefault(_T("Faktor"), nullptr));
    answers = {u"2.25"};
    EXPECT_TRUE(GetRealWithDefault(_T("Faktor"), &value));
    EXPECT_EQ(value, 2.25);
    // An empty answer reports false and the 2.25 entered before is kept; the prompt found below
    // shows that value as the new default.
    answers = {u""};
    EXPECT_FALSE(GetRealWithDefault(_T("Faktor"), &value));
    EXPECT_EQ(value, 2.25);
    EXPECT_NE(transcript.find("Faktor <2.250000> "), std::string::npos);
}

TEST_F(PointPrompt, KeywordsWithADefault) {
    // "Modus" and "Modus: " both end in colon and blank before " <Csv>" is added, hence two
    // blanks; "Modus:" is left as it is and gets one. The default stands in brackets and the other
    // keywords follow after slashes.
    const struct {
        const char* what;
        const TCHAR* prompt;
        const char16_t* typed;
        bool result;
        int index;
        const char* shown;
    } cases[] = {
        {"answer", _T("Modus"), u"Text", true, 1, "Modus:  <Csv>/Text "},
        {"empty answer takes the default", _T("Modus:"), u"", true, 0, "Modus: <Csv>/Text "},
        {"prompt with colon and blank", _T("Modus: "), u"Csv", true, 0, "Modus:  <Csv>/Text "},
        {"ESC", _T("Modus"), u"<esc>", false, 0, nullptr},
        {"no keyword of the list", _T("Modus"), u"Pdf", false, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        transcript.clear();
        answers = {c.typed};
        // Starts at -1, so the 0 expected for ESC and for an unknown word proves that the index is
        // reset even when the call returns false.
        int index = -1;
        EXPECT_EQ(GetKeywordWithDefault(&index, c.prompt, _T("Csv Text")), c.result);
        EXPECT_EQ(index, c.index);
        if (c.shown) {
            EXPECT_NE(transcript.find(c.shown), std::string::npos) << transcript;
        }
    }
}

} // namespace

/*
 * Runs message boxes through the scripted seam and checks what they return and what is recorded. A
 * MessageBoxScript installs its handler when it is made and removes it at the end of its scope, so
 * each test has its own answers and boxes. One test goes without a script and reads the debugger
 * output instead. The last loads a box's text from a registered string table.
 */
#include "afxwin.h"
#include "winres.h"
#include "winseam_debug.h"
#include "winseam_dialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxes, WithoutAnAnswerABoxGivesItsDefaultButton) {
    const struct {
        UINT type;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_ICONWARNING, IDABORT},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON3, IDYES}, // beyond the set: the first button
        {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
    };
    // No answers are queued in the script, so each row has to come out as the default button of
    // its type.
    winseam::MessageBoxScript script;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(MessageBoxW(nullptr, u"text", u"caption", c.type), c.answer);
    }
    ASSERT_EQ(script.Boxes().size(), std::size(cases));
    // The record names the button that was returned, not the 0 that stood for no answer.
    EXPECT_EQ(script.Boxes()[1].answer, IDCANCEL);
}

TEST(MessageBoxes, ScriptedAnswersComeFirstAndEveryBoxIsRecorded) {
    winseam::MessageBoxScript script;
    script.Answer(IDNO);
    script.Answer(IDRETRY);
    EXPECT_EQ(MessageBoxA(nullptr, "Selektierte Daten l\xC3\xB6schen?", nullptr,
                          MB_YESNO | MB_ICONQUESTION),
              IDNO);
    EXPECT_EQ(AfxMessageBox(u"Warnung", MB_ABORTRETRYIGNORE | MB_ICONWARNING), IDRETRY);
    // The two scripted answers are used up by now, so the third box falls back to its default.
    EXPECT_EQ(AfxMessageBox("third"), IDOK);
    ASSERT_EQ(script.Boxes().size(), 3u);
    EXPECT_EQ(script.Boxes()[0].text, "Selektierte Daten l\xC3\xB6schen?");
    EXPECT_EQ(script.Boxes()[0].caption, "Error"); // a null caption
    EXPECT_EQ(script.Boxes()[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(script.Boxes()[1].text, "Warnung");
    EXPECT_EQ(script.Boxes()[1].caption, "ovwin_test"); // the program's name
    EXPECT_EQ(script.Boxes()[2].answer, IDOK);
}

TEST(MessageBoxes, WithoutASeamTheBoxGoesToTheDebuggerOutput) {
    winseam::DebugCapture trace;
    EXPECT_EQ(MessageBoxW(nullptr, u"Hallo", u"Titel", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    // The trace holds the answer as a number; IDCANCEL is 2.
    EXPECT_EQ(trace.Text(), "MessageBox \"Titel\": Hallo -> 2\n");
}

TEST(MessageBoxes, TheStringIdFormLoadsItsText) {
    winres::ModuleRegistration strings({{{1, u"Auf Ihrem System"}}},
                                       reinterpret_cast<HINSTANCE>(0x5000));
    winseam::MessageBoxScript script;
    AfxMessageBox(1, MB_OK);
    // Id 2 is not in the table: the box still appears, with an empty text.
    AfxMessageBox(2, MB_OK);
    ASSERT_EQ(script.Boxes().size(), 2u);
    EXPECT_EQ(script.Boxes()[0].text, "Auf Ihrem System");
    EXPECT_EQ(script.Boxes()[1].text, "");
}

} // namespace

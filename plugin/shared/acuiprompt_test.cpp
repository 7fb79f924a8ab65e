#include "acuiprompt.h"

#include "adscodes.h"
#include "hostsession.h"
#include "ovpoint.h"
#include "winseam_debug.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using PointPrompt = HostSession;

AcUiKeyword CancelKeywords() {
    AcUiKeyword keywords;
    keywords.Add(_T("Abbrechen"), _T("cancel"));
    return keywords;
}

TEST(AcUiKeyword, TextsAndSearchOfTheKeywordPairs) {
    const AcUiKeyword none;
    EXPECT_EQ(none.GetDisplayString(), CString());
    EXPECT_EQ(none.GetInitGetString(), CString());
    const AcUiKeyword cancel = CancelKeywords();
    EXPECT_EQ(cancel.GetDisplayString(), CString(_T("[Abbrechen]")));
    EXPECT_EQ(cancel.GetInitGetString(), CString(_T("Abbrechen _ cancel ")));
    AcUiKeyword two = CancelKeywords();
    two.Add(_T("Weiter"), _T("next"));
    EXPECT_EQ(two.GetDisplayString(), CString(_T("[Abbrechen/Weiter]")));
    EXPECT_EQ(two.GetInitGetString(), CString(_T("Abbrechen Weiter _ cancel next ")));
    const struct {
        const TCHAR* text;
        int index;
    } cases[] = {{_T("cancel"), 0}, {_T("Abbrechen"), 0}, {_T("next"), 1},
                 {_T("Weiter"), 1}, {_T("CANCEL"), -1},   {_T(""), -1}};
    for (const auto& c : cases)
        EXPECT_EQ(two.FindKeyword(c.text), c.index) << CStringA(c.text).GetString();
}

TEST_F(PointPrompt, TheLoopsPromptAcceptsPointsAndBothKeywordForms) {
    const struct {
        const char16_t* typed;
        int result;
        int keyword;
    } cases[] = {
        {u"10,20,5", RTNORM, 0}, {u"Abbrechen", RTKWORD, 0}, {u"_cancel", RTKWORD, 0},
        {u"cancel", RTKWORD, 0}, {u"<esc>", RTCAN, 0},       {u"", RTNONE, 0},
    };
    const AcUiKeyword keywords = CancelKeywords();
    for (const auto& c : cases) {
        SCOPED_TRACE(CStringA(CStringW(c.typed)).GetString());
        answers = {c.typed};
        AcUiPromptPoint prompt;
        EXPECT_EQ(prompt.GetPoint(_T("\nZeichnungspunkt"), nullptr, &keywords), c.result);
        EXPECT_EQ(prompt.GetKeywordIndex(), c.keyword);
        if (c.result == RTNORM) {
            std::unique_ptr<OvPoint> p(prompt.GetOvPoint());
            EXPECT_EQ(p->GetNumber(), 0u);
            EXPECT_EQ(p->GetMask(), 0);
            EXPECT_EQ(p->GetX(), 10.0);
            EXPECT_EQ(p->GetY(), 20.0);
            EXPECT_EQ(p->GetZ(), 5.0);
        }
    }
    EXPECT_NE(transcript.find("Zeichnungspunkt [Abbrechen]: 10,20,5"), std::string::npos);
}

TEST_F(PointPrompt, AKeywordObjectWithoutLocalWordsSetsNoKeywords) {
    AcUiKeyword globalsOnly;
    answers = {u"cancel", u"1,2"};
    AcUiPromptPoint prompt;
    EXPECT_EQ(prompt.GetPoint(_T("\nPunkt"), nullptr, &globalsOnly), RTNORM);
    EXPECT_NE(transcript.find("Invalid point."), std::string::npos);
}

TEST_F(PointPrompt, ConversionsFollowTheUserSystemAndAFailureLeavesThePoint) {
    ASSERT_TRUE(
        hostcore::SetUcs(AcGePoint3d(100, 0, 0), AcGePoint3d(100, 1, 0), AcGePoint3d(99, 0, 0)));
    double p[3] = {1, 2, 3};
    UcsToWcs(p);
    EXPECT_NEAR(p[0], 98, 1e-12);
    EXPECT_NEAR(p[1], 1, 1e-12);
    EXPECT_NEAR(p[2], 3, 1e-12);
    const double(&u)[3] = GetInUcs(p);
    EXPECT_NEAR(u[0], 1, 1e-12);
    EXPECT_NEAR(u[1], 2, 1e-12);
    const double(&w)[3] = GetAsWcs(u);
    EXPECT_NEAR(w[0], 98, 1e-12);

    hostcore::SetFault("trans-fails", true);
    winseam::DebugCapture trace;
    double q[3] = {1, 2, 3};
    WcsToUcs(q);
    EXPECT_EQ(q[0], 1); // not moved to the origin
    EXPECT_EQ(q[1], 2);
    EXPECT_NE(trace.Text().find(std::string(kHostTransName) + " failed"), std::string::npos);
    answers = {u"1,2,3"};
    EXPECT_FALSE(GetPointWcs(_T("\nPunkt"), q, nullptr, true));
    answers = {u"4,5,6"};
    EXPECT_TRUE(GetPointWcs(_T("\nPunkt"), q, nullptr, false));
    EXPECT_EQ(q[0], 4);
    answers = {u"<esc>"};
    EXPECT_FALSE(GetPointWcs(_T("\nPunkt"), q, nullptr, false));
    EXPECT_EQ(q[0], 0);
}

TEST(Tokenize, TableOfTheSplittingRules) {
    const struct {
        const char* what;
        const TCHAR* text;
        const TCHAR* delimiters;
        int max;
        bool trim, escape, quote, keepEmpty;
        std::vector<CString> tokens;
    } cases[] = {
        {"two commas", _T("ab,,cd"), _T(","), 0, false, false, false, false, {_T("ab"), _T("cd")}},
        {"two commas kept",
         _T("ab,,cd"),
         _T(","),
         0,
         false,
         false,
         false,
         true,
         {_T("ab"), _T(""), _T("cd")}},
        {"leading delimiters skipped",
         _T(",,ab"),
         _T(","),
         0,
         false,
         false,
         false,
         false,
         {_T("ab")}},
        {"trailing delimiter kept",
         _T("ab,"),
         _T(","),
         0,
         false,
         false,
         false,
         true,
         {_T("ab"), _T("")}},
        {"blanks belong to the token",
         _T(" a , b"),
         _T(","),
         0,
         false,
         false,
         false,
         false,
         {_T(" a "), _T(" b")}},
        {"trimmed", _T(" a , b"), _T(","), 0, true, false, false, false, {_T("a"), _T("b")}},
        {"quoted", _T("\"a,b\",c"), _T(","), 0, false, false, true, false, {_T("a,b"), _T("c")}},
        {"escaped", _T("a\\,b,c"), _T(","), 0, false, true, false, false, {_T("a,b"), _T("c")}},
        {"limit", _T("a,b,c"), _T(","), 2, false, false, false, false, {_T("a"), _T("b")}},
        {"empty text", _T(""), _T(","), 0, false, false, false, false, {}},
        {"no delimiters", _T("a,b"), _T(""), 0, false, false, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CStringArray tokens;
        EXPECT_EQ(TokenizeToArray(c.text, c.delimiters, tokens, c.max, c.trim, c.escape, c.quote,
                                  c.keepEmpty),
                  static_cast<int>(c.tokens.size()));
        ASSERT_EQ(tokens.GetSize(), static_cast<INT_PTR>(c.tokens.size()));
        for (size_t i = 0; i < c.tokens.size(); ++i)
            EXPECT_EQ(tokens[i], c.tokens[i]) << i;
    }
}

// Tokens are appended to what the array holds; an empty text or delimiter set appends nothing
// and gives 0 at once.
TEST(Tokenize, AppendsToTheArrayAndGivesNothingForAnEmptyText) {
    CStringArray tokens;
    tokens.Add(_T("held"));
    EXPECT_EQ(TokenizeToArray(_T(""), _T(","), tokens, 0, false, false, false, false), 0);
    EXPECT_EQ(TokenizeToArray(_T("a,b"), _T(""), tokens, 0, false, false, false, false), 0);
    ASSERT_EQ(tokens.GetSize(), 1);
    EXPECT_EQ(TokenizeToArray(_T("a,b"), _T(","), tokens, 0, false, false, false, false), 3);
    EXPECT_EQ(tokens[0], _T("held"));
    EXPECT_EQ(tokens[2], _T("b"));
}

TEST(UpperCaseLetters, TheNthCapital) {
    EXPECT_EQ(GetNthUpperCaseLetter(_T("aBcDe"), 0), _T('B'));
    EXPECT_EQ(GetNthUpperCaseLetter(_T("aBcDe"), 1), _T('D'));
    EXPECT_EQ(GetNthUpperCaseLetter(_T("aBcDe"), 2), 0);
}

} // namespace

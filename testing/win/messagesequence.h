// Test helper: a table of the messages (or notifications) a window should
// receive, in order, some of them optional, checked against what it logged
// (NotificationLog lines). An optional entry may be there or not; every
// other one must come exactly where the table has it, and nothing else may
// come in between.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct ExpectedMessage {
    std::string line;
    bool optional = false;
};

// An entry that may be left out.
inline ExpectedMessage Optional(std::string line) {
    return {std::move(line), true};
}

namespace messagesequence_detail {

inline bool Match(const std::vector<std::string>& actual, size_t a,
                  const std::vector<ExpectedMessage>& expected, size_t e) {
    if (e == expected.size()) return a == actual.size();
    if (expected[e].optional && Match(actual, a, expected, e + 1)) return true;
    return a < actual.size() && actual[a] == expected[e].line &&
           Match(actual, a + 1, expected, e + 1);
}

inline std::string Listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n    " + line;
    return text.empty() ? "\n    (nothing)" : text;
}

} // namespace messagesequence_detail

// Success when `actual` is the table with some optional entries left out.
inline ::testing::AssertionResult FollowsSequence(const std::vector<std::string>& actual,
                                                  const std::vector<ExpectedMessage>& expected) {
    if (messagesequence_detail::Match(actual, 0, expected, 0)) return ::testing::AssertionSuccess();
    std::vector<std::string> wanted;
    for (const ExpectedMessage& m : expected)
        wanted.push_back(m.optional ? "[" + m.line + "]" : m.line);
    return ::testing::AssertionFailure()
           << "received:" << messagesequence_detail::Listed(actual)
           << "\n  expected ([optional]):" << messagesequence_detail::Listed(wanted);
}

// The text typed at the host's prompts on any input: the first line is a keyword list ("Local
// ... _ Global ..." as a module gives it), the second the delimiters of the plug-in's tokenizer,
// every further line a typed answer. The answers go in turn to the host's point, real and
// keyword prompts and to the plug-in's point prompt with keywords and its keyword prompt with a
// default, until they run out; each line is also tokenized in every way the tokenizer offers.
// A prompt gives one of its result codes: a point or number that is finite and what the
// accepted answer says (an absolute point as typed, a relative one from the last point), a
// keyword of the list; the tokenizer's count is its array's, and its tokens keep its rules.
#include "fuzzcheck.h"

#include "acuiprompt.h"
#include "commandline.h"
#include "hostprompts.h"
#include "prompts.h"
#include "usersystem.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Typing {
    std::deque<std::u16string> answers;
    std::u16string last; // the answer taken last
};

Typing g_typing;

std::u16string Trimmed(const std::u16string& text) {
    const size_t first = text.find_first_not_of(u" \t");
    if (first == std::u16string::npos) return {};
    return text.substr(first, text.find_last_not_of(u" \t") - first + 1);
}

// A decimal number with a point, as a prompt takes it: ASCII, an optional '+', blanks around.
bool Number(const std::u16string& text, double& value) {
    std::string narrow;
    for (const char16_t c : Trimmed(text)) {
        if (c > 0x7F) return false;
        narrow += static_cast<char>(c);
    }
    const char* first = narrow.data() + (!narrow.empty() && narrow[0] == '+');
    const char* last = narrow.data() + narrow.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    return !narrow.empty() && ec == std::errc() && end == last && std::isfinite(value);
}

// x,y or x,y,z (z 0 when left out); false for anything else.
bool Coordinates(const std::u16string& text, double v[3]) {
    v[0] = v[1] = v[2] = 0.0;
    size_t start = 0;
    for (int n = 0; n < 3; ++n) {
        const size_t comma = text.find(u',', start);
        const size_t length = comma == std::u16string::npos ? std::u16string::npos : comma - start;
        if (!Number(text.substr(start, length), v[n])) return false;
        if (comma == std::u16string::npos) return n >= 1;
        start = comma + 1;
    }
    return false; // a fourth number
}

// The point a prompt returned matches the answer it took; it becomes the last point.
void CheckPoint(const double p[3], double last[3]) {
    for (int i = 0; i < 3; ++i)
        FUZZ_CHECK(std::isfinite(p[i]));
    const std::u16string typed = Trimmed(g_typing.last);
    double v[3];
    if (!typed.empty() && typed[0] == u'@') {
        const std::u16string offset = typed.substr(1);
        const size_t less = offset.find(u'<');
        if (less == std::u16string::npos) {
            FUZZ_CHECK(Coordinates(offset, v));
            for (int i = 0; i < 3; ++i)
                FUZZ_CHECK(p[i] == last[i] + v[i]);
        } else {
            double distance = 0.0;
            FUZZ_CHECK(Number(offset.substr(0, less), distance));
            const double moved = std::hypot(p[0] - last[0], p[1] - last[1]);
            const double scale =
                1.0 + std::fabs(distance) + std::fabs(last[0]) + std::fabs(last[1]);
            FUZZ_CHECK(std::fabs(moved - std::fabs(distance)) <= 1e-12 * scale);
            FUZZ_CHECK(p[2] == last[2]);
        }
    } else {
        FUZZ_CHECK(Coordinates(typed, v));
        for (int i = 0; i < 3; ++i)
            FUZZ_CHECK(p[i] == v[i]);
    }
    for (int i = 0; i < 3; ++i)
        last[i] = p[i];
}

bool OneOf(const std::u16string& word, const std::vector<std::u16string>& words) {
    for (const std::u16string& w : words)
        if (w == word) return true;
    return false;
}

void CheckCode(int code) {
    FUZZ_CHECK(code == RTNORM || code == RTKWORD || code == RTNONE || code == RTCAN);
}

// The host's own prompts, with the keyword list before each.
void HostPrompts(const std::u16string& keywords, const std::vector<std::u16string>& words,
                 double last[3]) {
    double p[3];
    std::u16string keyword;
    hostcore::SetPromptKeywords(0, keywords);
    const int point = hostcore::PromptPoint(u"Punkt", p, keyword);
    CheckCode(point);
    if (point == RTNORM) CheckPoint(p, last);
    if (point == RTKWORD) FUZZ_CHECK(OneOf(keyword, words));

    double value = 0.0;
    hostcore::SetPromptKeywords(0, keywords);
    const int real = hostcore::PromptReal(u"Wert", value, keyword);
    CheckCode(real);
    double typed = 0.0;
    if (real == RTNORM) FUZZ_CHECK(Number(g_typing.last, typed) && typed == value);
    if (real == RTKWORD) FUZZ_CHECK(OneOf(keyword, words));

    hostcore::SetPromptKeywords(0, keywords);
    const int chosen = hostcore::PromptKeyword(u"Wahl", keyword);
    FUZZ_CHECK(chosen != RTNORM);
    CheckCode(chosen);
    if (chosen == RTKWORD) FUZZ_CHECK(OneOf(keyword, words));
}

// The plug-in's prompts: a point with keyword pairs (local and global word alike), and a
// keyword with the first word as its default.
void PluginPrompts(const CString& keywords, const std::vector<std::u16string>& words,
                   double last[3]) {
    AcUiKeyword pairs;
    for (const std::u16string& w : words)
        pairs.Add(CString(w.c_str()), CString(w.c_str()));
    AcUiPromptPoint prompt;
    const int code = prompt.GetPoint(_T("Punkt"), nullptr, &pairs);
    CheckCode(code);
    if (code == RTNORM) {
        const double p[3] = {prompt.x, prompt.y, prompt.z};
        CheckPoint(p, last);
    }
    if (code == RTKWORD)
        FUZZ_CHECK(prompt.GetKeywordIndex() >= 0 &&
                   prompt.GetKeywordIndex() < static_cast<int>(words.size()));

    // Its words are the list's, split at blanks only.
    CStringArray offered;
    TokenizeToArray(keywords, _T(" "), offered, 0, false, false, false, false);
    int index = -1;
    if (GetKeywordWithDefault(&index, _T("Wahl"), keywords))
        FUZZ_CHECK(index >= 0 && (index == 0 || index < static_cast<int>(offered.GetSize())));
}

// Every way of tokenizing the line: the count is the array's, empty tokens only when kept,
// no delimiter in a token unless quotes or escapes may hold one, no more than asked for.
void Tokenize(const CString& line, const CString& delimiters) {
    for (int flags = 0; flags < 16; ++flags) {
        for (const int most : {0, 2}) {
            const bool trim = flags & 1, escape = flags & 2, quote = flags & 4, keep = flags & 8;
            CStringArray tokens;
            const int count =
                TokenizeToArray(line, delimiters, tokens, most, trim, escape, quote, keep);
            FUZZ_CHECK(count == static_cast<int>(tokens.GetSize()));
            if (most > 0) FUZZ_CHECK(count <= most + 1);
            for (INT_PTR i = 0; i < tokens.GetSize(); ++i) {
                if (!keep) FUZZ_CHECK(!tokens[i].IsEmpty());
                if (!escape && !quote)
                    for (int k = 0; k < delimiters.GetLength(); ++k)
                        FUZZ_CHECK(tokens[i].Find(delimiters[k]) < 0);
            }
        }
    }
}

// The words of a keyword list, the "_" between local and global words left out.
std::vector<std::u16string> KeywordWords(const std::u16string& list) {
    std::vector<std::u16string> words;
    std::u16string word;
    for (const char16_t c : list + u" ") {
        if (c != u' ' && c != u'\t') {
            word += c;
            continue;
        }
        if (!word.empty() && word != u"_") words.push_back(word);
        word.clear();
    }
    return words;
}

void Setup() {
    static const bool once = [] {
        hostcore::SetOutputSink([](const std::string&) {});
        hostcore::SetInputSource([]() -> hostcore::Answer {
            if (g_typing.answers.empty()) return {hostcore::Answer::End, {}};
            g_typing.last = g_typing.answers.front();
            g_typing.answers.pop_front();
            return {hostcore::Answer::Text, g_typing.last};
        });
        return true;
    }();
    (void)once;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setup();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string keywordLine, delimiterLine;
    std::getline(in, keywordLine);
    std::getline(in, delimiterLine);
    const std::u16string keywords = hostcore::ToUtf16(keywordLine);
    const CString delimiters(hostcore::ToUtf16(delimiterLine).c_str());
    g_typing = Typing();
    for (std::string line; std::getline(in, line);) {
        g_typing.answers.push_back(hostcore::ToUtf16(line));
        Tokenize(CString(g_typing.answers.back().c_str()), delimiters);
    }

    hostcore::ClearQueue();
    hostcore::SetWorldUcs();
    hostcore::ForgetLastPoint();
    const std::vector<std::u16string> words = KeywordWords(keywords);
    double last[3] = {0.0, 0.0, 0.0};
    while (!g_typing.answers.empty()) {
        HostPrompts(keywords, words, last);
        PluginPrompts(CString(keywords.c_str()), words, last);
    }
    return 0;
}

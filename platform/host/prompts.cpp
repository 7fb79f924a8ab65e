#include "prompts.h"

#include "commandline.h"
#include "dbsymtb.h"
#include "usersystem.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace hostcore {
namespace {

// The options and keywords of the next prompt.
struct InitGet {
    int options = 0;
    std::vector<std::u16string> local;
    std::vector<std::u16string> global;
};

InitGet g_initGet;
std::u16string g_lastKeyword;
bool g_hasKeyword = false;
AcGePoint3d g_lastPoint; // world coordinates

bool IsUpper(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

std::u16string Trimmed(const std::u16string& text) {
    const size_t first = text.find_first_not_of(u" \t");
    if (first == std::u16string::npos) return {};
    const size_t last = text.find_last_not_of(u" \t");
    return text.substr(first, last - first + 1);
}

// A local keyword is taken in full or abbreviated, down to its last capital letter.
bool MatchesLocal(const std::u16string& typed, const std::u16string& keyword) {
    if (typed.empty() || typed.size() > keyword.size()) return false;
    size_t required = 1;
    for (size_t i = 0; i < keyword.size(); ++i)
        if (IsUpper(keyword[i])) required = i + 1;
    if (typed.size() < required && typed.size() < keyword.size()) return false;
    return dbmodel::SameName(typed, keyword.substr(0, typed.size()));
}

// The global form of the keyword the answer names, if it names one.
std::optional<std::u16string> MatchKeyword(const InitGet& init, const std::u16string& typed) {
    auto globalAt = [&](size_t i) {
        return i < init.global.size() ? init.global[i] : init.local[i];
    };
    if (!typed.empty() && typed[0] == u'_') {
        for (const std::u16string& g : init.global)
            if (dbmodel::SameName(typed.substr(1), g)) return g;
        return std::nullopt;
    }
    for (size_t i = 0; i < init.local.size(); ++i)
        if (MatchesLocal(typed, init.local[i])) return globalAt(i);
    for (const std::u16string& g : init.global)
        if (dbmodel::SameName(typed, g)) return g;
    return std::nullopt;
}

void SplitKeywords(const std::u16string& list, InitGet& init) {
    init.local.clear();
    init.global.clear();
    bool global = false;
    std::u16string word;
    auto flush = [&] {
        if (word == u"_")
            global = true;
        else if (!word.empty())
            (global ? init.global : init.local).push_back(word);
        word.clear();
    };
    for (const char16_t c : list) {
        if (c == u' ' || c == u'\t')
            flush();
        else
            word += c;
    }
    flush();
    // Without a separate global list every keyword is its own global form.
    if (!global) init.global = init.local;
}

void ShowPromptText(const std::u16string& prompt) {
    std::u16string text = prompt;
    if (text.empty() || (text.back() != u':' && text.back() != u' '))
        text += u": ";
    else if (text.back() == u':')
        text += u' ';
    ShowPrompt(text);
}

// What a prompt got: a value text to be parsed by the caller, or a result code.
struct Reply {
    int code; // RTNORM with text, RTNONE, RTCAN, RTKWORD
    std::u16string text;
};

// Shows the prompt and takes answers until one is acceptable to `accept` (which returns true
// for a value text) or is ESC, empty or a keyword. Invalid answers print `invalid` and ask again.
template <class Accept>
Reply Ask(const std::u16string& prompt, Accept accept, const char16_t* invalid) {
    const InitGet init = g_initGet;
    g_initGet = InitGet();
    g_hasKeyword = false;
    for (;;) {
        ShowPromptText(prompt);
        const Answer answer = NextAnswer();
        if (answer.kind != Answer::Text) {
            EchoCancel();
            return {RTCAN, {}};
        }
        EchoAnswer(answer.text);
        const std::u16string typed = Trimmed(answer.text);
        if (typed.empty()) {
            if (!(init.options & RSG_NONULL)) return {RTNONE, {}};
            Print(u"A value or keyword is required.\n");
            continue;
        }
        if (accept(typed)) return {RTNORM, typed};
        if (const auto keyword = MatchKeyword(init, typed)) {
            g_lastKeyword = *keyword;
            g_hasKeyword = true;
            return {RTKWORD, *keyword};
        }
        Print(std::u16string(invalid) + u"\n");
    }
}

// A decimal number written with a point, nothing else around it but blanks.
bool ParseNumber(const std::u16string& text, double& value) {
    std::string narrow;
    for (char16_t c : Trimmed(text)) {
        if (c > 0x7F) return false;
        narrow += static_cast<char>(c);
    }
    if (narrow.empty()) return false;
    const char* first = narrow.data();
    if (*first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, narrow.data() + narrow.size(), value);
    return ec == std::errc() && end == narrow.data() + narrow.size() && std::isfinite(value);
}

bool ParsePoint(const std::u16string& text, double point[3]) {
    double v[3] = {0.0, 0.0, 0.0};
    size_t start = 0;
    int n = 0;
    for (;;) {
        const size_t comma = text.find(u',', start);
        const std::u16string part = text.substr(
            start, comma == std::u16string::npos ? std::u16string::npos : comma - start);
        if (n == 3 || !ParseNumber(part, v[n])) return false;
        ++n;
        if (comma == std::u16string::npos) break;
        start = comma + 1;
    }
    if (n < 2) return false;
    std::memcpy(point, v, sizeof v);
    return true;
}

// The cosine and sine of an angle in degrees; exact at the multiples of 90 degrees.
void Direction(double degrees, double& cosine, double& sine) {
    double turn = std::fmod(degrees, 360.0);
    if (turn < 0) turn += 360.0;
    if (turn >= 360.0) turn = 0.0;
    static const double kQuarters[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    if (std::fmod(turn, 90.0) == 0.0) {
        const int quarter = static_cast<int>(turn / 90.0);
        cosine = kQuarters[quarter][0];
        sine = kQuarters[quarter][1];
        return;
    }
    const double radians = turn * (M_PI / 180.0);
    cosine = std::cos(radians);
    sine = std::sin(radians);
}

// "@dx,dy[,dz]" or "@dist<angle" from the last point, in the current user system.
bool ParseRelativePoint(const std::u16string& text, double point[3]) {
    if (text.empty() || text[0] != u'@') return false;
    const std::u16string offsetText = text.substr(1);
    double offset[3] = {0.0, 0.0, 0.0};
    const size_t less = offsetText.find(u'<');
    if (less != std::u16string::npos) {
        double distance = 0.0, degrees = 0.0, cosine = 0.0, sine = 0.0;
        if (!ParseNumber(offsetText.substr(0, less), distance) ||
            !ParseNumber(offsetText.substr(less + 1), degrees))
            return false;
        Direction(degrees, cosine, sine);
        offset[0] = distance * cosine;
        offset[1] = distance * sine;
    } else if (!ParsePoint(offsetText, offset)) {
        return false;
    }
    AcGePoint3d from = g_lastPoint;
    from.transformBy(UcsToWorld().inverse());
    const double p[3] = {from.x + offset[0], from.y + offset[1], from.z + offset[2]};
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return false;
    std::memcpy(point, p, sizeof p);
    return true;
}

// The reply's code, with the keyword of a keyword reply.
int Result(const Reply& reply, std::u16string& keyword) {
    keyword = reply.code == RTKWORD ? reply.text : std::u16string();
    return reply.code;
}

} // namespace

void SetPromptKeywords(int options, const std::u16string& keywords) {
    g_initGet.options = options;
    SplitKeywords(keywords, g_initGet);
}

int PromptPoint(const std::u16string& prompt, double point[3], std::u16string& keyword) {
    double value[3];
    const Reply reply = Ask(
        prompt,
        [&](const std::u16string& t) {
            return ParsePoint(t, value) || ParseRelativePoint(t, value);
        },
        u"Invalid point.");
    if (reply.code == RTNORM) {
        std::memcpy(point, value, sizeof value);
        g_lastPoint = AcGePoint3d(value[0], value[1], value[2]);
        g_lastPoint.transformBy(UcsToWorld());
    }
    return Result(reply, keyword);
}

void ForgetLastPoint() {
    g_lastPoint = AcGePoint3d();
}

int PromptReal(const std::u16string& prompt, double& value, std::u16string& keyword) {
    double v = 0.0;
    const Reply reply = Ask(
        prompt, [&](const std::u16string& t) { return ParseNumber(t, v); },
        u"Requires numeric value.");
    if (reply.code == RTNORM) value = v;
    return Result(reply, keyword);
}

int PromptKeyword(const std::u16string& prompt, std::u16string& keyword) {
    const Reply reply = Ask(
        prompt, [](const std::u16string&) { return false; }, u"Invalid option keyword.");
    return Result(reply, keyword);
}

bool LastKeyword(std::u16string& keyword) {
    if (!g_hasKeyword) return false;
    keyword = g_lastKeyword;
    return true;
}

} // namespace hostcore

#include "acedads.h"

#include "acutads.h"
#include "arxhost.h"
#include "dbsymtb.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// The options and keywords of acedInitGet, for the next prompt only.
struct InitGet {
    int options = 0;
    std::vector<std::u16string> local;
    std::vector<std::u16string> global;
};

InitGet g_initGet;
std::u16string g_lastKeyword;
bool g_hasKeyword = false;
AcGeMatrix3d g_ucs; // user to world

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
    return arximpl::SameName(typed, keyword.substr(0, typed.size()));
}

// The global form of the keyword the answer names, if it names one.
std::optional<std::u16string> MatchKeyword(const InitGet& init, const std::u16string& typed) {
    auto globalAt = [&](size_t i) {
        return i < init.global.size() ? init.global[i] : init.local[i];
    };
    if (!typed.empty() && typed[0] == u'_') {
        for (const std::u16string& g : init.global)
            if (arximpl::SameName(typed.substr(1), g)) return g;
        return std::nullopt;
    }
    for (size_t i = 0; i < init.local.size(); ++i)
        if (MatchesLocal(typed, init.local[i])) return globalAt(i);
    for (const std::u16string& g : init.global)
        if (arximpl::SameName(typed, g)) return g;
    return std::nullopt;
}

void SplitKeywords(const ACHAR* list, InitGet& init) {
    init.local.clear();
    init.global.clear();
    if (!list) return;
    bool global = false;
    std::u16string word;
    auto flush = [&] {
        if (word == u"_")
            global = true;
        else if (!word.empty())
            (global ? init.global : init.local).push_back(word);
        word.clear();
    };
    for (const ACHAR* p = list; *p; ++p) {
        if (*p == u' ' || *p == u'\t')
            flush();
        else
            word += *p;
    }
    flush();
    // Without a separate global list every keyword is its own global form.
    if (!global) init.global = init.local;
}

void ShowPrompt(const ACHAR* prompt) {
    std::u16string text = prompt ? prompt : u"";
    if (text.empty() || (text.back() != u':' && text.back() != u' '))
        text += u": ";
    else if (text.back() == u':')
        text += u' ';
    arxhost::ShowPrompt(text);
}

// What a prompt got: a value text to be parsed by the caller, or a result code.
struct Reply {
    int code; // RTNORM with text, RTNONE, RTCAN, RTKWORD
    std::u16string text;
};

// Shows the prompt and takes answers until one is acceptable to `accept` (which returns true
// for a value text) or is ESC, empty or a keyword. Invalid answers print `invalid` and ask again.
template <class Accept> Reply Ask(const ACHAR* prompt, Accept accept, const char16_t* invalid) {
    const InitGet init = g_initGet;
    g_initGet = InitGet();
    g_hasKeyword = false;
    for (;;) {
        ShowPrompt(prompt);
        const arxhost::Answer answer = arxhost::NextAnswer();
        if (answer.kind != arxhost::Answer::Text) {
            arxhost::EchoAnswer(u"*Cancel*");
            return {RTCAN, {}};
        }
        arxhost::EchoAnswer(answer.text);
        const std::u16string typed = Trimmed(answer.text);
        if (typed.empty()) {
            if (!(init.options & RSG_NONULL)) return {RTNONE, {}};
            arxhost::Print(u"A value or keyword is required.\n");
            continue;
        }
        if (accept(typed)) return {RTNORM, typed};
        if (const auto keyword = MatchKeyword(init, typed)) {
            g_lastKeyword = *keyword;
            g_hasKeyword = true;
            return {RTKWORD, *keyword};
        }
        arxhost::Print(std::u16string(invalid) + u"\n");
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

void CopyText(ACHAR* out, const std::u16string& text) {
    // The host's keyword buffers hold 512 characters.
    const size_t n = std::min<size_t>(text.size(), 511);
    std::memcpy(out, text.data(), n * sizeof(ACHAR));
    out[n] = 0;
}

} // namespace

int acedInitGet(int options, const ACHAR* keywords) {
    g_initGet.options = options;
    SplitKeywords(keywords, g_initGet);
    return RTNORM;
}

int acedGetPoint(const ads_point, const ACHAR* prompt, ads_point result) {
    double point[3];
    const Reply reply = Ask(
        prompt, [&](const std::u16string& t) { return ParsePoint(t, point); }, u"Invalid point.");
    if (reply.code == RTNORM && result) std::memcpy(result, point, sizeof point);
    return reply.code;
}

int acedGetInput(ACHAR* result) {
    if (!result) return RTERROR;
    if (!g_hasKeyword) {
        result[0] = 0;
        return RTERROR;
    }
    CopyText(result, g_lastKeyword);
    return RTNORM;
}

int acedGetKword(const ACHAR* prompt, ACHAR* result) {
    const Reply reply = Ask(
        prompt, [](const std::u16string&) { return false; }, u"Invalid option keyword.");
    if (result) CopyText(result, reply.code == RTKWORD ? reply.text : std::u16string());
    return reply.code == RTKWORD ? RTNORM : reply.code;
}

int acedGetReal(const ACHAR* prompt, ads_real* result) {
    double value = 0.0;
    const Reply reply = Ask(
        prompt, [&](const std::u16string& t) { return ParseNumber(t, value); },
        u"Requires numeric value.");
    if (reply.code == RTNORM && result) *result = value;
    return reply.code;
}

int acedGetVar(const ACHAR* name, resbuf* result) {
    if (!name || !result) return RTERROR;
    const std::u16string var = name;
    if (arximpl::SameName(var, u"TEXTSIZE")) {
        result->restype = RTREAL;
        result->resval.rreal = 2.5;
        return RTNORM;
    }
    if (arximpl::SameName(var, u"CLAYER")) {
        AcDbDatabase* db = arxhost::Drawing();
        if (!db) return RTERROR;
        const auto* layer = dynamic_cast<const AcDbLayerTableRecord*>(db->objectAt(db->clayer()));
        result->restype = RTSTR;
        result->resval.rstring = acutNewString(layer ? layer->name().c_str() : u"0");
        return RTNORM;
    }
    return RTERROR;
}

int acedTrans(const ads_point point, const resbuf* from, const resbuf* to, int displacement,
              ads_point result) {
    if (!point || !from || !to || !result) return RTERROR;
    if (from->restype != RTSHORT || to->restype != RTSHORT) return RTERROR;
    const short f = from->resval.rint, t = to->resval.rint;
    if ((f != 0 && f != 1) || (t != 0 && t != 1)) return RTERROR;
    if (arxhost::IsFaultOn(arxhost::Fault::TransFails)) return RTERROR;
    AcGeMatrix3d m;
    if (f == 1 && t == 0) m = g_ucs;
    if (f == 0 && t == 1) m = g_ucs.inverse();
    if (displacement) {
        AcGeVector3d v(point[0], point[1], point[2]);
        v.transformBy(m);
        result[0] = v.x, result[1] = v.y, result[2] = v.z;
    } else {
        AcGePoint3d p(point[0], point[1], point[2]);
        p.transformBy(m);
        result[0] = p.x, result[1] = p.y, result[2] = p.z;
    }
    return RTNORM;
}

int acedAlert(const ACHAR* text) {
    arxhost::Print(u"\n** Alert: " + std::u16string(text ? text : u"") + u"\n");
    return RTNORM;
}

// ---------------------------------------------------------------------------------------------
// Result buffers

namespace {

bool HoldsText(short type) {
    return type == RTSTR || (type >= 0 && type <= 9) || type == 100 || type == 102 ||
           (type >= 300 && type <= 309) || (type >= 1000 && type <= 1009 && type != 1004);
}

} // namespace

resbuf* acutNewRb(int type) {
    auto* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
    if (!rb) return nullptr;
    rb->restype = static_cast<short>(type);
    arxhost::CountResultBuffers(1);
    return rb;
}

int acutRelRb(resbuf* chain) {
    while (chain) {
        resbuf* next = chain->rbnext;
        if (HoldsText(chain->restype)) std::free(chain->resval.rstring);
        std::free(chain);
        arxhost::CountResultBuffers(-1);
        chain = next;
    }
    return RTNORM;
}

ACHAR* acutNewString(const ACHAR* text) {
    const std::u16string t = text ? text : u"";
    auto* copy = static_cast<ACHAR*>(std::malloc((t.size() + 1) * sizeof(ACHAR)));
    if (!copy) return nullptr;
    std::memcpy(copy, t.c_str(), (t.size() + 1) * sizeof(ACHAR));
    return copy;
}

void acutDelString(ACHAR*& text) {
    std::free(text);
    text = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The user coordinate system

namespace arxhost {

bool SetUcs(const AcGePoint3d& origin, const AcGePoint3d& xPoint, const AcGePoint3d& yPoint) {
    const AcGeVector3d x = xPoint - origin;
    const AcGeVector3d y0 = yPoint - origin;
    const double scale = std::max({1.0, x.length(), y0.length()});
    if (x.length() <= 1e-10 * scale) return false;
    const AcGeVector3d ux = x.normal();
    const AcGeVector3d y = y0 - ux * y0.dotProduct(ux);
    if (y.length() <= 1e-10 * scale) return false;
    const AcGeVector3d uy = y.normal();
    g_ucs = AcGeMatrix3d::alignCoordSys(origin, ux, uy, ux.crossProduct(uy));
    return true;
}

void SetWorldUcs() {
    g_ucs.setToIdentity();
}

AcGeMatrix3d UcsToWorld() {
    return g_ucs;
}

} // namespace arxhost

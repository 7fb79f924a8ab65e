/*
 * Picks a font family by walking the text up to the first character that the default font lacks
 * and asking fontconfig for a font that has it. The default font and each answer stay in statics
 * for the life of the process, so a character is looked up only once.
 */
#include "plotfont.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace cadsim {
namespace {

constexpr const char* kDefaultFamily = "sans-serif";

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
struct CharSetDeleter {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};

// fontconfig's best font for the family, having the character when it is not 0.
Pattern Match(char32_t character) {
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(kDefaultFamily)));
    if (!pattern) return nullptr;
    if (character) {
        std::unique_ptr<FcCharSet, CharSetDeleter> set(FcCharSetCreate());
        FcCharSetAddChar(set.get(), character);
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, set.get());
    }
    // FcFontMatch expects a pattern that went through both substitutions: first the
    // configuration's rules, then defaults for what is still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(nullptr, pattern.get(), &result));
}

bool Has(const FcPattern* font, char32_t character) {
    // The set belongs to the font's pattern and is not freed here.
    FcCharSet* set = nullptr;
    return font && FcPatternGetCharSet(font, FC_CHARSET, 0, &set) == FcResultMatch &&
           FcCharSetHasChar(set, character);
}

std::string Family(const FcPattern* font) {
    FcChar8* family = nullptr;
    if (!font || FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch || !family)
        return kDefaultFamily;
    return reinterpret_cast<const char*>(family);
}

// The characters of UTF-16 text, a surrogate pair as one.
template <class Visit> void ForEachCharacter(const std::u16string& text, Visit visit) {
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A lone surrogate is passed on as it is. The pair D840 DC00 gives 10000 + (40 << 10) + 0
        // = 20000, all in hex.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (!visit(c)) return;
    }
}

} // namespace

void ReleaseFontCachesAtExit() {
    static const bool registered = [] {
        return std::atexit([] {
                   // cairo lets go of its fontconfig objects first, since FcFini frees what they
                   // rest on.
                   cairo_debug_reset_static_data();
                   FcFini();
               }) == 0;
    }();
    (void)registered;
}

std::string FontFamilyFor(const std::u16string& text) {
    // Released after the patterns below, which are made after it is registered.
    ReleaseFontCachesAtExit();
    // The default font, and the family found for each character it lacks.
    static const Pattern primary = Match(0);
    static std::map<char32_t, std::string> fallbacks;
    char32_t missing = 0;
    ForEachCharacter(text, [&missing](char32_t c) {
        if (c < 0x20 || Has(primary.get(), c)) return true;
        missing = c;
        return false;
    });
    // 0 can stand for "none missing" because control characters, 0 among them, are skipped above.
    if (!missing) return kDefaultFamily;
    auto found = fallbacks.find(missing);
    if (found == fallbacks.end()) {
        // fontconfig offers its nearest font even when that lacks the character, so the result is
        // tested; a failed search is remembered too.
        const Pattern font = Match(missing);
        found =
            fallbacks
                .emplace(missing, Has(font.get(), missing) ? Family(font.get()) : kDefaultFamily)
                .first;
    }
    return found->second;
}

} // namespace cadsim

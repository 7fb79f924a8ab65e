// Test helpers: a thread locale whose decimal point is a comma (also as a scope), and a stream
// locale that formats numbers as a German user's locale does, so tests can
// prove that numbers are read and written the same whatever the user's locale is.
#pragma once

#include <clocale>
#include <locale.h>

#include <locale>
#include <string>

// Numeric punctuation with a decimal comma and "." grouping thousands; a stream
// imbued with it shows what plain number output would turn a file into.
struct CommaNumpunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

inline std::locale CommaStreamLocale() {
    return std::locale(std::locale::classic(), new CommaNumpunct);
}

// A newly created locale with a decimal comma, or (locale_t)0 when the machine
// has none; the caller frees it with freelocale.
inline locale_t OpenCommaLocale() {
    const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8",  "de_DE",      "de_DE.ISO-8859-1",
                                "de_DE@euro",  "fr_FR.UTF-8", "fr_FR.utf8", "fr_FR",
                                "nl_NL.UTF-8", "it_IT.UTF-8", "es_ES.UTF-8"};
    for (const char* name : candidates) {
        locale_t loc = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
        if (!loc) continue;
        locale_t previous = uselocale(loc);
        bool comma = localeconv()->decimal_point[0] == ',';
        uselocale(previous);
        if (comma) return loc;
        freelocale(loc);
    }
    return static_cast<locale_t>(0);
}

// Switches the calling thread to a locale with a decimal comma for the object's lifetime;
// nothing happens when the machine has none (Active tells).
class ScopedCommaLocale {
public:
    ScopedCommaLocale() : m_locale(OpenCommaLocale()) {
        if (m_locale) m_previous = uselocale(m_locale);
    }
    ~ScopedCommaLocale() {
        if (!m_locale) return;
        uselocale(m_previous);
        freelocale(m_locale);
    }
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;
    bool Active() const { return m_locale != static_cast<locale_t>(0); }

private:
    locale_t m_locale;
    locale_t m_previous = static_cast<locale_t>(0);
};

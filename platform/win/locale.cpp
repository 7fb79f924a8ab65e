// The built-in locale table, locale items and date and time formats.
#include "windows.h"
#include "winseam_system.h"
#include "winutf.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// The texts are string literals, so entries can be handed out by reference or pointer for the
// whole run. Entries with empty am and pm print nothing for the `t` field.
struct LocaleEntry {
    LANGID id;
    const char* language; // as in LANG: "de_DE.UTF-8"
    const char* territory;
    const char16_t* nativeLanguage;
    const char16_t* list;
    const char16_t* decimal;
    const char16_t* shortDate;
    const char16_t* time;
    const char16_t* am;
    const char16_t* pm;
};

// The first entry of a language is the one its neutral and default ids name.
constexpr LocaleEntry kLocales[] = {
    {0x0407, "de", "DE", u"Deutsch", u";", u",", u"dd.MM.yyyy", u"HH:mm:ss", u"", u""},
    {0x0C07, "de", "AT", u"Deutsch", u";", u",", u"dd.MM.yyyy", u"HH:mm:ss", u"", u""},
    {0x0807, "de", "CH", u"Deutsch", u";", u".", u"dd.MM.yyyy", u"HH:mm:ss", u"", u""},
    {0x0409, "en", "US", u"English", u",", u".", u"M/d/yyyy", u"h:mm:ss tt", u"AM", u"PM"},
    {0x0809, "en", "GB", u"English", u",", u".", u"dd/MM/yyyy", u"HH:mm:ss", u"AM", u"PM"},
    {0x040C, "fr", "FR", u"fran\u00e7ais", u";", u",", u"dd/MM/yyyy", u"HH:mm:ss", u"", u""},
};
// Named by its position, so an entry put in before the United States one must move this index
// along.
constexpr const LocaleEntry& kFallback = kLocales[3]; // English (United States)

// Guards both the flag and the name below, which have to change together.
std::mutex g_localeMutex;
// Kept apart from the name, so that an empty name also counts as an override and hides the
// environment.
bool g_overridden = false;
std::string g_overrideName;

// Returns a copy, so the name stays valid after the lock is released. The override comes first,
// then the environment.
std::string UserLocaleName() {
    {
        std::lock_guard<std::mutex> lock(g_localeMutex);
        if (g_overridden) return g_overrideName;
    }
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty is passed over. With LC_ALL empty and LANG
        // "de_DE.UTF-8", LANG decides.
        if (value && *value) return value;
    }
    return {};
}

const LocaleEntry& UserLocale() {
    std::string name = UserLocaleName();
    // Cuts off encoding and modifier, so "fr_FR.UTF-8@euro" becomes "fr_FR". A name with neither
    // stays whole.
    name = name.substr(0, name.find_first_of(".@"));
    const size_t underscore = name.find('_');
    const std::string language = name.substr(0, underscore);
    const std::string territory =
        underscore == std::string::npos ? std::string() : name.substr(underscore + 1);
    // Language and territory together come first, then the language alone. "de_LU" finds no
    // Luxembourg entry and takes the first German one, while "C" and "ja_JP" match nothing and get
    // the fallback.
    for (const LocaleEntry& e : kLocales)
        if (language == e.language && territory == e.territory) return e;
    for (const LocaleEntry& e : kLocales)
        if (language == e.language) return e;
    return kFallback;
}

// The entry of a locale id; null (and ERROR_INVALID_PARAMETER) for an unknown id.
const LocaleEntry* Resolve(LCID locale) {
    if (locale == 0 || locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT)
        return &UserLocale();
    const LANGID id = LANGIDFROMLCID(locale);
    // The upper half of an LCID holds the sort order. Only the default order, 0, is known, so
    // 0x10407 is refused although 0x0407 is in the table.
    if ((locale >> 16) == 0) {
        for (const LocaleEntry& e : kLocales)
            if (e.id == id) return &e;
        // 0x0007 is German without a country and gets the first German entry. 0x0C09 names a
        // particular country that is not in the table, so it fails instead of turning into another
        // English.
        if (SUBLANGID(id) == SUBLANG_NEUTRAL || SUBLANGID(id) == SUBLANG_DEFAULT)
            for (const LocaleEntry& e : kLocales)
                if (PRIMARYLANGID(e.id) == PRIMARYLANGID(id)) return &e;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

// Copies a result as the locale functions do; the size counts the terminator.
template <class Char> int Deliver(const std::basic_string<Char>& text, Char* out, int size) {
    const int needed = static_cast<int>(text.size() + 1);
    // Tested before the buffer, so a caller may ask for the size with a null pointer.
    if (size == 0) return needed;
    if (size < 0 || !out) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Nothing is written when the buffer is too small. The result is never cut short.
    if (size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The count includes the terminator, which c_str supplies.
    std::memcpy(out, text.c_str(), static_cast<size_t>(needed) * sizeof(Char));
    return needed;
}

// Converts first, so the size is counted in UTF-8 bytes: "français" has 8 letters but needs 10
// with the terminator. The template cannot match mixed character types, so a char buffer always
// comes here.
int Deliver(const std::u16string& text, LPSTR out, int size) {
    return Deliver(winimpl::Utf16ToUtf8(text), out, size);
}

// The item's text; false (and ERROR_INVALID_FLAGS) for an unknown item.
bool Item(const LocaleEntry& e, LCTYPE type, std::u16string& text) {
    // The flag is masked out because the items come from the table and no user settings lie over
    // them.
    switch (type & ~LOCALE_NOUSEROVERRIDE) {
    case LOCALE_SNATIVELANGNAME:
        text = e.nativeLanguage;
        return true;
    case LOCALE_SLIST:
        text = e.list;
        return true;
    case LOCALE_SDECIMAL:
        text = e.decimal;
        return true;
    default:
        SetLastError(ERROR_INVALID_FLAGS);
        return false;
    }
}

// Serves both the wide and the narrow function, and the type of `data` picks the Deliver. On 0 the
// last error has been set by whichever step failed.
template <class Char> int LocaleInfo(LCID locale, LCTYPE type, Char* data, int size) {
    const LocaleEntry* e = Resolve(locale);
    std::u16string text;
    if (!e || !Item(*e, type, text)) return 0;
    return Deliver(text, data, size);
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

bool ValidDate(const SYSTEMTIME& t) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be checked before it is used as an index into kDays. The years are the
    // range that SYSTEMTIME allows.
    if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1)
        return false;
    const int days = kDays[t.wMonth - 1] + (t.wMonth == 2 && IsLeap(t.wYear) ? 1 : 0);
    return t.wDay <= days;
}

bool ValidTime(const SYSTEMTIME& t) {
    return t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 && t.wMilliseconds < 1000;
}

// Pads with zeros up to `digits` but never cuts: 7 with 2 digits gives "07", and 12 with 1 digit
// gives "12".
void Number(std::u16string& out, int value, int digits) {
    std::string s = std::to_string(value);
    while (static_cast<int>(s.size()) < digits)
        s.insert(s.begin(), '0');
    out.append(s.begin(), s.end());
}

// Interprets a date or time picture: runs of the letters of `letters` become
// fields, 'quoted' text ('' for a quote) and everything else stays.
std::u16string Picture(const std::u16string& picture, const SYSTEMTIME& t, const LocaleEntry& e,
                       bool date) {
    std::u16string out;
    for (size_t i = 0; i < picture.size();) {
        const char16_t c = picture[i];
        // Must be tested before the quoted text, or two quotes would be read as an empty
        // quotation. So ''d'' gives the day between quotes.
        if (c == u'\'' && i + 1 < picture.size() && picture[i + 1] == u'\'') {
            out += u'\''; // '' is one quote
            i += 2;
            continue;
        }
        if (c == u'\'') {
            // Copies up to the closing quote, turning a doubled quote inside into one. Without a
            // closing quote the text runs to the end of the picture, and i then lies past it,
            // which ends the loop.
            size_t j = i + 1;
            for (; j < picture.size(); ++j) {
                if (picture[j] != u'\'') {
                    out += picture[j];
                } else if (j + 1 < picture.size() && picture[j + 1] == u'\'') {
                    out += u'\'';
                    ++j;
                } else {
                    break;
                }
            }
            i = j + 1;
            continue;
        }
        // The length of a run of one letter chooses the form: on the 9th, "d" gives 9 and "dd"
        // gives 09.
        size_t n = 1;
        while (i + n < picture.size() && picture[i + n] == c)
            ++n;
        const int width = n >= 2 ? 2 : 1;
        if (date && c == u'd') {
            Number(out, t.wDay, width);
        } else if (date && c == u'M') {
            Number(out, t.wMonth, width);
        } else if (date && c == u'y') {
            // For 2005, "y" gives 5, "yy" gives 05 and "yyyy" gives 2005.
            if (n >= 3)
                Number(out, t.wYear, 4);
            else
                Number(out, t.wYear % 100, width);
        } else if (!date && c == u'H') {
            Number(out, t.wHour, width);
        } else if (!date && c == u'h') {
            // The twelve-hour clock has no hour 0: 0 and 12 both show as 12, and 13 shows as 1.
            Number(out, t.wHour % 12 == 0 ? 12 : t.wHour % 12, width);
        } else if (!date && c == u'm') {
            Number(out, t.wMinute, width);
        } else if (!date && c == u's') {
            Number(out, t.wSecond, width);
        } else if (!date && c == u't') {
            const std::u16string marker = t.wHour < 12 ? e.am : e.pm;
            out += n == 1 ? marker.substr(0, 1) : marker;
        } else {
            // Separators come through here, and so do letters of the other kind, such as an H in a
            // date picture.
            out.append(n, c);
        }
        i += n;
    }
    return out;
}

std::u16string PictureOf(LPCWSTR format) {
    return format;
}
std::u16string PictureOf(LPCSTR format) {
    return winimpl::Utf8ToUtf16(format);
}

template <class Char>
int DateOrTime(bool date, LCID locale, DWORD flags, const SYSTEMTIME* when, const Char* format,
               Char* out, int size) {
    // The checks run in the order locale, flags, then date or time, which decides the error when
    // several are wrong.
    const LocaleEntry* e = Resolve(locale);
    if (!e) return 0;
    if (flags != 0 && !(date && flags == DATE_SHORTDATE)) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    SYSTEMTIME t{};
    if (when)
        t = *when;
    else
        GetLocalTime(&t);
    // Only the half that is formatted is checked, so a time can be formatted from a structure
    // whose date is not filled in.
    if (date ? !ValidDate(t) : !ValidTime(t)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::u16string picture = format ? PictureOf(format) : (date ? e->shortDate : e->time);
    return Deliver(Picture(picture, t, *e, date), out, size);
}

} // namespace

int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int size) {
    return LocaleInfo(locale, type, data, size);
}

int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int size) {
    return LocaleInfo(locale, type, data, size);
}

int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR out,
                   int size) {
    return DateOrTime(true, locale, flags, date, format, out, size);
}

int GetDateFormatA(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCSTR format, LPSTR out,
                   int size) {
    return DateOrTime(true, locale, flags, date, format, out, size);
}

int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR out,
                   int size) {
    return DateOrTime(false, locale, flags, time, format, out, size);
}

int GetTimeFormatA(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCSTR format, LPSTR out,
                   int size) {
    return DateOrTime(false, locale, flags, time, format, out, size);
}

namespace winseam {

// Replaces the environment's locale while the object lives. Overrides do not stack: the destructor
// ends any override and does not bring back an earlier one, so only one should live at a time.
UserLocale::UserLocale(const std::string& name) {
    std::lock_guard<std::mutex> lock(g_localeMutex);
    g_overridden = true;
    g_overrideName = name;
}

UserLocale::~UserLocale() {
    std::lock_guard<std::mutex> lock(g_localeMutex);
    g_overridden = false;
    g_overrideName.clear();
}

} // namespace winseam

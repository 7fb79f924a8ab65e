/*
 * Implements a growable text type with a length-counted, NUL-terminated store, and views that name
 * a range of such a text and write back into it. Every String owns its store alone, except that
 * empty ones may point to one static empty store, which must never be written or freed. Assigning,
 * joining and range replacement go through AssignText, Concat and Splice, which either work in
 * place or fill a new store before they free the old one. Searches return an index or -1, and
 * views are built from those indexes; a bad range gives the nil view, which ignores writes.
 * Splitting, formatting, comparison and stream input are built on the same pieces.
 */
#include "ovstring.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <istream>
#include <locale.h>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>

// The one store that a String without a store of its own points to. It is recognised by its
// address, so its capacity of 1 never counts as room to write.
constinit const StringRep ovEmptyStringRep{0, 1, {}};

namespace {

// Views with a bad range refer to this String; nothing is ever written to it.
constinit String nilString;

// Target of a checked accessor called with a bad index. Each call clears it,
// so a write through a bad operator[] reference is harmless and unseen.
thread_local char throwaway = '\0';

// Null means that a failed check is silent. It is atomic because the handler may be exchanged on
// one thread while an accessor on another reports.
std::atomic<String::ErrorHandler> errorHandler{nullptr};

// Offset of the first character in a store, so a block needs this many bytes plus the capacity
// plus one for the NUL.
constexpr size_t kHeaderSize = offsetof(StringRep, first);

// Every write in place, and every delete, must be ruled out by this test first, because all empty
// Strings may refer to the same static object.
bool IsShared(const StringRep* rep) {
    return rep == &ovEmptyStringRep;
}

// Allocation rule: a block of 16 bytes, doubled while smaller than n + 10;
// the store can then hold block - 10 characters.
size_t CapacityFor(size_t n) {
    // Checked before the loop, so the doubling works on a bounded n and the capacity can be kept
    // in 32 bits.
    if (n > static_cast<size_t>(String::MaxLength))
        throw std::length_error("String longer than String::MaxLength");
    // For n = 6 the block stays at 16 and holds 6 characters; n = 7 needs 17, so the block becomes
    // 32 and holds 22. Doubling keeps the number of copies low when a String grows character by
    // character.
    size_t block = 16;
    while (block < n + 10)
        block *= 2;
    return block - 10;
}

// Returns a store of length 0 owned by the caller, who must fill in the text, the NUL and the
// length. It throws on too large an n or when memory runs out, so callers call it before they give
// up their old store.
StringRep* NewRep(size_t n) {
    size_t capacity = CapacityFor(n);
    // The maximum keeps the block at least as large as the struct placed in it, even where padding
    // makes the struct longer than header and text.
    size_t bytes = std::max(sizeof(StringRep), kHeaderSize + capacity + 1);
    void* memory = ::operator new(bytes);
    auto* rep = new (memory) StringRep{0, static_cast<uint32_t>(capacity), {}};
    return rep;
}

// Accepts the shared empty store and leaves it alone, so callers can hand over whatever rep they
// hold.
void FreeRep(StringRep* rep) {
    if (!IsShared(rep)) ::operator delete(rep);
}

// Compares by subtraction so that the test itself cannot wrap around; b is clamped first, which
// keeps the difference from going below zero.
size_t CheckedSum(size_t a, size_t b) {
    if (a > static_cast<size_t>(String::MaxLength) - std::min<size_t>(b, String::MaxLength))
        throw std::length_error("String longer than String::MaxLength");
    return a + b;
}

// A negative length means that the text ends at its NUL. A null pointer counts as an empty text
// whatever length is given.
size_t TextLength(const char* text, int length) {
    if (text == nullptr) return 0;
    return length < 0 ? std::strlen(text) : static_cast<size_t>(length);
}

// Bytes from 0x80 up count as negative and so sort before ASCII: 0xE4 is -28, and -28 - 97 gives
// -125 against 'a'.
int SignedDiff(char a, char b) {
    return static_cast<signed char>(a) - static_cast<signed char>(b);
}

// Compares by length and not up to a NUL, so NULs inside the ranges take part. When one range is
// the start of the other the shorter sorts first: "ab" against "abc" gives -1.
int CompareRanges(const char* a, int la, const char* b, int lb) {
    int n = std::min(la, lb);
    for (int i = 0; i < n; ++i)
        if (a[i] != b[i]) return SignedDiff(a[i], b[i]);
    return la - lb;
}

// strcmp on the NUL-terminated texts, comparing characters as signed bytes.
int CompareTexts(const char* a, const char* b) {
    // Testing a alone for the NUL is enough: if b ends first, the characters differ and the loop
    // stops there too.
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return SignedDiff(*a, *b);
}

// Folds only the 26 ASCII letters, so the order of CompareNoCase does not depend on the locale.
char FoldAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The cast is needed because isspace is defined only for EOF and values of unsigned char.
bool IsSpace(int c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A thread's own "C" locale, so that numbers are formatted with a decimal
// point whatever locale the process runs under.
locale_t CLocale() {
    // Created once, at the first call, and then kept for the life of the process; all threads use
    // the same object, and FormatDouble installs it just for the calling thread.
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// The format must take exactly one double: text, "%%" and one conversion
// with flags, width, precision and at most the 'l' length modifier, which
// printf ignores for doubles (no '*', no 'L').
bool IsDoubleFormat(const char* format) {
    // "%6.3f" passes with one conversion; "%d" is refused at its letter, and "100%%" ends with a
    // count of 0 and is refused as well.
    int conversions = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        // The test for the NUL must stand beside strchr, because strchr finds the terminating NUL
        // of its list too and the scan would run past the end of the format.
        while (*p != '\0' && std::strchr("-+ #0'", *p) != nullptr)
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        if (*p == 'l') ++p;
        // A format that breaks off after '%' returns here, so the step of the outer loop never
        // moves p beyond the NUL.
        if (*p == '\0' || std::strchr("fFeEgGaA", *p) == nullptr) return false;
        ++conversions;
    }
    return conversions == 1;
}

// The check comes first because snprintf trusts the format to match its one double argument. The
// result is empty if snprintf reports an error.
std::string FormatDouble(const char* format, double value) {
    if (!IsDoubleFormat(format))
        throw std::invalid_argument("String::NumberFormat must hold one floating-point conversion");
    // uselocale changes the locale of the calling thread only, so other threads are not disturbed;
    // the previous one is put back before returning.
    locale_t previous = uselocale(CLocale());
    char buffer[100];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int n = std::snprintf(buffer, sizeof buffer, format, value);
    std::string text;
    // snprintf returns the length the whole text needs, without the NUL, so n must be below 100 to
    // have fitted. 1e300 with "%f" needs 308 characters and takes the second branch.
    if (n >= 0 && static_cast<size_t>(n) < sizeof buffer) {
        text.assign(buffer, n);
    } else if (n >= 0) {
        // Longer than the usual buffer: format again into one that fits.
        text.resize(static_cast<size_t>(n) + 1);
        // The text was sized to n + 1 for the NUL that snprintf writes; the resize below cuts that
        // NUL off again.
        std::snprintf(text.data(), text.size(), format, value);
        text.resize(static_cast<size_t>(n));
    }
#pragma GCC diagnostic pop
    uselocale(previous);
    return text;
}

} // namespace

// Constructed before the ordinary static objects of every other file, so a
// String(double) in another file's static initialiser finds the format set.
String String::NumberFormat __attribute__((init_priority(101))) ("%6.3f");

// ---- construction, destruction, assignment ----

String::String(const char* text) : String() {
    // A null text gives an empty String, as TextLength then returns 0.
    AssignText(text, TextLength(text, -1));
}

// The length is given as 1, so even a '\0' becomes a text of one character.
String::String(char ch) : String() {
    AssignText(&ch, 1);
}

// Copies the characters; stores are not shared between non-empty Strings, so a later change to one
// is never seen in the other.
String::String(const String& other) : String() {
    AssignText(other.GetText(), other.rep->length);
}

String::String(const SubString& view) : String() {
    AssignText(view.GetText(), view.Length());
}

// Sixteen characters are enough, since the longest value, -2147483648, takes 11. to_chars writes
// no NUL, hence the explicit length.
String::String(int value) : String() {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    AssignText(buffer, static_cast<size_t>(result.ptr - buffer));
}

// Uses NumberFormat as it stands at the time of the call: with "%6.3f", 2.5 becomes " 2.500". A
// format that IsDoubleFormat refuses makes the constructor throw.
String::String(double value) : String() {
    std::string text = FormatDouble(NumberFormat.GetText(), value);
    AssignText(text.data(), text.size());
}

// The delegation to String() gives rep a valid value first, so when the body throws the destructor
// can run on it. With n = 0 the String still gets a store of its own.
String::String(char ch, int n) : String() {
    if (n < 0) throw std::invalid_argument("String(char, n) with a negative n");
    rep = NewRep(static_cast<size_t>(n));
    std::memset(rep->Text(), ch, static_cast<size_t>(n));
    rep->Text()[n] = '\0';
    rep->length = static_cast<uint32_t>(n);
}

String::~String() {
    FreeRep(rep);
}

// Equal reps mean self-assignment or two Strings on the shared empty store; in both cases there is
// nothing to copy.
String& String::operator=(const String& other) {
    if (other.rep != rep) AssignText(other.GetText(), other.rep->length);
    return *this;
}

String& String::operator=(const char* text) {
    AssignText(text, TextLength(text, -1));
    return *this;
}

String& String::operator=(const SubString& view) {
    AssignText(view.GetText(), view.Length());
    return *this;
}

// Compares addresses as integers, because ordering pointers into unrelated objects has no defined
// result. The end is included, so a pointer to the closing NUL counts as inside.
bool String::Owns(const char* p) const {
    auto address = reinterpret_cast<uintptr_t>(p);
    auto begin = reinterpret_cast<uintptr_t>(rep->Text());
    return address >= begin && address <= begin + rep->capacity;
}

// Keeps the store when it is our own and large enough; the text may lie
// inside it (a view of this String), hence memmove.
void String::AssignText(const char* text, size_t n) {
    // A text inside our own store is never longer than its capacity, so it always takes this
    // branch and is not read after being freed. Assigning an empty text here keeps the store for
    // later use.
    if (!IsShared(rep) && rep->capacity >= n) {
        if (n > 0) std::memmove(rep->Text(), text, n);
    } else if (n == 0) {
        return; // stays on the shared empty store
    } else {
        // The new store is allocated and filled before the old one goes, so the String is
        // unchanged if NewRep throws.
        StringRep* fresh = NewRep(n);
        std::memcpy(fresh->Text(), text, n);
        FreeRep(rep);
        rep = fresh;
    }
    rep->Text()[n] = '\0';
    rep->length = static_cast<uint32_t>(n);
}

// t1 followed by t2. The store is reused unless t2 lies inside it; t1 may be
// the store's own text.
void String::Concat(const char* t1, size_t l1, const char* t2, size_t l2) {
    // Thrown errors come before any change. The result may itself be one of the operands: as t1 it
    // is extended in place, as t2 it forces a new store.
    size_t n = CheckedSum(l1, l2);
    if (!IsShared(rep) && rep->capacity >= n && !Owns(t2)) {
        // t1 goes to the front first, which could overwrite a t2 lying in the same store; that is
        // why such a t2 is excluded above. For += the text is already in place and nothing moves.
        if (t1 != rep->Text() && l1 > 0) std::memmove(rep->Text(), t1, l1);
        if (l2 > 0) std::memcpy(rep->Text() + l1, t2, l2);
    } else if (n == 0) {
        AssignText("", 0);
        return;
    } else {
        StringRep* fresh = NewRep(n);
        if (l1 > 0) std::memcpy(fresh->Text(), t1, l1);
        if (l2 > 0) std::memcpy(fresh->Text() + l1, t2, l2);
        FreeRep(rep);
        rep = fresh;
    }
    rep->Text()[n] = '\0';
    rep->length = static_cast<uint32_t>(n);
}

// Makes room for n characters and keeps the text; it never shrinks. A String on the shared store
// gets one of its own even for n = 0, so callers may write into it afterwards.
void String::GrowTo(size_t n) {
    if (!IsShared(rep) && rep->capacity >= n) return;
    StringRep* fresh = NewRep(n);
    // The extra byte is the closing NUL, copied along with the text.
    std::memcpy(fresh->Text(), rep->Text(), rep->length + 1);
    fresh->length = rep->length;
    FreeRep(rep);
    rep = fresh;
}

// Replaces the range (pos, len), which must lie inside the text, by the text.
void String::Splice(size_t pos, size_t len, const char* text, size_t tl) {
    size_t length = rep->length;
    size_t n = CheckedSum(length - len, tl);
    if (IsShared(rep) && n == 0) return;
    // A text taken from this String needs a new store, because moving the tail in place could
    // overwrite it before it is copied. The old store is freed only after all three pieces are
    // copied.
    if (IsShared(rep) || Owns(text) || n >= rep->capacity) {
        StringRep* fresh = NewRep(n);
        char* out = fresh->Text();
        std::memcpy(out, rep->Text(), pos);
        if (tl > 0) std::memcpy(out + pos, text, tl);
        std::memcpy(out + pos + tl, rep->Text() + pos + len, length - pos - len);
        out[n] = '\0';
        fresh->length = static_cast<uint32_t>(n);
        FreeRep(rep);
        rep = fresh;
        return;
    }
    // The tail moves before the text is written, or a longer text would overwrite it. Replacing
    // (1, 2) of "abcdef" by "XYZ" with room for 22 moves "def" and its NUL from 3 to 4, then
    // writes at 1: "aXYZdef".
    char* out = rep->Text();
    // memmove moves the tail (with its NUL) in the right direction either way.
    if (tl != len) std::memmove(out + pos + tl, out + pos + len, length - pos - len + 1);
    if (tl > 0) std::memcpy(out + pos, text, tl);
    rep->length = static_cast<uint32_t>(n);
}

// ---- checked access ----

bool String::IsEmpty() const {
    return rep->length == 0;
}

// The position of the closing NUL, index == Length(), is invalid too. A valid reference points
// into the store and lasts only until a change replaces or frees that store.
char& String::operator[](int index) {
    if (index < 0 || index >= Length()) {
        Error("invalid index");
        throwaway = '\0';
        return throwaway;
    }
    return rep->Text()[index];
}

const char& String::operator[](int index) const {
    if (index < 0 || index >= Length()) {
        Error("invalid index");
        throwaway = '\0';
        return throwaway;
    }
    return rep->Text()[index];
}

char String::GetAt(int index) const {
    if (index < 0 || index >= Length()) {
        Error("invalid index");
        return '\0';
    }
    return rep->Text()[index];
}

char String::FirstChar() const {
    if (rep->length == 0) {
        Error("invalid index");
        return '\0';
    }
    return rep->Text()[0];
}

char String::LastChar() const {
    if (rep->length == 0) {
        Error("invalid index");
        return '\0';
    }
    return rep->Text()[rep->length - 1];
}

// The handler is loaded once, so an exchange to null between the test and the call cannot lead to
// a null call. If the handler returns, the accessor goes on with its substitute character.
void String::Error(const char* message) {
    if (ErrorHandler handler = errorHandler.load()) handler(message);
}

// Returns the former handler so that a caller can put it back; null turns reports off.
String::ErrorHandler String::SetErrorHandler(ErrorHandler handler) {
    return errorHandler.exchange(handler);
}

// ---- concatenation ----

String& String::operator+=(const String& other) {
    // s += s works: t2 then lies in the store, and Concat builds the result in a new one.
    Concat(GetText(), rep->length, other.GetText(), other.rep->length);
    return *this;
}

String& String::operator+=(char ch) {
    Concat(GetText(), rep->length, &ch, 1);
    return *this;
}

void StringConcat(const String& a, const String& b, String& result) {
    result.Concat(a.GetText(), a.rep->length, b.GetText(), b.rep->length);
}

void StringConcat(const String& a, char ch, String& result) {
    result.Concat(a.GetText(), a.rep->length, &ch, 1);
}

String operator+(const String& a, const String& b) {
    String result;
    StringConcat(a, b, result);
    return result;
}

// ---- search ----

// start >= 0: first index from start; start < 0: last index at or before
// length + start.
int String::SearchChar(int start, int length, char ch) const {
    // The length limits the search to the first characters of the text and is cut to the real
    // length. In "abcab" a search for 'b' finds 4 from start -1 and 1 from start -2.
    length = std::min(length, Length());
    if (length < 1) return -1;
    const char* text = GetText();
    if (start >= 0) {
        for (int i = start; i < length; ++i)
            if (text[i] == ch) return i;
        return -1;
    }
    for (long long i = static_cast<long long>(length) + start; i >= 0; --i)
        if (text[i] == ch) return static_cast<int>(i);
    return -1;
}

// start >= 0: first match at or after start; start < 0: the last match whose
// last character lies at or before length + start. Returns the match's start.
int String::SearchText(int start, int length, const char* pattern, int patternLength) const {
    if (pattern == nullptr) return -1;
    length = std::min(length, Length());
    // An empty pattern is never found, which spares callers that step on by the pattern's length
    // from standing still.
    long long pl = static_cast<long long>(TextLength(pattern, patternLength));
    if (length < 1 || pl < 1 || pl > length) return -1;
    const char* text = GetText();
    if (start >= 0) {
        // The index is a long long so that i + pl cannot overflow for a start near the largest
        // int.
        for (long long i = start; i + pl <= length; ++i)
            if (std::memcmp(text + i, pattern, pl) == 0) return static_cast<int>(i);
        return -1;
    }
    // In "abcabc" the pattern "bc" with start -1 begins at 6 - 1 - 2 + 1 = 4 and matches there;
    // with start -2 it begins at 3 and goes down to the match at 1.
    long long first =
        std::min<long long>(static_cast<long long>(length) + start - pl + 1, length - pl);
    for (long long i = first; i >= 0; --i)
        if (std::memcmp(text + i, pattern, pl) == 0) return static_cast<int>(i);
    return -1;
}

// Tests a single position and returns the pattern's length on a match, or -1. A negative start
// fixes the last character of the pattern: ".cpp" with -1 in "main.cpp" is tried at 8 - 1 - 4 + 1
// = 4. With exact set, the match must also reach the end of the range, and for a negative start
// begin at 0.
int String::MatchAt(int start, int length, bool exact, const char* pattern,
                    int patternLength) const {
    if (pattern == nullptr) return -1;
    length = std::min(length, Length());
    long long pl = static_cast<long long>(TextLength(pattern, patternLength));
    if (length < 1 || pl < 1) return -1;
    long long at = start;
    if (start < 0) {
        at = static_cast<long long>(length) + start - pl + 1;
        if (at < 0 || (exact && at != 0)) return -1;
    }
    if (at >= length || length - at < pl) return -1;
    if (std::memcmp(GetText() + at, pattern, pl) != 0) return -1;
    if (exact && at + pl != length) return -1;
    return static_cast<int>(pl);
}

int String::Find(const char* text, int start) const {
    return SearchText(start, Length(), text, -1);
}

namespace {
// Advances by one character after a match, so overlapping matches count: "aa" occurs twice in
// "aaa", while ReplaceAll would replace it once.
int CountIn(const char* text, int length, const char* pattern, size_t pl) {
    if (length == 0 || pl == 0 || pattern == nullptr) return 0;
    int count = 0;
    for (size_t i = 0; i + pl <= static_cast<size_t>(length); ++i)
        if (std::memcmp(text + i, pattern, pl) == 0) ++count;
    return count;
}
} // namespace

int String::Count(const String& pattern) const {
    return CountIn(GetText(), Length(), pattern.GetText(), pattern.rep->length);
}

int String::Count(const SubString& pattern) const {
    return CountIn(GetText(), Length(), pattern.GetText(), pattern.Length());
}

int String::Count(const char* pattern) const {
    return CountIn(GetText(), Length(), pattern, TextLength(pattern, -1));
}

int String::Count(char ch) const {
    return CountIn(GetText(), Length(), &ch, 1);
}

// ---- views ----

SubString String::View(long long pos, long long len) {
    // The sum is formed in long long, so large arguments cannot wrap into the valid range. A range
    // of length 0 at the very end is valid and, unlike the nil view, can be assigned to. The view
    // keeps a pointer to this String, which must outlive it.
    if (pos < 0 || len < 0 || pos + len > Length()) return SubString(&nilString, 0, 0);
    return SubString(this, static_cast<uint32_t>(pos), static_cast<uint32_t>(len));
}

SubString String::Sub(int pos, int len) {
    return View(pos, len);
}
SubString String::Mid(int pos, int len) {
    return View(pos, len);
}
SubString String::PartBefore(int pos) {
    return View(0, pos);
}
SubString String::PartThrough(int pos) {
    return View(0, static_cast<long long>(pos) + 1);
}

// For "key=value" and position 3 this is View(4, 5), "value". Position -1 gives the whole text,
// whereas PartBefore(-1) gives the nil view, so a failed search result should be tested first.
SubString String::PartAfter(int pos) {
    return View(static_cast<long long>(pos) + 1, static_cast<long long>(Length()) - pos - 1);
}

SubString String::PartFrom(int pos) {
    return View(pos, static_cast<long long>(Length()) - pos);
}

namespace {
enum PatternKind { kAt, kBefore, kThrough, kAfter, kFrom };
}

// A failed search gives the empty view of the nil string for every kind.
SubString String::PatternView(int kind, const char* pattern, int patternLength, int start) {
    // For "=" in "a=b=c" the match is at 1, and the five kinds give "=", "a", "a=", "b=c" and
    // "=b=c" in the order of the enum.
    int p = SearchText(start, Length(), pattern, patternLength);
    if (p < 0) return SubString(&nilString, 0, 0);
    long long pl = static_cast<long long>(TextLength(pattern, patternLength));
    long long length = Length();
    switch (kind) {
    case kAt:
        return View(p, pl);
    case kBefore:
        return View(0, p);
    case kThrough:
        return View(0, p + pl);
    case kAfter:
        return View(p + pl, length - p - pl);
    default:
        return View(p, length - p);
    }
}

// Defines the four overloads of one view method. Views and single characters must pass their
// length, because no NUL marks their end; the char pointer passes -1 to have it measured.
#define OV_PATTERN_VIEWS(Name, kind)                                                               \
    SubString String::Name(const String& pattern, int start) {                                     \
        return PatternView(kind, pattern.GetText(), pattern.Length(), start);                      \
    }                                                                                              \
    SubString String::Name(const SubString& pattern, int start) {                                  \
        return PatternView(kind, pattern.GetText(), pattern.Length(), start);                      \
    }                                                                                              \
    SubString String::Name(const char* pattern, int start) {                                       \
        return PatternView(kind, pattern, -1, start);                                              \
    }                                                                                              \
    SubString String::Name(char ch, int start) {                                                   \
        return PatternView(kind, &ch, 1, start);                                                   \
    }

OV_PATTERN_VIEWS(PartAt, kAt)
OV_PATTERN_VIEWS(PartBefore, kBefore)
OV_PATTERN_VIEWS(PartThrough, kThrough)
OV_PATTERN_VIEWS(PartAfter, kAfter)
OV_PATTERN_VIEWS(PartFrom, kFrom)

#undef OV_PATTERN_VIEWS

// ---- changing a String ----

// Left to right without overlap; the result is built in a work store, so the
// pattern and the replacement may be texts of this String.
int String::ReplaceAll(const char* pattern, int patternLength, const char* replacement,
                       int replacementLength) {
    size_t pl = TextLength(pattern, patternLength);
    size_t rl = TextLength(replacement, replacementLength);
    size_t length = rep->length;
    if (length == 0 || pl == 0 || pl > length) return 0;
    // The source stays untouched until the end, so this pointer holds through the loop. Replacing
    // "." by "--" in "a.b.c" builds "a--", then "a--b--", then adds the tail "c" and returns 2.
    const char* source = GetText();
    String work;
    size_t pos = 0;
    int count = 0;
    while (length - pos >= pl) {
        int p = SearchText(static_cast<int>(pos), static_cast<int>(length), pattern,
                           static_cast<int>(pl));
        if (p < 0) break;
        size_t at = static_cast<size_t>(p);
        size_t done = work.rep->length;
        // Room for the result so far, the rest of the source without the
        // pattern, and the replacement.
        work.GrowTo(CheckedSum(done + (length - pos) - pl, rl));
        // Fetched after GrowTo on each turn, since growing may have replaced the store.
        char* out = work.rep->Text();
        std::memcpy(out + done, source + pos, at - pos);
        if (rl > 0) std::memcpy(out + done + (at - pos), replacement, rl);
        work.rep->length = static_cast<uint32_t>(done + (at - pos) + rl);
        pos = at + pl;
        ++count;
    }
    if (count == 0) return 0;
    size_t done = work.rep->length;
    work.GrowTo(done + (length - pos));
    std::memcpy(work.rep->Text() + done, source + pos, length - pos);
    work.rep->length = static_cast<uint32_t>(done + (length - pos));
    work.rep->Text()[work.rep->length] = '\0';
    // A result that fits is copied into the present store; otherwise the stores are swapped and
    // work's destructor frees the old one. Pattern and replacement are no longer needed by then.
    if (work.rep->length <= rep->capacity)
        AssignText(work.GetText(), work.rep->length);
    else
        std::swap(rep, work.rep);
    return count;
}

int String::ReplaceAll(const char* pattern, const char* replacement) {
    return ReplaceAll(pattern, -1, replacement, -1);
}

// A range that reaches beyond the text is ignored and not trimmed: Erase(3, 10) on 5 characters
// changes nothing.
void String::Erase(int pos, int len) {
    if (pos < 0 || len <= 0 || static_cast<long long>(pos) + len > Length()) return;
    Splice(static_cast<size_t>(pos), static_cast<size_t>(len), "", 0);
}

// Removes just the one match that SearchText finds from start; without a match nothing happens.
void String::Erase(const char* pattern, int start) {
    int p = SearchText(start, Length(), pattern, -1);
    if (p >= 0) Erase(p, static_cast<int>(TextLength(pattern, -1)));
}

void String::Erase(const String& pattern, int start) {
    int p = SearchText(start, Length(), pattern.GetText(), pattern.Length());
    if (p >= 0) Erase(p, pattern.Length());
}

void String::Erase(const SubString& pattern, int start) {
    int p = SearchText(start, Length(), pattern.GetText(), pattern.Length());
    if (p >= 0) Erase(p, pattern.Length());
}

void String::Erase(char ch, int start) {
    int p = SearchChar(start, Length(), ch);
    if (p >= 0) Erase(p, 1);
}

// Later additions up to n characters then need no new store. A negative n is ignored.
void String::Reserve(int n) {
    if (n >= 0) GrowTo(static_cast<size_t>(n));
}

String& String::Reverse() {
    if (rep->length > 0) std::reverse(rep->Text(), rep->Text() + rep->length);
    return *this;
}

// Works in place and follows the process locale through islower and toupper. An empty String never
// enters the loop, so the shared store is not written.
String& String::Upcase() {
    for (uint32_t i = 0; i < rep->length; ++i) {
        auto c = static_cast<unsigned char>(rep->Text()[i]);
        if (std::islower(c)) rep->Text()[i] = static_cast<char>(std::toupper(c));
    }
    return *this;
}

String& String::Downcase() {
    for (uint32_t i = 0; i < rep->length; ++i) {
        auto c = static_cast<unsigned char>(rep->Text()[i]);
        if (std::isupper(c)) rep->Text()[i] = static_cast<char>(std::tolower(c));
    }
    return *this;
}

// A word starts at a letter or digit and goes on over letters, digits and
// the apostrophe; its first letter is raised, the rest lowered.
String& String::Capitalize() {
    // A leading digit takes the place of the first letter, so the letters behind it are lowered:
    // "o'NEIL 2ND" becomes "O'neil 2nd".
    char* text = rep->Text();
    uint32_t n = rep->length;
    uint32_t i = 0;
    while (i < n) {
        auto c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c)) {
            ++i;
            continue;
        }
        if (std::islower(c)) text[i] = static_cast<char>(std::toupper(c));
        for (++i; i < n; ++i) {
            c = static_cast<unsigned char>(text[i]);
            if (!std::isalnum(c) && c != '\'') break;
            if (std::isupper(c)) text[i] = static_cast<char>(std::tolower(c));
        }
    }
    return *this;
}

// ---- formatting ----

// Each pass k starts at the beginning, so a "%2" brought in by argument 1 is
// replaced in pass 2. Within a pass the search goes on behind the inserted
// text: restarting at the beginning would never end for an argument that
// holds its own placeholder, or one that forms a new placeholder with the
// text around it (argument "11%%" in "%%1").
int String::FormatArgs(const String& format, const String& a1, const String& a2, const String& a3,
                       const String& a4, const String& a5) {
    const String args[5] = {a1, a2, a3, a4, a5}; // copies: an argument may be *this
    *this = String(format);
    // With "%1-%2", "x%2" and "y", pass 1 gives "x%2-%2" and pass 2 replaces both to give "xy-y";
    // the count returned is 3.
    int count = 0;
    for (int k = 1; k <= 5; ++k) {
        const char placeholder[3] = {'%', static_cast<char>('0' + k), '\0'};
        const String& arg = args[k - 1];
        int from = 0;
        for (;;) {
            int p = SearchText(from, Length(), placeholder, 2);
            if (p < 0) break;
            Splice(static_cast<size_t>(p), 2, arg.GetText(), arg.rep->length);
            ++count;
            from = p + arg.Length();
        }
    }
    return count;
}

// ---- splitting and building ----

int Split(const String& src, String results[], int n, const String& separator) {
    if (results == nullptr || n <= 0) return 0;
    String copy(src); // results may hold src itself
    int length = copy.Length();
    int sl = separator.Length();
    int count = 0;
    int pos = 0;
    // "a,,b" gives "a", "" and "b", but "a,b," gives only two pieces, since the loop ends when pos
    // reaches the length. An empty separator is never found, so the whole text is one piece. Text
    // left over after n pieces is dropped.
    while (pos < length && count < n) {
        int p = copy.SearchText(pos, length, separator.GetText(), sl);
        int end = p < 0 ? length : p;
        results[count++] = copy.Mid(pos, end - pos);
        if (p < 0) break;
        pos = p + sl;
    }
    return count;
}

// The strtok rule (runs of delimiters count as one, empty pieces skipped)
// with strspn/strcspn on a private copy, so it is safe on any thread.
int SplitTokens(const String& src, String results[], int n, const String& delimiters) {
    if (results == nullptr || n <= 0) return 0;
    // Built from the C string, so text behind an embedded NUL is not split.
    const std::string copy(src.GetText());
    const char* delims = delimiters.GetText();
    const char* p = copy.c_str();
    int count = 0;
    while (count < n) {
        // Leading delimiters are skipped before the test for the end, so trailing ones yield no
        // empty piece. With no delimiters at all the whole text is one token.
        p += std::strspn(p, delims);
        if (*p == '\0') break;
        size_t len = std::strcspn(p, delims);
        String piece;
        piece = std::string(p, len).c_str();
        results[count++] = piece;
        p += len;
    }
    return count;
}

String Join(const String strings[], int n, const String& separator) {
    String result;
    if (strings == nullptr || n < 1) return result;
    // The total is added up first, so one Reserve covers the whole result and too long a result
    // throws before anything is joined. Three strings have two separators.
    size_t total = 0;
    for (int i = 0; i < n; ++i)
        total = CheckedSum(total, static_cast<size_t>(strings[i].Length()) +
                                      (i > 0 ? static_cast<size_t>(separator.Length()) : 0));
    result.Reserve(static_cast<int>(total));
    for (int i = 0; i < n; ++i) {
        if (i > 0) result += separator;
        result += strings[i];
    }
    return result;
}

String Replicate(const String& s, int n) {
    if (n < 0) throw std::invalid_argument("Replicate with a negative count");
    String result;
    if (n == 0 || s.IsEmpty()) return result;
    // Dividing instead of multiplying keeps the test from overflowing; once it passes, the int
    // product below is at most MaxLength. The early return has already excluded a division by
    // zero.
    if (static_cast<size_t>(s.Length()) > static_cast<size_t>(String::MaxLength) / n)
        throw std::length_error("String longer than String::MaxLength");
    result.Reserve(s.Length() * n);
    for (int i = 0; i < n; ++i)
        result += s;
    return result;
}

String CommonPrefix(const String& x, const String& y, int start) {
    if (start < 0) return String();
    // Both texts are compared from the same index on: "interval" and "internal" with start 0 give
    // "inter". A start behind the end of either text gives an empty String.
    int i = start;
    while (i < x.Length() && i < y.Length() && x.GetText()[i] == y.GetText()[i])
        ++i;
    if (i == start) return String();
    // Mid is not const because its views can write; this view is only read, and is copied before
    // it goes away.
    return String(const_cast<String&>(x).Mid(start, i - start));
}

String CommonSuffix(const String& x, const String& y, int offset) {
    // The offset counts from the end, -1 being the last character, so zero or more gives an empty
    // result. For "reading" and "singing" with -1, three characters match down from index 6, and
    // Mid(4, 3) gives "ing".
    long long ex = static_cast<long long>(x.Length()) + offset;
    long long ey = static_cast<long long>(y.Length()) + offset;
    if (ex >= x.Length() || ey >= y.Length()) return String();
    long long k = 0;
    while (ex - k >= 0 && ey - k >= 0 && x.GetText()[ex - k] == y.GetText()[ey - k])
        ++k;
    if (k == 0) return String();
    return String(const_cast<String&>(x).Mid(static_cast<int>(ex - k + 1), static_cast<int>(k)));
}

// ---- comparison ----

int Compare(const String& a, const String& b) {
    // Stops at the first NUL of either text, unlike the overloads with a SubString, which compare
    // by length.
    return CompareTexts(a.GetText(), b.GetText());
}

int Compare(const String& a, const char* b) {
    // A null pointer compares like an empty text.
    if (b == nullptr) return a.IsEmpty() ? 0 : 1;
    return CompareTexts(a.GetText(), b);
}

int Compare(const String& a, const SubString& b) {
    return CompareRanges(a.GetText(), a.Length(), b.GetText(), b.Length());
}

int Compare(const SubString& a, const String& b) {
    return CompareRanges(a.GetText(), a.Length(), b.GetText(), b.Length());
}

int Compare(const SubString& a, const SubString& b) {
    return CompareRanges(a.GetText(), a.Length(), b.GetText(), b.Length());
}

int Compare(const SubString& a, const char* b) {
    if (b == nullptr) return a.Length();
    const char* text = a.GetText();
    int n = a.Length();
    for (int i = 0; i < n; ++i) {
        // b ended before the view did. A NUL in the view at this place would give a difference of
        // 0, so 1 is returned to keep the longer view from counting as equal.
        if (b[i] == '\0') return text[i] != '\0' ? SignedDiff(text[i], '\0') : 1;
        if (text[i] != b[i]) return SignedDiff(text[i], b[i]);
    }
    // The whole view matched, so b[n] can be read: no NUL came before it. If b goes on, the view
    // is its beginning and sorts first.
    return b[n] != '\0' ? -1 : 0;
}

int CompareNoCase(const String& a, const String& b) {
    int n = std::min(a.Length(), b.Length());
    for (int i = 0; i < n; ++i) {
        // Folding to upper case decides where the characters between 'Z' and 'a' sort: '_' (95)
        // comes after 'B' (66), so "a_" sorts after "ab".
        char ca = FoldAscii(a.GetText()[i]);
        char cb = FoldAscii(b.GetText()[i]);
        if (ca != cb) return SignedDiff(ca, cb);
    }
    return a.Length() - b.Length();
}

int CompareCStrings(const char* a, const char* b) {
    if (b == nullptr) return (a == nullptr || *a == '\0') ? 0 : 1;
    return CompareTexts(a == nullptr ? "" : a, b);
}

bool operator!=(const String& a, const String& b) {
    return Compare(a, b) != 0;
}
bool operator!=(const String& a, const char* b) {
    return Compare(a, b) != 0;
}

// ---- SubString ----

SubString::~SubString() = default;

// Tests identity, not length: an empty view of an ordinary String is not nil.
bool SubString::IsNil() const {
    return str == &nilString;
}

// The range as it lies in the String's current text (a view may outlive a
// shrinking of its String).
int SubString::Length() const {
    // A view at 4 of 5 characters has length 2 once its String has shrunk to 6 characters, and 0
    // once it has shrunk to 3.
    uint32_t length = str->rep->length;
    if (pos >= length) return 0;
    return static_cast<int>(std::min(len, length - pos));
}

// The position is cut to the text's length, so at worst this points to the closing NUL. The text
// runs on past the view's end, so use it together with Length().
const char* SubString::GetText() const {
    return str->GetText() + std::min(pos, str->rep->length);
}

// Replaces the range as Length() gives it now, which keeps Splice's condition that it lies inside
// the text. pos and len stay as they are, so a view of 2 characters assigned "XYZ" then reads
// "XY".
void SubString::Assign(const char* text, int textLength) {
    if (IsNil() || pos > str->rep->length) return;
    str->Splice(pos, static_cast<size_t>(Length()), text == nullptr ? "" : text,
                TextLength(text, textLength));
}

SubString& SubString::operator=(const String& s) {
    Assign(s.GetText(), s.Length());
    return *this;
}

SubString& SubString::operator=(const char* text) {
    Assign(text, -1);
    return *this;
}

// Copies the characters into this view's range; the view is not redirected to the other String.
SubString& SubString::operator=(const SubString& view) {
    Assign(view.GetText(), view.Length());
    return *this;
}

// ---- streams ----

// Skips leading white space when skipws is set (the sentry does that); a
// stream that is then failed gets the failbit and the String stays unchanged.
std::istream& operator>>(std::istream& in, String& s) {
    std::istream::sentry ready(in);
    std::streambuf* sb = in.rdbuf();
    if (!ready || sb == nullptr) {
        in.setstate(std::ios::failbit);
        return in;
    }
    int c;
    String word;
    // Set directly, since the new String holds only the shared store and nothing has to be freed.
    // The word is gathered here, so s is unchanged if growing throws.
    word.rep = NewRep(20);
    bool atEnd = false;
    for (;;) {
        c = sb->sbumpc();
        if (c == EOF) {
            atEnd = true;
            break;
        }
        // sbumpc has already taken the white space that ends the word, so it is gone from the
        // stream.
        if (IsSpace(c)) break;
        // Asking for one more than the capacity moves to the next block size, from 22 to 54
        // characters, and leaves a place for the NUL.
        if (word.rep->length + 1 >= word.rep->capacity)
            word.GrowTo(static_cast<size_t>(word.rep->capacity) + 1);
        word.rep->Text()[word.rep->length++] = static_cast<char>(c);
    }
    word.rep->Text()[word.rep->length] = '\0';
    std::ios::iostate state = std::ios::goodbit;
    if (word.rep->length == 0) state |= std::ios::failbit;
    if (atEnd) state |= std::ios::eofbit;
    // The swap comes before setstate, which may throw if the stream has exceptions enabled; s
    // holds the word by then.
    std::swap(s.rep, word.rep);
    if (state != std::ios::goodbit) in.setstate(state);
    return in;
}

// Reads without a sentry, so leading white space is kept. With discard the terminator is taken
// from the stream but not stored; otherwise it ends the line and counts in the returned length. A
// stream that has already failed returns 0 and leaves s alone.
int ReadLine(std::istream& in, String& s, char terminator, bool discard) {
    std::streambuf* sb = in.rdbuf();
    if (!in || sb == nullptr) return 0;
    String line;
    line.rep = NewRep(80);
    for (;;) {
        int c = sb->sbumpc();
        if (c == EOF) {
            // Sets eofbit alone, which !in does not test. An empty line and the end of input can
            // both return 0, so a caller must ask eof() to tell them apart.
            in.setstate(std::ios::eofbit);
            break;
        }
        // The cast brings c back to char, so a terminator with a negative char value still
        // matches.
        bool isTerminator = static_cast<char>(c) == terminator;
        if (!isTerminator || !discard) {
            if (line.rep->length + 1 >= line.rep->capacity)
                line.GrowTo(static_cast<size_t>(line.rep->capacity) + 1);
            line.rep->Text()[line.rep->length++] = static_cast<char>(c);
        }
        if (isTerminator) break;
    }
    line.rep->Text()[line.rep->length] = '\0';
    std::swap(s.rep, line.rep);
    return s.Length();
}

// Writes by count, as no NUL marks the end of a view; NULs inside the range are written too.
std::ostream& operator<<(std::ostream& out, const SubString& view) {
    const char* text = view.GetText();
    for (int i = 0, n = view.Length(); i < n; ++i)
        out.put(text[i]);
    // The range goes out character by character, so a width set for it must
    // not stay pending and pad whatever is written next.
    out.width(0);
    return out;
}

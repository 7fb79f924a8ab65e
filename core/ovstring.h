// The system's own 8-bit text class String and its range view SubString.
//
// A String keeps its characters in one separately allocated, counted store
// (StringRep) that always ends with a NUL. All empty Strings share one static,
// read-only store, so an empty String costs no allocation. Copying copies the
// characters; there is no reference counting.
//
// Lengths and capacities are 32-bit: a store is sized by doubling a block that
// starts at 16 bytes (capacity = block - 10), so lengths 0-6 get capacity 6,
// 7-22 get 22, 23-54 get 54 and so on; a text is not held to the 65,526
// characters a 16-bit length would allow. A result longer than
// String::MaxLength throws std::length_error.
//
// A SubString is a light view of a range of one String: reading it yields the
// range, assigning through it rewrites that range of the String. A bad range
// gives the empty view of the nil string, and assigning through it does
// nothing. A view re-checks its range against the String's current length on
// every access, so a view that outlived a shrinking of its String reads and
// writes nothing outside the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>

class String;
class SubString;

// The counted character store. The characters follow the header in the same
// block; Text() points at them.
struct StringRep {
    uint32_t length;   // number of characters
    uint32_t capacity; // most characters the store can hold (the NUL comes on top)
    char first[8];     // start of the characters; a real store extends beyond

    char* Text() { return first; }
    const char* Text() const { return first; }
};

// The shared empty store: length 0, capacity 1, an empty text. It lives in
// read-only memory and is never written or freed.
extern const StringRep ovEmptyStringRep;

class String {
public:
    // The largest length a String can hold (capacity of a block of 2^31 bytes).
    static constexpr int MaxLength = 0x7FFFFFF6;

    constexpr String() noexcept : rep(const_cast<StringRep*>(&ovEmptyStringRep)) {}
    String(const char* text);
    String(char ch);
    String(const String& other);
    String(const SubString& view);
    String(int value);
    String(double value);
    String(char ch, int n);
    virtual ~String();

    String& operator=(const String& other);
    String& operator=(const char* text);
    String& operator=(const SubString& view);

    // Access.
    int Length() const { return static_cast<int>(rep->length); }
    const char* GetText() const { return rep->Text(); }
    bool IsEmpty() const;
    char& operator[](int index);
    const char& operator[](int index) const;
    char GetAt(int index) const;
    char FirstChar() const;
    char LastChar() const;

    // Concatenation.
    String& operator+=(const String& other);
    String& operator+=(char ch);
    friend void StringConcat(const String& a, const String& b, String& result);
    friend void StringConcat(const String& a, char ch, String& result);

    // Search over the first `length` characters (clamped to Length()); -1 means
    // not found. A start >= 0 searches forward from start; a negative start
    // searches backwards for a match ending at or before length + start.
    int SearchChar(int start, int length, char ch) const;
    int SearchText(int start, int length, const char* pattern, int patternLength) const;
    int MatchAt(int start, int length, bool exact, const char* pattern, int patternLength) const;
    int Find(const char* text, int start = 0) const;
    int Count(const String& pattern) const;
    int Count(const SubString& pattern) const;
    int Count(const char* pattern) const;
    int Count(char ch) const;

    // Views of a range of this String.
    SubString Sub(int pos, int len);
    SubString Mid(int pos, int len);
    SubString PartBefore(int pos);
    SubString PartThrough(int pos);
    SubString PartAfter(int pos);
    SubString PartFrom(int pos);

    SubString PartAt(const String& pattern, int start = 0);
    SubString PartAt(const SubString& pattern, int start = 0);
    SubString PartAt(const char* pattern, int start = 0);
    SubString PartAt(char ch, int start = 0);
    SubString PartBefore(const String& pattern, int start = 0);
    SubString PartBefore(const SubString& pattern, int start = 0);
    SubString PartBefore(const char* pattern, int start = 0);
    SubString PartBefore(char ch, int start = 0);
    SubString PartThrough(const String& pattern, int start = 0);
    SubString PartThrough(const SubString& pattern, int start = 0);
    SubString PartThrough(const char* pattern, int start = 0);
    SubString PartThrough(char ch, int start = 0);
    SubString PartAfter(const String& pattern, int start = 0);
    SubString PartAfter(const SubString& pattern, int start = 0);
    SubString PartAfter(const char* pattern, int start = 0);
    SubString PartAfter(char ch, int start = 0);
    SubString PartFrom(const String& pattern, int start = 0);
    SubString PartFrom(const SubString& pattern, int start = 0);
    SubString PartFrom(const char* pattern, int start = 0);
    SubString PartFrom(char ch, int start = 0);

    // Changing a String.
    int ReplaceAll(const char* pattern, int patternLength, const char* replacement,
                   int replacementLength);
    int ReplaceAll(const char* pattern, const char* replacement);
    void Erase(int pos, int len);
    void Erase(const char* pattern, int start = 0);
    void Erase(const String& pattern, int start = 0);
    void Erase(const SubString& pattern, int start = 0);
    void Erase(char ch, int start = 0);
    void Reserve(int n);
    String& Reverse();
    String& Upcase();
    String& Downcase();
    String& Capitalize();

    // Sets this String to `format` and replaces every "%k" (k = 1 ... 5) by the
    // k-th argument; returns the number of replacements.
    int FormatArgs(const String& format, const String& a1 = String(), const String& a2 = String(),
                   const String& a3 = String(), const String& a4 = String(),
                   const String& a5 = String());

    // Error hook: receives the text of a detected misuse ("invalid index") and
    // by default does nothing; the operation then goes on. Tests may install a
    // handler to observe the messages; SetErrorHandler returns the previous one.
    using ErrorHandler = void (*)(const char* message);
    static void Error(const char* message);
    static ErrorHandler SetErrorHandler(ErrorHandler handler);

    // The printf format String(double) uses; "%6.3f" by default. It must hold
    // exactly one floating-point conversion (f, F, e, E, g, G, a or A).
    static String NumberFormat;

private:
    friend class SubString;
    friend std::istream& operator>>(std::istream& in, String& s);
    friend int ReadLine(std::istream& in, String& s, char terminator, bool discard);

    void AssignText(const char* text, size_t n);
    void Concat(const char* t1, size_t l1, const char* t2, size_t l2);
    void GrowTo(size_t n);
    void Splice(size_t pos, size_t len, const char* text, size_t textLength);
    bool Owns(const char* p) const;
    SubString View(long long pos, long long len);
    SubString PatternView(int kind, const char* pattern, int patternLength, int start);

    StringRep* rep;
};

class SubString {
public:
    SubString(const SubString& other) = default;
    virtual ~SubString();

    int Length() const;
    const char* GetText() const;

    // Replace the viewed range of the String by the text (textLength -1: up to
    // the NUL; a null text counts as empty). A view of the nil string ignores it.
    void Assign(const char* text, int textLength = -1);
    SubString& operator=(const String& s);
    SubString& operator=(const char* text);
    SubString& operator=(const SubString& view);

private:
    friend class String;
    SubString(String* s, uint32_t p, uint32_t l) : str(s), pos(p), len(l) {}
    bool IsNil() const;

    String* str;
    uint32_t pos;
    uint32_t len;
};

String operator+(const String& a, const String& b);

// Comparison; 0 means equal. Characters compare as signed 8-bit values.
int Compare(const String& a, const String& b);
int Compare(const String& a, const char* b);
int Compare(const String& a, const SubString& b);
int Compare(const SubString& a, const String& b);
int Compare(const SubString& a, const SubString& b);
int Compare(const SubString& a, const char* b);
int CompareNoCase(const String& a, const String& b);
int CompareCStrings(const char* a, const char* b);
bool operator!=(const String& a, const String& b);
bool operator!=(const String& a, const char* b);

// Splitting and building.
int Split(const String& src, String results[], int n, const String& separator);
int SplitTokens(const String& src, String results[], int n, const String& delimiters);
String Join(const String strings[], int n, const String& separator);
String Replicate(const String& s, int n);
String CommonPrefix(const String& x, const String& y, int start = 0);
String CommonSuffix(const String& x, const String& y, int offset = -1);

// Streams. The String output operator lives with the text writers (ovwriter.h).
std::istream& operator>>(std::istream& in, String& s);
int ReadLine(std::istream& in, String& s, char terminator = '\n', bool discard = true);
std::ostream& operator<<(std::ostream& out, const SubString& view);

// Scope converters between the platform's wide (UTF-16) text and the 8-bit
// text of the core library, which is always UTF-8. Each object converts once
// at construction and holds the result for its own lifetime.
#pragma once

#include "windows.h"

// The UTF-8 form of a wide text. A lone surrogate becomes U+FFFD.
class UniToAnsi {
public:
    explicit UniToAnsi(const WCHAR* text);
    virtual ~UniToAnsi();
    UniToAnsi(const UniToAnsi&) = delete;
    UniToAnsi& operator=(const UniToAnsi&) = delete;

    // The converted text; "" for a null or empty text or a failed conversion.
    operator const char*() const;

private:
    char* m_buffer; // null when there is nothing to hold
};

// The UTF-16 form of a UTF-8 text. Each ill-formed part of the UTF-8 becomes U+FFFD.
class AnsiToUni {
public:
    explicit AnsiToUni(const char* text);
    virtual ~AnsiToUni();
    AnsiToUni(const AnsiToUni&) = delete;
    AnsiToUni& operator=(const AnsiToUni&) = delete;

    // The converted text; an empty text for a null or empty text or a failed conversion.
    operator const WCHAR*() const;

private:
    WCHAR* m_buffer; // null when there is nothing to hold
};

// True when the text is null, empty, or every character is below 128.
bool IsPureAscii(const WCHAR* text);

// A path that 8-bit file functions can open, for a wide path: the path itself
// when it is pure ASCII, else its short form. Both forms are at most MaxLength
// characters (the UTF-8 form at most MaxLength bytes); a path that has no such
// form gives two empty paths, never a cut one. With `create` the file is
// created, or emptied when it exists, but only when its path is given back.
class GetAnsiOrShortPath {
public:
    static constexpr int MaxLength = 520;

    GetAnsiOrShortPath(const WCHAR* path, bool create);
    virtual ~GetAnsiOrShortPath();

    const char* NarrowPath() const { return m_narrow; }
    const WCHAR* WidePath() const { return m_wide; }

private:
    bool SetNarrowPath();
    void Clear();

    char m_narrow[MaxLength + 1];
    WCHAR m_wide[MaxLength + 1];
};

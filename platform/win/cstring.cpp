/*
 * Implements the CString operations on one std::basic_string member, m_text, for 8-bit text held
 * as UTF-8 and for 16-bit text held as UTF-16. Text of the other width goes through Convert before
 * it reaches m_text; searching, cutting and trimming then work on units of the string's own width.
 * Positions outside the text are clamped, ignored or answered with -1 or 0, and a null text
 * pointer counts as empty. GetBuffer and GetBufferSetLength hand out m_text's own storage, so a
 * caller that writes a shorter text has to call ReleaseBuffer before the length is right again.
 */
#include "afx.h"
#include "wincase.h"
#include "winres.h"
#include "winutf.h"

#include <algorithm>

namespace {

template <typename XCHAR> size_t Length(const XCHAR* text) {
    return text ? std::char_traits<XCHAR>::length(text) : 0;
}

// Null gives an empty string, so the constructor, assignment and += for the other width pass their
// pointer on unchecked.
template <typename To, typename From> std::basic_string<To> Convert(const From* text) {
    if (!text) return {};
    if constexpr (std::is_same_v<To, char16_t>)
        return winimpl::Utf8ToUtf16(text);
    else
        return winimpl::Utf16ToUtf8(text);
}

// The six characters are compared directly, so neither the locale nor the sign of a char matters:
// a UTF-8 byte such as 0xC3 can be negative, which isspace does not accept. A no-break space is
// not in the list and survives trimming.
template <typename XCHAR> bool IsSpace(XCHAR c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The text in the target width; the 8-bit form as UTF-8.
template <typename XCHAR> std::basic_string<XCHAR> FromWide(const std::u16string& text) {
    // The branch has to be chosen at compile time, because the two return types differ and the
    // other one would not compile.
    if constexpr (std::is_same_v<XCHAR, char16_t>)
        return text;
    else
        return winimpl::Utf16ToUtf8(text);
}

} // namespace

// The conditional yields a std::basic_string on both sides; building one straight from a null
// pointer would be undefined.
template <typename B>
CStringT<B>::CStringT(PCXSTR text) : m_text(text ? text : std::basic_string<B>()) {}

// Copies exactly `length` units, zeros included, without looking for a terminator, so the caller
// must have that many readable. A null text or a length of 0 or less leaves the string empty.
template <typename B> CStringT<B>::CStringT(PCXSTR text, int length) {
    if (text && length > 0) m_text.assign(text, static_cast<size_t>(length));
}

template <typename B> CStringT<B>::CStringT(PCYSTR text) : m_text(Convert<B>(text)) {}

// Only a pointer is handed on, so whatever follows an embedded zero in `other` is lost.
template <typename B>
CStringT<B>::CStringT(const CStringT<YCHAR>& other) : m_text(Convert<B>(other.GetString())) {}

template <typename B> CStringT<B>::CStringT(XCHAR ch, int repeat) {
    if (repeat > 0) m_text.assign(static_cast<size_t>(repeat), ch);
}

template <typename B> CStringT<B>& CStringT<B>::operator=(PCXSTR text) {
    if (text)
        m_text = std::basic_string<B>(text); // a copy first: `text` may point into m_text
    else
        m_text.clear();
    return *this;
}

template <typename B> CStringT<B>& CStringT<B>::operator=(PCYSTR text) {
    m_text = Convert<B>(text);
    return *this;
}

template <typename B> CStringT<B>& CStringT<B>::operator=(XCHAR ch) {
    m_text.assign(1, ch);
    return *this;
}

// An index equal to the length already counts as outside and gives 0.
template <typename B> B CStringT<B>::GetAt(int index) const {
    return index >= 0 && index < GetLength() ? m_text[static_cast<size_t>(index)] : B(0);
}

template <typename B> void CStringT<B>::SetAt(int index, XCHAR ch) {
    if (index >= 0 && index < GetLength()) m_text[static_cast<size_t>(index)] = ch;
}

// The pointer aims into m_text itself and goes stale as soon as another call makes the string
// reallocate.
template <typename B> B* CStringT<B>::GetBuffer() {
    return m_text.data();
}

// Grows only: asking for 2 units of "abc" leaves all three. The added units are zeros and count as
// text until ReleaseBuffer cuts them off. data() comes after resize, which may move the storage.
template <typename B> B* CStringT<B>::GetBuffer(int minLength) {
    if (minLength > GetLength()) m_text.resize(static_cast<size_t>(minLength));
    return m_text.data();
}

// Cuts as well as grows, unlike GetBuffer with a minimum; a negative length empties the string.
template <typename B> B* CStringT<B>::GetBufferSetLength(int length) {
    m_text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return m_text.data();
}

// A negative length means "up to the first zero", found at the latest at the string's own
// terminator. A length beyond the current one is ignored, so this call never grows the text.
template <typename B> void CStringT<B>::ReleaseBuffer(int newLength) {
    size_t n = m_text.size();
    if (newLength < 0)
        n = std::char_traits<B>::length(m_text.c_str());
    else if (static_cast<size_t>(newLength) < n)
        n = static_cast<size_t>(newLength);
    m_text.resize(n);
}

// The temporary copy keeps the source intact if `text` points into m_text, whose storage may move
// while it grows.
template <typename B> CStringT<B>& CStringT<B>::Append(PCXSTR text) {
    if (text) m_text += std::basic_string<B>(text);
    return *this;
}

template <typename B> CStringT<B>& CStringT<B>::Append(PCXSTR text, int length) {
    if (text && length > 0) m_text += std::basic_string<B>(text, static_cast<size_t>(length));
    return *this;
}

template <typename B> CStringT<B>& CStringT<B>::AppendChar(XCHAR ch) {
    m_text += ch;
    return *this;
}

template <typename B> CStringT<B>& CStringT<B>::operator+=(const CStringT& other) {
    m_text += other.m_text;
    return *this;
}

template <typename B> CStringT<B>& CStringT<B>::operator+=(PCXSTR text) {
    return Append(text);
}

template <typename B> CStringT<B>& CStringT<B>::operator+=(PCYSTR text) {
    m_text += Convert<B>(text);
    return *this;
}

template <typename B> CStringT<B>& CStringT<B>::operator+=(XCHAR ch) {
    return AppendChar(ch);
}

// For null, the address of m_text's own terminator serves as an empty text of the right type, so
// null compares like "".
template <typename B> int CStringT<B>::Compare(PCXSTR text) const {
    return winimpl::CompareOrdinal(
        std::basic_string_view<B>(m_text),
        std::basic_string_view<B>(text ? text : m_text.c_str() + m_text.size()));
}

template <typename B> int CStringT<B>::CompareNoCase(PCXSTR text) const {
    return winimpl::CompareNoCase(
        std::basic_string_view<B>(m_text),
        std::basic_string_view<B>(text ? text : m_text.c_str() + m_text.size()));
}

// The range check comes before the cast, since a negative start would turn into a huge size_t. The
// result counts from the beginning of the string, not from `start`.
template <typename B> int CStringT<B>::Find(XCHAR ch, int start) const {
    if (start < 0 || start >= GetLength()) return -1;
    const size_t pos = m_text.find(ch, static_cast<size_t>(start));
    return pos == std::basic_string<B>::npos ? -1 : static_cast<int>(pos);
}

// An empty search text is refused here because std::basic_string::find would report it as found at
// `start`.
template <typename B> int CStringT<B>::Find(PCXSTR text, int start) const {
    if (!text || !*text || start < 0 || start >= GetLength()) return -1;
    const size_t pos = m_text.find(text, static_cast<size_t>(start));
    return pos == std::basic_string<B>::npos ? -1 : static_cast<int>(pos);
}

// `characters` is a set, so its order is irrelevant: the leftmost unit of the string that occurs
// in it decides.
template <typename B> int CStringT<B>::FindOneOf(PCXSTR characters) const {
    if (!characters || !*characters) return -1;
    const size_t pos = m_text.find_first_of(characters);
    return pos == std::basic_string<B>::npos ? -1 : static_cast<int>(pos);
}

template <typename B> int CStringT<B>::ReverseFind(XCHAR ch) const {
    const size_t pos = m_text.rfind(ch);
    return pos == std::basic_string<B>::npos ? -1 : static_cast<int>(pos);
}

template <typename B> CStringT<B> CStringT<B>::Left(int count) const {
    return Mid(0, count);
}

// With five units, a count of 9 becomes 5 and the part starts at 0; a count of 3 starts at 2.
template <typename B> CStringT<B> CStringT<B>::Right(int count) const {
    const int n = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - n, n);
}

template <typename B> CStringT<B> CStringT<B>::Mid(int first) const {
    return Mid(first, GetLength());
}

// The start is clamped first because the room left for the count depends on it: in "abcde", first
// 3 and count 9 give begin 3 and n 2, so "de". Comparing with GetLength() - begin also avoids
// adding first and count, which could overflow. A negative start moves to 0 without shortening the
// count.
template <typename B> CStringT<B> CStringT<B>::Mid(int first, int count) const {
    const int begin = std::clamp(first, 0, GetLength());
    const int n = std::clamp(count, 0, GetLength() - begin);
    return CStringT(m_text.c_str() + begin, n);
}

template <typename B> CStringT<B>& CStringT<B>::MakeUpper() {
    winimpl::MakeUpper(m_text);
    return *this;
}

template <typename B> CStringT<B>& CStringT<B>::MakeLower() {
    winimpl::MakeLower(m_text);
    return *this;
}

template <typename B> CStringT<B>& CStringT<B>::TrimLeft() {
    size_t i = 0;
    while (i < m_text.size() && IsSpace(m_text[i]))
        ++i;
    m_text.erase(0, i);
    return *this;
}

template <typename B> CStringT<B>& CStringT<B>::TrimRight() {
    size_t n = m_text.size();
    while (n > 0 && IsSpace(m_text[n - 1]))
        --n;
    m_text.resize(n);
    return *this;
}

// The array is a zero-terminated set of one character; a `ch` of 0 makes the set empty, and
// nothing is trimmed.
template <typename B> CStringT<B>& CStringT<B>::TrimLeft(XCHAR ch) {
    const B set[2] = {ch, 0};
    return TrimLeft(set);
}

template <typename B> CStringT<B>& CStringT<B>::TrimRight(XCHAR ch) {
    const B set[2] = {ch, 0};
    return TrimRight(set);
}

// npos means that each unit belongs to the set, so the whole text goes.
template <typename B> CStringT<B>& CStringT<B>::TrimLeft(PCXSTR characters) {
    if (!characters || !*characters) return *this;
    const size_t pos = m_text.find_first_not_of(characters);
    m_text.erase(0, pos == std::basic_string<B>::npos ? m_text.size() : pos);
    return *this;
}

// pos is the index of the last unit to keep, hence the + 1: in "Namexx" with the set "x" it is 3,
// and 4 units remain.
template <typename B> CStringT<B>& CStringT<B>::TrimRight(PCXSTR characters) {
    if (!characters || !*characters) return *this;
    const size_t pos = m_text.find_last_not_of(characters);
    m_text.resize(pos == std::basic_string<B>::npos ? 0 : pos + 1);
    return *this;
}

// Trimming the right end first leaves fewer units to move when the front is erased.
template <typename B> CStringT<B>& CStringT<B>::Trim() {
    return TrimRight().TrimLeft();
}

template <typename B> CStringT<B>& CStringT<B>::Trim(XCHAR ch) {
    return TrimRight(ch).TrimLeft(ch);
}

template <typename B> CStringT<B>& CStringT<B>::Trim(PCXSTR characters) {
    return TrimRight(characters).TrimLeft(characters);
}

// The result is complete before it replaces m_text, so `format` may point into this string.
template <typename B> void CStringT<B>::FormatMessage(PCXSTR format) {
    m_text = winimpl::FormatMessageEscapes(format);
}

template <typename B> BOOL CStringT<B>::LoadString(UINT id) {
    return LoadString(AfxFindStringResourceHandle(id), id);
}

// A failed lookup empties the string, so the previous text does not survive as a default.
template <typename B> BOOL CStringT<B>::LoadString(HINSTANCE module, UINT id) {
    const std::u16string* text = winres::FindString(module, id);
    if (!text) {
        m_text.clear();
        return FALSE;
    }
    m_text = FromWide<B>(*text);
    return TRUE;
}

// The member bodies are visible only in this .cpp, so other sources can link against just these
// two instantiations.
template class CStringT<char>;
template class CStringT<char16_t>;

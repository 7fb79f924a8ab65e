/*
 * Splits a trimmed name at its trailing digits and steps that digit string by carry or borrow,
 * without converting it to an integer, so leading zeros survive and the length is not bounded by a
 * number type.
 */
#include "pointname.h"

namespace {

bool IsDecimalDigit(TCHAR c) {
    return c >= _T('0') && c <= _T('9');
}

TCHAR Stepped(TCHAR digit, int step) {
    return static_cast<TCHAR>(digit + step);
}

} // namespace

NameParts SplitNameNumber(const CString& name) {
    CString trimmed = name;
    trimmed.Trim();
    int start = trimmed.GetLength();
    while (start > 0 && IsDecimalDigit(trimmed[start - 1]))
        --start;
    return {trimmed.Left(start), trimmed.Mid(start)};
}

CString IncrementName(const CString& name) {
    const NameParts parts = SplitNameNumber(name);
    CString number = parts.number;
    int i = number.GetLength() - 1;
    while (i >= 0 && number[i] == _T('9'))
        number.SetAt(i--, _T('0'));
    // Every digit was a nine, or there was none: 99 has become 00 and gives 100, an empty number
    // gives 1.
    if (i < 0) return parts.prefix + _T("1") + number;
    number.SetAt(i, Stepped(number[i], 1));
    return parts.prefix + number;
}

CString DecrementName(const CString& name) {
    const NameParts parts = SplitNameNumber(name);
    CString number = parts.number;
    if (number.IsEmpty()) return parts.prefix + _T("0");
    int i = number.GetLength() - 1;
    while (i >= 0 && number[i] == _T('0'))
        --i;
    if (i < 0) return parts.prefix + number; // zero is the smallest number
    number.SetAt(i, Stepped(number[i], -1));
    // The zeros passed over have borrowed: 100 stops at its 1 and becomes 099.
    for (int k = i + 1; k < number.GetLength(); ++k)
        number.SetAt(k, _T('9'));
    return parts.prefix + number;
}

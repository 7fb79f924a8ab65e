// Point names as the pick-points dialog advances them: a name is a prefix followed by a number,
// the trailing run of decimal digits 0 to 9 (after white space at both ends is trimmed). The
// number is stepped as a digit string, so it keeps its width (P007 gives P008), grows when it
// must (P99 gives P100) and may be of any length; no character of the prefix is classified or
// dropped, whatever the text width or the characters (K-1 gives K-2, P 12 gives P 13). The
// results are the trimmed name with the number stepped.
#pragma once

#include "afxstr.h"

struct NameParts {
    CString prefix; // everything before the number; the whole name when it ends in no digit
    CString number; // the trailing digits; empty when there are none
};

// The trimmed name split before its trailing digits. An empty or blank name gives two empty
// parts, a name of digits only an empty prefix.
NameParts SplitNameNumber(const CString& name);

// The name with its number one greater; a name without a number gets 1 (Pkt gives Pkt1, an
// empty name 1).
CString IncrementName(const CString& name);

// The name with its number one smaller, never below zero: a number of zeros stays as it is
// (P0 stays P0), and a name without a number gets 0 (Pkt gives Pkt0).
CString DecrementName(const CString& name);

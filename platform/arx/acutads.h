// Stand-in for the host's utility functions: printing on the command line and result buffers.
#pragma once

#include "adsdef.h"

#include "afxstr.h"
#include "commandline.h"

#include <string>

// printf-style text on the command line, formatted as CString::Format formats.
template <class... Args> int acutPrintf(const ACHAR* format, const Args&... args) {
    if (!format) return 0;
    const winimpl::FormatArg list[] = {winimpl::FormatArg(args)..., winimpl::FormatArg()};
    const std::u16string text = winimpl::FormatPrintf(format, list, sizeof...(Args));
    hostcore::Print(text);
    return static_cast<int>(text.size());
}

// A zeroed result buffer of the type; a text type (RTSTR) gets no text yet. The host counts
// live buffers (session.h).
resbuf* acutNewRb(int type);
// Releases a whole chain, with the texts of its RTSTR records (made by acutNewString or the
// host). RTNORM.
int acutRelRb(resbuf* chain);
// A copy of the text that acutRelRb or acutDelString frees.
ACHAR* acutNewString(const ACHAR* text);
void acutDelString(ACHAR*& text);

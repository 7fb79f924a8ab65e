// The host API's character type: wide text, UTF-16 like the Windows stand-in's WCHAR.
#pragma once

typedef char16_t ACHAR;

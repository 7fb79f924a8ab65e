// Stand-in for the host API's fixed-width integer types.
#pragma once

#include <cstdint>

namespace Adesk {
typedef int16_t Int16;
typedef int32_t Int32;
typedef uint8_t UInt8;
typedef uint16_t UInt16;
typedef uint32_t UInt32;
typedef bool Boolean;
constexpr bool kTrue = true;
constexpr bool kFalse = false;
} // namespace Adesk

// The memory figures behind GlobalMemoryStatus, apart from where they come
// from, so that their conversion can be checked with any figures.
#pragma once

#include "winbase.h"

#include <cstdint>

namespace winimpl {

struct MemoryFigures {
    uint64_t totalPhys = 0, availPhys = 0;
    uint64_t totalSwap = 0, availSwap = 0;
    uint64_t totalVirtual = 0, availVirtual = 0;
};

// The record Windows fills from these byte counts, each saturated to 32 bits.
MEMORYSTATUS MemoryStatusOf(const MemoryFigures& figures);

} // namespace winimpl

// Global memory: fixed blocks are their own handle; a movable block is reached through a handle
// of its own, which holds the block and its lock count.
#include "windows.h"
#include "winseam_system.h"

#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace {

// `size` is the byte count asked for, so it may be 0. `locks` only ever rises for movable blocks.
struct Block {
    void* data;
    size_t size;
    bool movable;
    int locks = 0;
};

struct Blocks {
    std::mutex mutex;
    std::unordered_map<HGLOBAL, Block> byHandle;
};

// The table is built on the first call, so allocations made while other files initialise their
// globals find it ready.
Blocks& TheBlocks() {
    static Blocks blocks;
    return blocks;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
    // A request for zero bytes still takes one, so a null here means failure and the address can
    // serve as a distinct handle.
    void* data = (flags & GMEM_ZEROINIT) ? std::calloc(1, bytes ? bytes : 1)
                                         : std::malloc(bytes ? bytes : 1);
    if (!data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    const bool movable = (flags & GMEM_MOVEABLE) != 0;
    // A movable block's handle is an address of its own, never the block's.
    HGLOBAL handle = movable ? static_cast<HGLOBAL>(std::malloc(1)) : data;
    // Only a movable block can fail here, since a fixed handle is `data`, already checked. The
    // block is not in the table yet, so it must be freed by hand.
    if (!handle) {
        std::free(data);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Blocks& b = TheBlocks();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.byHandle.emplace(handle, Block{data, bytes, movable});
    return handle;
}

LPVOID GlobalLock(HGLOBAL memory) {
    Blocks& b = TheBlocks();
    std::lock_guard<std::mutex> lock(b.mutex);
    const auto it = b.byHandle.find(memory);
    if (it == b.byHandle.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (it->second.movable) ++it->second.locks;
    return it->second.data;
}

BOOL GlobalUnlock(HGLOBAL memory) {
    Blocks& b = TheBlocks();
    std::lock_guard<std::mutex> lock(b.mutex);
    const auto it = b.byHandle.find(memory);
    if (it == b.byHandle.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (it->second.locks > 0) --it->second.locks;
    // After two locks, the first unlock goes from 2 to 1 and returns TRUE; the second reaches 0
    // and returns FALSE with ERROR_SUCCESS, which sets it apart from an unknown handle. A fixed
    // block takes the FALSE path each time.
    if (it->second.locks > 0) return TRUE;
    SetLastError(ERROR_SUCCESS);
    return FALSE;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
    Blocks& b = TheBlocks();
    std::lock_guard<std::mutex> lock(b.mutex);
    const auto it = b.byHandle.find(memory);
    if (it == b.byHandle.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return memory;
    }
    // A fixed handle is the data pointer itself, so freeing it here as well would free it twice.
    // The lock count is not consulted.
    if (it->second.movable) std::free(memory);
    std::free(it->second.data);
    b.byHandle.erase(it);
    return nullptr;
}

size_t GlobalSize(HGLOBAL memory) {
    Blocks& b = TheBlocks();
    std::lock_guard<std::mutex> lock(b.mutex);
    const auto it = b.byHandle.find(memory);
    return it == b.byHandle.end() ? 0 : it->second.size;
}

namespace winseam {

int LiveGlobalMemory() {
    Blocks& b = TheBlocks();
    std::lock_guard<std::mutex> lock(b.mutex);
    return static_cast<int>(b.byHandle.size());
}

} // namespace winseam

// Private heaps: each block is a separate allocation that the heap tracks,
// so destroying the heap frees what is left.
#include "windows.h"
#include "winhandles.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

// A maximum of 0 means no limit. The limit and `m_used` count the bytes asked for, so a zero-byte
// block counts as 0 though it occupies one.
class HeapObject : public winimpl::KernelObject {
public:
    explicit HeapObject(size_t maximum) : m_maximum(maximum) {}
    ~HeapObject() override {
        for (auto& [block, size] : m_blocks)
            std::free(block);
    }

    void* Alloc(size_t bytes, bool zero) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Written as a subtraction so that no sum can overflow; the first test keeps it from
        // wrapping. With a maximum of 100 and 70 used, 30 bytes pass (70 > 70 is false) and 40
        // fail (70 > 60).
        if (m_maximum && (bytes > m_maximum || m_used > m_maximum - bytes)) return nullptr;
        void* block = zero ? std::calloc(1, bytes ? bytes : 1) : std::malloc(bytes ? bytes : 1);
        if (!block) return nullptr;
        m_blocks.emplace(block, bytes);
        m_used += bytes;
        return block;
    }

    bool Free(void* block) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_blocks.find(block);
        // A pointer this heap did not hand out, or has already freed, never reaches std::free.
        if (it == m_blocks.end()) return false;
        m_used -= it->second;
        m_blocks.erase(it);
        std::free(block);
        return true;
    }

private:
    std::mutex m_mutex;
    size_t m_maximum;
    size_t m_used = 0;
    std::map<void*, size_t> m_blocks;
};

HeapObject* HeapOf(HANDLE heap) {
    // The cast gives null for a handle of another kind, so HeapDestroy cannot close one by
    // mistake.
    return dynamic_cast<HeapObject*>(winimpl::LookupHandle(heap));
}

} // namespace

HANDLE HeapCreate(DWORD, size_t, size_t maximumSize) {
    return winimpl::RegisterHandle(std::make_unique<HeapObject>(maximumSize));
}

LPVOID HeapAlloc(HANDLE heap, DWORD flags, size_t bytes) {
    HeapObject* h = HeapOf(heap);
    return h ? h->Alloc(bytes, (flags & HEAP_ZERO_MEMORY) != 0) : nullptr;
}

BOOL HeapFree(HANDLE heap, DWORD, LPVOID block) {
    HeapObject* h = HeapOf(heap);
    return h && block && h->Free(block) ? TRUE : FALSE;
}

BOOL HeapDestroy(HANDLE heap) {
    return HeapOf(heap) ? CloseHandle(heap) : FALSE;
}

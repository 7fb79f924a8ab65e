/*
 * Keeps process-wide counts, the working-database pointer and the fault switches in atomics, and
 * builds and frees result-buffer chains on the C heap. NewResultBuffer and ReleaseResultBuffers
 * move one shared count by one per record, so a record freed by other means leaves it too high.
 * Each atomic is consistent by itself; nothing ties a change of one to a change of another.
 */
#include "dbmodel.h"

#include "dbapserv.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

namespace dbmodel {
namespace {

std::atomic<AcDbDatabase*> g_working{nullptr};
std::atomic<int> g_open{0};
std::atomic<int> g_iterators{0};
std::atomic<int> g_resultBuffers{0};
std::atomic<int> g_draws{0};
std::array<std::atomic<bool>, static_cast<size_t>(Fault::Count)> g_faults{};

} // namespace

AcDbDatabase* WorkingDatabase() {
    return g_working;
}

void SetWorkingDatabase(AcDbDatabase* database) {
    g_working = database;
}

int OpenObjectCount() {
    return g_open;
}

void CountOpen(int delta) {
    g_open += delta;
}

int LiveIteratorCount() {
    return g_iterators;
}

void CountIterators(int delta) {
    g_iterators += delta;
}

// Tells ReleaseResultBuffers whether resval holds a pointer to free: 1000 gives true, 1040 gives
// false. A record's restype must therefore keep matching its value.
bool HoldsText(int type) {
    constexpr int kRtStr = 5005;
    return type == kRtStr || (type >= 0 && type <= 9) || type == 100 || type == 102 ||
           (type >= 300 && type <= 309) || (type >= 1000 && type <= 1009 && type != 1004);
}

resbuf* NewResultBuffer(int type) {
    // The zeroed string pointer lets a text record be released before it is given a text, since
    // free ignores null.
    auto* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
    if (!rb) return nullptr;
    rb->restype = static_cast<short>(type);
    ++g_resultBuffers;
    return rb;
}

void ReleaseResultBuffers(resbuf* chain) {
    while (chain) {
        // Read the link first, because the record is freed below.
        resbuf* next = chain->rbnext;
        if (HoldsText(chain->restype)) std::free(chain->resval.rstring);
        std::free(chain);
        --g_resultBuffers;
        chain = next;
    }
}

int LiveResultBufferCount() {
    return g_resultBuffers;
}

void CountResultBuffers(int delta) {
    g_resultBuffers += delta;
}

ACHAR* NewText(const ACHAR* text) {
    const std::u16string t = text ? text : u"";
    // Room for the terminator too: "AB" takes three characters.
    auto* copy = static_cast<ACHAR*>(std::malloc((t.size() + 1) * sizeof(ACHAR)));
    if (!copy) return nullptr;
    std::memcpy(copy, t.c_str(), (t.size() + 1) * sizeof(ACHAR));
    return copy;
}

int DrawCount() {
    return g_draws;
}

void CountDraw() {
    ++g_draws;
}

std::atomic<bool>& FaultSwitch(Fault fault) {
    return g_faults[static_cast<size_t>(fault)];
}

} // namespace dbmodel

AcDbHostApplicationServices* acdbHostApplicationServices() {
    static AcDbHostApplicationServices services;
    return &services;
}

AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const {
    // Hides the drawing from callers of this method only; dbmodel::WorkingDatabase still returns
    // it.
    if (dbmodel::IsFaultOn(dbmodel::Fault::NoDatabase)) return nullptr;
    return dbmodel::WorkingDatabase();
}

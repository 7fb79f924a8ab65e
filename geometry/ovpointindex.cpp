#include "ovpointindex.h"

#include "ovidarray.h"
#include "ovpointlist.h"

#include <algorithm>
#include <cstdint>

namespace {

// Fibonacci hashing: the number times 2^64 / golden ratio, of which the top bits pick the slot.
// Consecutive numbers, the usual case, land far apart.
constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ull;

// The number of bits of the smallest power of two that is at least twice the count.
unsigned TableBits(size_t count) {
    unsigned bits = 1;
    while ((size_t{1} << bits) < 2 * count)
        ++bits;
    return bits;
}

} // namespace

OvPointNumberIndex::OvPointNumberIndex(OvPointList* list) : m_list(list), m_shift(63), m_count(0) {
    Rebuild();
}

OvPointNumberIndex::~OvPointNumberIndex() = default;

size_t OvPointNumberIndex::SlotOf(unsigned number) const {
    const size_t mask = m_slots.size() - 1;
    for (size_t i = static_cast<size_t>((number * kGoldenRatio) >> m_shift);; i = (i + 1) & mask) {
        if (!m_slots[i].point || m_slots[i].number == number) return i;
    }
}

void OvPointNumberIndex::Allocate(size_t count) {
    m_slots.clear();
    if (count == 0) return;
    const unsigned bits = TableBits(count);
    m_shift = 64 - bits;
    m_slots.assign(size_t{1} << bits, Slot{0, nullptr});
}

void OvPointNumberIndex::Insert(OvPoint* point) {
    Slot& slot = m_slots[SlotOf(point->GetNumber())];
    if (!slot.point) slot = Slot{point->GetNumber(), point}; // the first point of a number
}

bool OvPointNumberIndex::Rebuild() {
    m_slots.clear();
    m_count = 0;
    if (!m_list) return false;
    // Counted first, so that the table is allocated once and no list of the points is made.
    m_count = m_list->Count();
    Allocate(static_cast<size_t>(m_count));
    for (OvPoint* point = m_list->First(); point; point = OvPointList::Next(point))
        Insert(point);
    return true;
}

OvPoint* OvPointNumberIndex::Find(unsigned number) const {
    if (!m_list || m_slots.empty()) return nullptr;
    return m_slots[SlotOf(number)].point;
}

bool OvPointNumberIndex::SortList() {
    if (!m_list) return false;
    m_list->SetNotify(false);
    // The points kept are taken from the list as it is now, not from the table, so that only
    // points that really were in the list are linked in again. For an index that is up to
    // date both are the same: the first point of every number.
    std::vector<OvPoint*> points;
    while (OvPoint* point = m_list->RemoveFirst())
        points.push_back(point);
    Allocate(points.size());
    for (OvPoint* point : points)
        Insert(point);
    std::vector<OvPoint*> kept;
    for (OvPoint* point : points) {
        if (Find(point->GetNumber()) == point)
            kept.push_back(point);
        else
            delete point; // a later point of a number already kept
    }
    // One point a number now, so any sort gives the one ascending order.
    std::sort(kept.begin(), kept.end(),
              [](const OvPoint* a, const OvPoint* b) { return a->GetNumber() < b->GetNumber(); });
    for (OvPoint* point : kept)
        m_list->AddTail(point);
    m_list->SetNotify(true);
    return true;
}

void CommonPointNumbers(TOvArray<unsigned int>& ids, OvPointList* first, OvPointList* second) {
    ids.RemoveAll();
    OvPointNumberIndex index(first);
    if (!second) return;
    for (OvPoint* point = second->First(); point; point = OvPointList::Next(point)) {
        if (index.Find(point->GetNumber())) ids.Add(point->GetNumber());
    }
}

#include "ovpointindex.h"

#include "ovidarray.h"
#include "ovpointlist.h"

#include <algorithm>

OvPointNumberIndex::OvPointNumberIndex(OvPointList* list) : m_list(list), m_count(0) {
    Rebuild();
}

OvPointNumberIndex::~OvPointNumberIndex() = default;

void OvPointNumberIndex::Index(const std::vector<OvPoint*>& points) {
    m_byNumber.clear();
    m_byNumber.reserve(points.size());
    for (OvPoint* point : points)
        m_byNumber.emplace_back(point->GetNumber(), point);
    // Stable, so that of equal numbers the first point in list order comes first and stays.
    std::stable_sort(m_byNumber.begin(), m_byNumber.end(),
                     [](const Entry& a, const Entry& b) { return a.first < b.first; });
    m_byNumber.erase(std::unique(m_byNumber.begin(), m_byNumber.end(),
                                 [](const Entry& a, const Entry& b) { return a.first == b.first; }),
                     m_byNumber.end());
}

bool OvPointNumberIndex::Rebuild() {
    m_byNumber.clear();
    m_count = 0;
    if (!m_list) return false;
    std::vector<OvPoint*> points;
    for (OvPoint* point = m_list->First(); point; point = OvPointList::Next(point))
        points.push_back(point);
    m_count = static_cast<int>(points.size());
    Index(points);
    return true;
}

OvPoint* OvPointNumberIndex::Find(unsigned number) const {
    if (!m_list) return nullptr;
    auto it = std::lower_bound(m_byNumber.begin(), m_byNumber.end(), number,
                               [](const Entry& entry, unsigned key) { return entry.first < key; });
    return it != m_byNumber.end() && it->first == number ? it->second : nullptr;
}

bool OvPointNumberIndex::SortList() {
    if (!m_list) return false;
    m_list->SetNotify(false);
    // The points kept are taken from the list as it is now, not from the stored pointers, so
    // that only points that really were in the list are linked in again. For an index that is
    // up to date both are the same: the first point of every number.
    std::vector<OvPoint*> points;
    while (OvPoint* point = m_list->RemoveFirst())
        points.push_back(point);
    Index(points);
    for (OvPoint* point : points) {
        if (Find(point->GetNumber()) != point)
            delete point; // a later point of a number already kept
    }
    for (const Entry& entry : m_byNumber)
        m_list->AddTail(entry.second);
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

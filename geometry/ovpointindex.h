// OvPointNumberIndex: a look-up of the points of one point list by point number, and
// CommonPointNumbers, the numbers two point lists share.
//
// The index is a snapshot of the list taken by Rebuild: it does not observe the list, so a
// caller that changes the list rebuilds before it uses Find again. For a number that occurs
// more than once, the first point in list order is the one indexed.
#pragma once

#include <cstddef>
#include <vector>

class OvPoint;
class OvPointList;
template <class T> class TOvArray;

class OvPointNumberIndex {
public:
    // Stores the list (not owned; may be null) and builds the index.
    explicit OvPointNumberIndex(OvPointList* list);
    // Frees the index only; the list and its points are untouched.
    ~OvPointNumberIndex();
    OvPointNumberIndex(const OvPointNumberIndex&) = delete;
    OvPointNumberIndex& operator=(const OvPointNumberIndex&) = delete;

    // Indexes the list's points afresh; false (and an empty index) when there is no list.
    bool Rebuild();
    // The indexed point of that number; null when there is none or no list.
    OvPoint* Find(unsigned number) const;
    // Re-links the list's points in ascending (unsigned) order of number, keeping the first
    // point of each number and deleting the later ones; false when there is no list. It sends
    // no notice of its own and the list's observers hear no insert or remove; when the list
    // resumes its notifications it tells them once to rebuild, as it does after any messages
    // it held back. The caller sends whatever change notice it needs.
    bool SortList();

    OvPointList* GetList() const { return m_list; }
    // Points visited by the last rebuild, repeated numbers included.
    int GetCount() const { return m_count; }

private:
    // One slot of the table: a number and its point (not owned); a null point marks a free slot.
    struct Slot {
        unsigned number;
        OvPoint* point;
    };

    // An empty table for the count of points.
    void Allocate(size_t count);
    // Indexes the point unless its number is already there: of points inserted in list order,
    // the first point of a number stays.
    void Insert(OvPoint* point);
    // The slot of the number, or the free slot where it belongs; the table must not be empty.
    size_t SlotOf(unsigned number) const;

    OvPointList* m_list;
    // A hash table with open addressing (linear probing), at most half full: a look-up costs
    // about one probe into one block of memory, which matters when a fit pairs a hundred
    // thousand points.
    std::vector<Slot> m_slots;
    unsigned m_shift; // 64 less the number of bits of the table's size
    int m_count;
};

// Replaces the contents of ids by the numbers of the points of second (in its order, repeats
// included) that also occur in first.
void CommonPointNumbers(TOvArray<unsigned int>& ids, OvPointList* first, OvPointList* second);

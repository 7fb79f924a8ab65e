// TOvArray<T>: a growable array that owns one heap copy of each value it holds.
//
// The array is a table of cells, each cell a pointer to a separately allocated T (null in the
// cells beyond the count, and in a cell whose value could not be allocated). A new array has
// 256 cells; a full array doubles its table before it stores another value.
//
// No operation reads or writes outside the cells: an index or range that does not fit is
// answered with null, -1 or no change, as each operation says.
//
// The sorts order the cells by the values' `<=` and move only cell pointers, never values.
#pragma once

#include <algorithm>
#include <climits>
#include <new>
#include <utility>

#include "ovsort.h"

template <class T> class TOvArray {
public:
    static constexpr int InitialCapacity = 256;

    TOvArray() : m_table(NewTable(InitialCapacity)), m_count(0), m_capacity(InitialCapacity) {}
    TOvArray(const TOvArray& other) : TOvArray() { *this = other; }
    virtual ~TOvArray() {
        DeleteValues();
        delete[] m_table;
    }

    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    int GetCapacity() const { return m_capacity; }

    // The value in cell index; null when the index is not below the count.
    T* GetAt(int index) { return IsIndex(index) ? m_table[index] : nullptr; }
    const T* GetAt(int index) const { return IsIndex(index) ? m_table[index] : nullptr; }

    // Stores a copy at the end; returns the copy (null when it could not be allocated: the
    // cell then stays null and still counts).
    T* Add(const T& value) { return InsertAt(value, m_count); }

    // Stores a copy in cell index (0 ... count), moving the later cells up one place.
    // Returns the copy; null and no change when the index lies outside 0 ... count.
    T* InsertAt(const T& value, int index) {
        if (index < 0 || index > m_count) return nullptr;
        if (m_count == m_capacity)
            Grow(); // moves cell pointers only, so `value` may be one of our own values
        T* copy = new (std::nothrow) T(value);
        for (int i = m_count; i > index; --i)
            m_table[i] = m_table[i - 1];
        m_table[index] = copy;
        ++m_count;
        return copy;
    }

    // Deletes the value in cell index and moves the later cells down one place; an index not
    // below the count changes nothing.
    void RemoveAt(int index) {
        if (!IsIndex(index)) return;
        T* value = m_table[index];
        for (int i = index + 1; i < m_count; ++i)
            m_table[i - 1] = m_table[i];
        --m_count;
        m_table[m_count] = nullptr;
        delete value;
    }

    // Deletes every value; the array is left with a fresh table of 256 null cells.
    void RemoveAll() { Replace(InitialCapacity); }

    // Holds copies of the other array's values at the same indexes, with its capacity.
    TOvArray& operator=(const TOvArray& other) {
        if (this == &other) return *this;
        if (m_capacity != other.m_capacity) {
            Replace(other.m_capacity);
        } else {
            DeleteValues();
            for (int i = 0; i < m_capacity; ++i)
                m_table[i] = nullptr;
            m_count = 0;
        }
        for (int i = 0; i < other.m_count; ++i) {
            const T* value = other.m_table[i];
            m_table[i] = value ? new (std::nothrow) T(*value) : nullptr;
            m_count = i + 1;
        }
        return *this;
    }

    // The first index i with start <= i < end whose value equals the given one; end -1 means
    // the count. The range is cut to the cells in use; -1 when nothing matches.
    int Find(const T& value, int start = 0, int end = -1) const {
        if (end == -1 || end > m_count) end = m_count;
        if (start < 0) start = 0;
        for (int i = start; i < end; ++i) {
            if (m_table[i] && *m_table[i] == value) return i;
        }
        return -1;
    }

    // A table of n cells holding the present values; a capacity below the count (or below 1)
    // is refused, so no value is ever dropped by it.
    void SetCapacity(int n) {
        if (n < 1 || n < m_count) return;
        T** table = NewTable(n);
        for (int i = 0; i < m_count; ++i)
            table[i] = m_table[i];
        delete[] m_table;
        m_table = table;
        m_capacity = n;
    }

    // Exchanges the cells i and j; an index not below the count changes nothing.
    void Swap(int i, int j) {
        if (IsIndex(i) && IsIndex(j)) std::swap(m_table[i], m_table[j]);
    }

    // Sorts the cells first ... last (both inclusive, cut to the cells in use) in ascending
    // order: a quicksort that takes the middle cell of a range of more than 8 cells as its
    // pivot, keeps the larger part of each partition on a stack of its own and goes on with
    // the smaller one (so the stack never holds more than log2 of the count), and leaves
    // ranges of 8 cells or fewer to SelectionSort. Equal values keep no particular order; a
    // null cell counts as larger than every value.
    void QuickSort(int first, int last) {
        const int lo = std::max(first, 0), hi = std::min(last, m_count - 1);
        if (hi > lo) OvQuickSort(m_table, lo, hi, AtMost{});
    }

    // Sorts the cells first ... last (cut to the cells in use) by selecting the largest value
    // of the range and swapping it to the range's end, again and again; of several equal
    // largest values the last one is taken.
    void SelectionSort(int first, int last) {
        const int lo = std::max(first, 0), hi = std::min(last, m_count - 1);
        if (hi > lo) OvSelectionSort(m_table, lo, hi, AtMost{});
    }

    // Sorts every cell.
    void Sort() { QuickSort(0, m_count - 1); }

    // Starts afresh with a table of n cells (at least 1) and count 0. The values held before
    // are deleted, and the cells are always null, so `clear` changes nothing.
    void Create(int n, bool clear) {
        (void)clear;
        Replace(n < 1 ? 1 : n);
    }

private:
    static T** NewTable(int n) { return new T*[n](); }

    // Value x is at most value y; null is larger than every value.
    struct AtMost {
        bool operator()(const T* x, const T* y) const {
            if (!x) return !y;
            return !y || *x <= *y;
        }
    };

    bool IsIndex(int index) const { return index >= 0 && index < m_count; }

    void Grow() {
        if (m_capacity > INT_MAX / 2) throw std::bad_alloc();
        SetCapacity(m_capacity * 2);
    }

    void DeleteValues() {
        for (int i = 0; i < m_count; ++i) {
            delete m_table[i];
            m_table[i] = nullptr;
        }
    }

    // Deletes the values and puts a fresh null table of n cells in place of the old one.
    void Replace(int n) {
        T** table = NewTable(n);
        DeleteValues();
        delete[] m_table;
        m_table = table;
        m_count = 0;
        m_capacity = n;
    }

    T** m_table;
    int m_count;
    int m_capacity;
};

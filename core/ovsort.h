// The sorts of the growable arrays on any table of cells: a quicksort that takes the middle
// cell of a range of more than 8 cells as its pivot, keeps the larger part of each partition on
// a stack of its own and goes on with the smaller one (so the stack never holds more than log2
// of the cells), and leaves ranges of 8 cells or fewer to a selection sort. Only cells move.
// `atMost(a, b)` tells whether cell value a sorts before b or beside it; equal values keep no
// particular order. The ranges are inclusive and must lie inside the table.
#pragma once

#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

// Sorts lo ... hi by selecting the largest value of the range and swapping it to the range's
// end, again and again; of several equal largest values the last one is taken.
template <class Cell, class AtMost>
void OvSelectionSort(Cell* cells, int lo, int hi, const AtMost& atMost) {
    for (; hi > lo; --hi) {
        int largest = lo;
        for (int n = lo; n <= hi; ++n) {
            if (atMost(cells[largest], cells[n])) largest = n;
        }
        std::swap(cells[largest], cells[hi]);
    }
}

// Partitions lo ... hi around the middle cell, which ends between the parts: cells lo ... j - 1
// are at most the pivot, i ... hi at least; cells between j and i equal it. Returns {i, j}.
template <class Cell, class AtMost>
std::pair<int, int> OvPartition(Cell* cells, int lo, int hi, const AtMost& atMost) {
    std::swap(cells[lo + (hi - lo + 1) / 2], cells[lo]);
    int i = lo, j = hi + 1;
    for (;;) {
        do {
            ++i;
        } while (i <= hi && atMost(cells[i], cells[lo]));
        do {
            --j;
        } while (j > lo && atMost(cells[lo], cells[j]));
        if (j < i) break;
        std::swap(cells[i], cells[j]);
    }
    std::swap(cells[lo], cells[j]);
    return {i, j};
}

template <class Cell, class AtMost>
void OvQuickSort(Cell* cells, int lo, int hi, const AtMost& atMost) {
    constexpr int kSelectionSortRange = 8;
    if (hi - lo < 1) return;
    std::array<std::pair<int, int>, 30> pending;
    size_t depth = 0;
    for (;;) {
        bool more = false;
        if (hi - lo + 1 > kSelectionSortRange) {
            const auto [i, j] = OvPartition(cells, lo, hi, atMost);
            // Push the larger part, go on with the smaller.
            const bool leftSmaller = j - 1 - lo < hi - i;
            const std::pair<int, int> left{lo, j - 1}, right{i, hi};
            const std::pair<int, int>& push = leftSmaller ? right : left;
            const std::pair<int, int>& next = leftSmaller ? left : right;
            if (push.first < push.second) {
                if (depth == pending.size()) {
                    OvQuickSort(cells, push.first, push.second, atMost); // not below 2^31 cells
                } else {
                    pending[depth++] = push;
                }
            }
            if (next.first < next.second) {
                std::tie(lo, hi) = next;
                more = true;
            }
        } else {
            OvSelectionSort(cells, lo, hi, atMost);
        }
        if (more) continue;
        if (depth == 0) return;
        std::tie(lo, hi) = pending[--depth];
    }
}

// Stand-in for the host API's array template: a growable array of values with int indexes.
// Only what callers use exists; an index outside the array is the caller's fault, as with the
// host's (at() and operator[] do not check).
#pragma once

#include <cstddef>
#include <vector>

template <class T> class AcArray {
public:
    AcArray() = default;
    // The number of values.
    int length() const { return static_cast<int>(m_values.size()); }
    int logicalLength() const { return length(); }
    bool isEmpty() const { return m_values.empty(); }
    // Appends the value; its index.
    int append(const T& value) {
        m_values.push_back(value);
        return length() - 1;
    }
    // Appends the values of another array.
    AcArray& append(const AcArray& other) {
        m_values.insert(m_values.end(), other.m_values.begin(), other.m_values.end());
        return *this;
    }
    // Cuts the array to its first `length` values, or grows it with default values.
    AcArray& setLogicalLength(int length) {
        m_values.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        return *this;
    }
    AcArray& removeAll() {
        m_values.clear();
        return *this;
    }
    const T& at(int index) const { return m_values[static_cast<std::size_t>(index)]; }
    T& at(int index) { return m_values[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { return at(index); }
    T& operator[](int index) { return at(index); }
    // The values one after the other; null for an empty array.
    const T* asArrayPtr() const { return m_values.empty() ? nullptr : m_values.data(); }
    T* asArrayPtr() { return m_values.empty() ? nullptr : m_values.data(); }
    bool operator==(const AcArray&) const = default;

private:
    std::vector<T> m_values;
};

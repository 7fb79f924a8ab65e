// MFC's collections, so far the string array, the string list, the array
// template CArray and the pointer array: the first two hold CStrings of the
// build target's width by value (the typed pointer arrays are in afxtempl.h). An index outside the
// array reads as an empty string (GetAt), is ignored by SetAt, InsertAt and RemoveAt, and makes
// ElementAt and operator[] throw std::out_of_range instead of touching memory that is not the
// array's. A list's positions stay valid until RemoveAll; a null position reads as an empty string
// and stays null. Not here: CObject-based serialisation, removing single elements of a list or
// adding them at its head, the map classes and the typed pointer collections other than the pointer
// array.
#pragma once

#include "afx.h"
#include "afxstr.h"

#include <vector>

// The template only keeps the two widths apart; use CStringArray.
template <class StringType> class CStringArrayT {
public:
    using ARG = typename StringType::PCXSTR;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    // Grows with empty strings or cuts to `size` (nothing for a negative size).
    void SetSize(INT_PTR size) {
        if (size >= 0) m_items.resize(static_cast<size_t>(size));
    }
    void RemoveAll() { m_items.clear(); }

    StringType GetAt(INT_PTR index) const {
        return Valid(index) ? m_items[Pos(index)] : StringType();
    }
    void SetAt(INT_PTR index, ARG text) {
        if (Valid(index)) m_items[Pos(index)] = text;
    }
    StringType& ElementAt(INT_PTR index) { return m_items.at(Pos(index)); }
    StringType& operator[](INT_PTR index) { return m_items.at(Pos(index)); }
    const StringType& operator[](INT_PTR index) const { return m_items.at(Pos(index)); }
    const StringType* GetData() const { return m_items.data(); }

    // Returns the new element's index.
    INT_PTR Add(const StringType& text) {
        m_items.push_back(text);
        return GetUpperBound();
    }
    INT_PTR Add(ARG text) { return Add(StringType(text)); }
    // Returns the index of the first appended element.
    INT_PTR Append(const CStringArrayT& other) {
        const INT_PTR first = GetSize();
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        return first;
    }
    void Copy(const CStringArrayT& other) { m_items = other.m_items; }
    // Inserts `count` copies at `index` (at most the size: appending).
    void InsertAt(INT_PTR index, ARG text, INT_PTR count = 1) {
        if (index < 0 || index > GetSize() || count < 1) return;
        m_items.insert(m_items.begin() + index, static_cast<size_t>(count), StringType(text));
    }
    // Removes up to `count` elements from `index` on.
    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        if (!Valid(index) || count < 1) return;
        const INT_PTR end = index + count < GetSize() ? index + count : GetSize();
        m_items.erase(m_items.begin() + index, m_items.begin() + end);
    }

private:
    bool Valid(INT_PTR index) const { return index >= 0 && index < GetSize(); }
    static size_t Pos(INT_PTR index) { return static_cast<size_t>(index); }

    std::vector<StringType> m_items;
};

typedef CStringArrayT<CString> CStringArray;

// A position in a list: opaque, null for none.
struct __POSITION {};
typedef __POSITION* POSITION;

// The template only keeps the two widths apart; use CStringList. The block
// size is MFC's allocation step and has no effect here.
template <class StringType> class CStringListT {
public:
    using ARG = typename StringType::PCXSTR;

    explicit CStringListT(INT_PTR blockSize = 10) { (void)blockSize; }
    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_items.empty(); }
    // The new element's position.
    POSITION AddTail(ARG text) {
        m_items.emplace_back(text);
        return Position(m_items.size() - 1);
    }
    POSITION AddTail(const StringType& text) { return AddTail(text.GetString()); }
    void RemoveAll() { m_items.clear(); }

    POSITION GetHeadPosition() const { return m_items.empty() ? nullptr : Position(0); }
    POSITION GetTailPosition() const {
        return m_items.empty() ? nullptr : Position(m_items.size() - 1);
    }
    // The element at `position`, which then moves to the next (null after the last).
    StringType GetNext(POSITION& position) const {
        const StringType text = GetAt(position);
        if (position)
            position =
                Index(position) + 1 < m_items.size() ? Position(Index(position) + 1) : nullptr;
        return text;
    }
    StringType GetPrev(POSITION& position) const {
        const StringType text = GetAt(position);
        if (position) position = Index(position) > 0 ? Position(Index(position) - 1) : nullptr;
        return text;
    }
    StringType GetAt(POSITION position) const {
        return Valid(position) ? m_items[Index(position)] : StringType();
    }
    void SetAt(POSITION position, ARG text) {
        if (Valid(position)) m_items[Index(position)] = text;
    }
    StringType GetHead() const { return m_items.empty() ? StringType() : m_items.front(); }
    StringType GetTail() const { return m_items.empty() ? StringType() : m_items.back(); }
    // The first position at or after `after`'s next of an equal element; null for none.
    POSITION Find(ARG text, POSITION after = nullptr) const {
        for (size_t i = after ? Index(after) + 1 : 0; i < m_items.size(); ++i)
            if (m_items[i] == text) return Position(i);
        return nullptr;
    }

private:
    static POSITION Position(size_t index) {
        return reinterpret_cast<POSITION>(static_cast<uintptr_t>(index + 1));
    }
    static size_t Index(POSITION position) {
        return static_cast<size_t>(reinterpret_cast<uintptr_t>(position)) - 1;
    }
    bool Valid(POSITION position) const { return position && Index(position) < m_items.size(); }

    std::vector<StringType> m_items;
};

typedef CStringListT<CString> CStringList;

// An array of values; the argument type only names how values are passed. An
// index outside the array throws the invalid-argument exception (afx.h) from
// GetAt, SetAt, ElementAt, operator[] and RemoveAt; InsertAt takes an index up
// to the size (appending) and throws beyond it or for a count below 1. SetSize
// with a negative size throws too; growing fills with value-initialised
// elements.
template <class TYPE, class ARG_TYPE = const TYPE&> class CArray {
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_items.empty(); }
    void SetSize(INT_PTR size) {
        if (size < 0) AfxThrowInvalidArgException();
        m_items.resize(static_cast<size_t>(size));
    }
    void RemoveAll() { m_items.clear(); }
    const TYPE& GetAt(INT_PTR index) const { return m_items[Checked(index)]; }
    TYPE& GetAt(INT_PTR index) { return m_items[Checked(index)]; }
    void SetAt(INT_PTR index, ARG_TYPE element) { m_items[Checked(index)] = element; }
    TYPE& ElementAt(INT_PTR index) { return m_items[Checked(index)]; }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return ElementAt(index); }
    const TYPE* GetData() const { return m_items.data(); }
    TYPE* GetData() { return m_items.data(); }
    INT_PTR Add(ARG_TYPE element) {
        m_items.push_back(element);
        return GetUpperBound();
    }
    void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1) {
        if (index < 0 || index > GetSize() || count < 1) AfxThrowInvalidArgException();
        m_items.insert(m_items.begin() + index, static_cast<size_t>(count), element);
    }
    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        if (index < 0 || count < 0 || index + count > GetSize()) AfxThrowInvalidArgException();
        m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
    }

private:
    size_t Checked(INT_PTR index) const {
        if (index < 0 || index >= GetSize()) AfxThrowInvalidArgException();
        return static_cast<size_t>(index);
    }

    std::vector<TYPE> m_items;
};

// An array of untyped pointers (afxtempl.h types it).
class CPtrArray : public CArray<void*, void*> {};

// Intrusive, owning, doubly linked lists of OvListnode-derived elements.
//
// TOvBaseListHeader<T> links elements through their OvBaseListnode part and owns them:
// DeleteAll and the destructor delete them, every removing operation only unlinks an element
// and hands it to the caller, and bulk copies allocate new elements with T's copy constructor.
// Its change hooks are empty.
//
// TOvListHeader<T> adds an observer registry (it is an OvStandardNotifier), notifications
// through the hooks, and searching, replacing and numbering by the elements' number and name.
// Messages are {code, this list, element}: 1 changed, 2 inserted, 3 removed, 4 destroyed.
// While the suspend counter is above 0 every message but "destroyed" is held back. Held-back
// messages may name elements that are gone by now, so when the counter returns to 0 after one
// was held back the observers get one {1, null} (rebuild), unless the operation that resumes
// sends its own {1, null} summary, as the bulk operations do.
//
// The element order used by InsertSorted, Sort and Find is T's own Compare(const T&): for
// OvPoint ascending photo + number, for plain OvListnode elements descending number.
//
// Safety beyond linking: removing an element that is not in this list unlinks nothing,
// replacing an element by itself changes nothing, and copying or moving a list onto itself
// ends with a valid list.
#pragma once

#include "ovobject.h"
#include "ovobserver.h"
#include "ovstring.h"

template <class T> class TOvBaseListHeader {
public:
    TOvBaseListHeader() : m_first(nullptr), m_last(nullptr), m_suspend(0) {}
    // An empty list, then a copy of every element of other.
    TOvBaseListHeader(const TOvBaseListHeader& other) : TOvBaseListHeader() { *this = other; }
    virtual ~TOvBaseListHeader() { DeleteAll(); }

    // Change hooks, empty here.
    virtual void OnInsert(T* element) { (void)element; }
    virtual void OnChange() {}
    virtual void OnRemove(T* element) { (void)element; }
    virtual void OnModify(T* element, OvObserver* sender) { (void)element, (void)sender; }
    virtual void OnSort() {}
    virtual void OnDestroy() {}

    // false: suspend one level more; true: resume one level (a counter of 0 stays 0).
    virtual void SetNotify(bool on) {
        if (!on)
            SuspendNotify();
        else
            ResumeNotify();
    }
    virtual void ResetNotify() { m_suspend = 0; }

    // Unless other is this list: delete every element, then append copies of other's.
    virtual TOvBaseListHeader& operator=(const TOvBaseListHeader& other) {
        if (&other == this) return *this;
        SuspendScope scope(*this);
        DeleteAll();
        other.CopyTo(this);
        scope.Resume();
        OnChange();
        return *this;
    }
    // Appends copies of other's elements (of the elements it had, when other is this list).
    virtual TOvBaseListHeader& operator+=(const TOvBaseListHeader& other) {
        other.CopyTo(this);
        return *this;
    }

    virtual T* First() const { return m_first; }
    virtual T* Last() const { return m_last; }
    // The element index steps from the first; null past the end and for a negative index.
    virtual T* GetAt(int index) const {
        T* element = m_first;
        for (unsigned steps = static_cast<unsigned>(index); element && steps > 0; --steps)
            element = Next(element);
        return element;
    }

    // The element must be in no list. Null gives null.
    virtual T* AddTail(T* element) {
        if (!element) return nullptr;
        element->SetNext(nullptr);
        element->SetPrev(m_last);
        if (m_last)
            m_last->SetNext(element);
        else
            m_first = element;
        m_last = element;
        OnInsert(element);
        return element;
    }
    // Links element before position, which must be an element of this list unless the list
    // is empty. Null for a null element or a position that is not here (nothing is linked).
    virtual T* InsertBefore(T* position, T* element) {
        if (!element) return nullptr;
        if (!m_first) return AddTail(element);
        if (position == m_first) {
            element->SetPrev(nullptr);
            element->SetNext(m_first);
            m_first->SetPrev(element);
            m_first = element;
        } else {
            if (!Holds(position)) return nullptr;
            T* before = Prev(position);
            element->SetNext(position);
            element->SetPrev(before);
            before->SetNext(element);
            position->SetPrev(element);
        }
        OnInsert(element);
        return element;
    }
    // Before the first element e with e.Compare(element) >= 1, else at the end; equal
    // elements keep their insertion order.
    virtual T* InsertSorted(T* element) {
        if (!element) return nullptr;
        for (T* e = m_first; e; e = Next(e))
            if (e->Compare(*element) >= 1) return InsertBefore(e, element);
        return AddTail(element);
    }
    virtual T* AddHead(T* element) { return InsertBefore(First(), element); }
    virtual T* RemoveAt(int index) { return Remove(GetAt(index)); }
    // Unlinks element and hands it to the caller. An element that is not in this list (or
    // null) is left alone: the result is null and OnRemove hears null.
    virtual T* Remove(T* element) {
        if (element && !Holds(element)) element = nullptr;
        if (element) Unlink(element);
        OnRemove(element);
        return element;
    }
    virtual T* RemoveFirst() { return Remove(First()); }
    virtual T* RemoveLast() { return Remove(Last()); }

    // Stable insertion sort by the element order; returns the number of elements.
    virtual int Sort() {
        SuspendScope scope(*this);
        TOvBaseListHeader sorted;
        int count = 0;
        while (First()) {
            T* element = Remove(First());
            if (!element) break;
            sorted.InsertSorted(element);
            ++count;
        }
        sorted.MoveTo(this);
        scope.Resume();
        OnSort();
        return count;
    }

    // Appends every element to other (any list of this element type); this list becomes
    // empty. Nothing happens for a null other, other being this list, or an empty list.
    virtual void MoveTo(TOvBaseListHeader* other) {
        if (!other || other == this || !m_first) return;
        if (other->m_last) {
            other->m_last->SetNext(m_first);
            m_first->SetPrev(other->m_last);
        } else {
            other->m_first = m_first;
        }
        other->m_last = m_last;
        m_first = m_last = nullptr;
        other->OnChange();
        OnModify(nullptr, nullptr);
    }
    // Appends a copy of every element to other (onto this list: one copy of each element it
    // had); returns the number copied. An empty list leaves other untouched.
    virtual int CopyTo(TOvBaseListHeader* other) const {
        if (!other || !m_first) return 0;
        const T* const lastOriginal = m_last;
        int count = 0;
        {
            SuspendScope scope(*other);
            for (const T* e = m_first;; e = Next(e)) {
                other->AddTail(new T(*e));
                ++count;
                if (e == lastOriginal) break;
            }
        }
        other->OnChange();
        return count;
    }

    virtual void DeleteAll() {
        {
            SuspendScope scope(*this);
            while (First()) {
                T* element = Remove(First());
                if (!element) break;
                delete element;
            }
        }
        OnModify(nullptr, nullptr);
    }
    // Unlinks every element without deleting it; the caller must hold them already.
    virtual void RemoveAll() {
        {
            SuspendScope scope(*this);
            while (First())
                if (!Remove(First())) break;
        }
        OnModify(nullptr, nullptr);
    }

    virtual int Count() const {
        int count = 0;
        for (const T* e = m_first; e; e = Next(e))
            ++count;
        return count;
    }
    virtual bool Contains(const T* element) const { return IndexOf(element) >= 0; }
    // The 0-based position of element; -1 when it is not here.
    virtual int IndexOf(const T* element) const {
        if (!element) return -1;
        int index = 0;
        for (const T* e = m_first; e; e = Next(e), ++index)
            if (e == element) return index;
        return -1;
    }
    virtual bool IsEmpty() const { return m_first == nullptr; }
    // The first element that compares equal to key; null when none does.
    virtual T* Find(const T* key) const {
        if (!key) return nullptr;
        for (T* e = m_first; e; e = Next(e))
            if (e->Compare(*key) == 0) return e;
        return nullptr;
    }
    virtual T* Push(T* element) { return AddTail(element); }
    virtual T* Pop() { return Remove(Last()); }

    bool IsNotifying() const { return m_suspend == 0; }

    // The element after (before) element in its list, typed; null at the end. The element must
    // not be null. Iterates without casts: for (T* e = list.First(); e; e = list.Next(e)).
    static T* Next(const T* element) { return static_cast<T*>(element->GetNext()); }
    static T* Prev(const T* element) { return static_cast<T*>(element->GetPrev()); }

protected:
    // The counter alone, without the rebuild message a derived list sends on resuming: the
    // bulk operations send their own summary instead.
    void SuspendNotify() { ++m_suspend; }
    void ResumeNotify() {
        if (m_suspend > 0) --m_suspend;
    }

    // Suspends a list for the scope's lifetime (or until Resume), also when copying throws.
    class SuspendScope {
    public:
        explicit SuspendScope(TOvBaseListHeader& list) : m_list(&list) { list.SuspendNotify(); }
        ~SuspendScope() { Resume(); }
        void Resume() {
            if (m_list) m_list->ResumeNotify();
            m_list = nullptr;
        }
        SuspendScope(const SuspendScope&) = delete;
        SuspendScope& operator=(const SuspendScope&) = delete;

    private:
        TOvBaseListHeader* m_list;
    };

private:
    // Contains, with the ends answered at once (removing from the front or back stays cheap).
    bool Holds(const T* element) const {
        return element == m_first || element == m_last || Contains(element);
    }

    void Unlink(T* element) {
        T* prev = Prev(element);
        T* next = Next(element);
        if (element == m_last) {
            m_last = prev;
            if (prev) prev->SetNext(nullptr);
        }
        if (element == m_first) {
            m_first = next;
            if (next) next->SetPrev(nullptr);
        }
        if (prev && next) {
            prev->SetNext(next);
            next->SetPrev(prev);
        }
        element->SetPrev(nullptr);
        element->SetNext(nullptr);
    }

    T* m_first;
    T* m_last;
    unsigned m_suspend; // 0 = notifications on
};

template <class T> class TOvListHeader : public TOvBaseListHeader<T>, public OvStandardNotifier {
    using Base = TOvBaseListHeader<T>;

public:
    TOvListHeader() : m_missed(false) {}
    // A copy of the elements; the copy starts with no observers.
    TOvListHeader(const TOvListHeader& other)
        : Base(other), OvStandardNotifier(), m_missed(false) {}
    // {1, null} unless suspended, then {4, null} always; observers end up detached.
    ~TOvListHeader() override {
        this->DeleteAll();
        OnDestroy();
        DetachAll();
    }

    using Base::operator=;
    TOvListHeader& operator=(const TOvListHeader& other) {
        Base::operator=(other);
        return *this;
    }

    void OnInsert(T* element) override { Send(OvNotifyInserted, element, nullptr); }
    void OnChange() override { Send(OvNotifyChanged, nullptr, nullptr); }
    void OnRemove(T* element) override { Send(OvNotifyRemoved, element, nullptr); }
    // Tells every observer but sender that element (null: the whole list) was changed.
    void OnModify(T* element, OvObserver* sender) override {
        Send(OvNotifyChanged, element, sender);
    }
    void OnSort() override { Send(OvNotifyChanged, nullptr, nullptr); }
    void OnDestroy() override {
        Notify(OvNotifyMessage(OvNotifyDestroyed, this, nullptr), nullptr);
    }

    void SetNotify(bool on) override {
        const bool wasSuspended = !this->IsNotifying();
        Base::SetNotify(on);
        if (wasSuspended && this->IsNotifying()) SendHeldBackRebuild();
    }
    void ResetNotify() override {
        const bool wasSuspended = !this->IsNotifying();
        Base::ResetNotify();
        if (wasSuspended) SendHeldBackRebuild();
    }

    virtual T* AddCopy(const T& element) { return this->AddTail(new T(element)); }
    virtual T* ReplaceCopy(const T& element) { return Replace(new T(element)); }
    // Puts element in the place of the first element with its number and deletes that one;
    // appends it when no element has the number. An element already in this list stays as
    // it is.
    virtual T* Replace(T* element) { return ReplaceNumber(element, false); }
    virtual T* ReplaceSortedCopy(const T& element) { return ReplaceSorted(new T(element)); }
    // Like Replace, but inserted by the element order when no element has the number.
    virtual T* ReplaceSorted(T* element) { return ReplaceNumber(element, true); }
    virtual T* RemoveByName(const String& name) { return this->Remove(FindByName(name, false)); }
    virtual T* RemoveByNumber(unsigned number) { return this->Remove(FindByNumber(number)); }

    // The first element of that name: exact with matchCase, else with a-z folded.
    virtual T* FindByName(const String& name, bool matchCase) const {
        for (T* e = this->First(); e; e = Base::Next(e)) {
            const String& own = e->GetName();
            if ((matchCase ? ::Compare(own, name) : ::CompareNoCase(own, name)) == 0) return e;
        }
        return nullptr;
    }
    virtual T* FindByNumber(unsigned number) const {
        for (T* e = this->First(); e; e = Base::Next(e))
            if (e->GetNumber() == number) return e;
        return nullptr;
    }
    // start 0: the largest number + 1 (1 for an empty list); otherwise start, or the next
    // number above it that no element has.
    virtual unsigned GetFreeNumber(unsigned start) const {
        if (start == 0) {
            unsigned largest = 0;
            for (const T* e = this->First(); e; e = Base::Next(e))
                if (e->GetNumber() > largest) largest = e->GetNumber();
            return largest + 1;
        }
        unsigned number = start;
        while (FindByNumber(number))
            ++number;
        return number;
    }
    // Numbers the elements from `from` (the first when null) to the end as start,
    // start + step, ...; returns how many were numbered. Observers are not told.
    virtual int Renumber(unsigned start, T* from, unsigned step) {
        if (!from)
            from = this->First();
        else if (!this->Contains(from))
            return 0;
        int count = 0;
        for (T* e = from; e; e = Base::Next(e), ++count)
            e->SetNumber(start + static_cast<unsigned>(count) * step);
        return count;
    }

private:
    T* ReplaceNumber(T* element, bool sorted) {
        if (!element) return nullptr;
        if (this->Contains(element)) return element;
        T* old = FindByNumber(element->GetNumber());
        if (!old) return sorted ? this->InsertSorted(element) : this->AddTail(element);
        this->InsertBefore(old, element);
        delete this->Remove(old);
        return element;
    }

    void Send(int code, T* element, OvObserver* sender) {
        if (!this->IsNotifying()) {
            m_missed = true;
            return;
        }
        // A {1, null} to everyone makes every observer rebuild: nothing is owed any more.
        if (code == OvNotifyChanged && !element && !sender) m_missed = false;
        Notify(OvNotifyMessage(code, this, element), sender);
    }
    void SendHeldBackRebuild() {
        if (!m_missed) return;
        m_missed = false;
        Notify(OvNotifyMessage(OvNotifyChanged, this, nullptr), nullptr);
    }

    bool m_missed; // a message was held back while suspended
};

#include "ovobserver.h"

namespace {

// Counts a delivery in progress for as long as it runs, also when an observer throws.
class DeliveryScope {
public:
    explicit DeliveryScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~DeliveryScope() { --m_depth; }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

private:
    int& m_depth;
};

} // namespace

OvStandardNotifier::OvStandardNotifier() : m_delivering(0), m_hasGaps(false) {}

OvStandardNotifier::OvStandardNotifier(const OvStandardNotifier&) : OvStandardNotifier() {}

OvStandardNotifier& OvStandardNotifier::operator=(const OvStandardNotifier&) {
    return *this;
}

OvStandardNotifier::~OvStandardNotifier() {
    DetachAll();
}

int OvStandardNotifier::FindCell(const OvObserver* observer) const {
    for (int i = 0; i < m_observers.GetSize(); ++i) {
        const OvObserver* const* cell = m_observers.GetAt(i);
        if (cell && *cell == observer) return i;
    }
    return -1;
}

bool OvStandardNotifier::Attach(OvObserver* observer) {
    if (!observer || observer->m_notifier) return false;
    if (!m_observers.Add(observer)) {
        // The cell could not be allocated: it counts but holds nothing, so drop it again.
        m_observers.RemoveAt(m_observers.GetSize() - 1);
        return false;
    }
    observer->m_notifier = this;
    return true;
}

bool OvStandardNotifier::Detach(OvObserver* observer) {
    if (!observer) return false;
    const int index = FindCell(observer);
    if (index < 0) return false;
    observer->m_notifier = nullptr;
    if (m_delivering > 0) {
        // A delivery is walking the cells by index: keep them in place until it ends.
        *m_observers.GetAt(index) = nullptr;
        m_hasGaps = true;
    } else {
        m_observers.RemoveAt(index);
    }
    return true;
}

void OvStandardNotifier::DetachAll() {
    for (int i = 0; i < m_observers.GetSize(); ++i) {
        OvObserver** cell = m_observers.GetAt(i);
        if (cell && *cell) {
            (*cell)->m_notifier = nullptr;
            *cell = nullptr;
        }
    }
    if (m_delivering > 0)
        m_hasGaps = true;
    else
        m_observers.RemoveAll();
}

void OvStandardNotifier::CloseGaps() {
    for (int i = m_observers.GetSize() - 1; i >= 0; --i) {
        OvObserver** cell = m_observers.GetAt(i);
        if (!cell || !*cell) m_observers.RemoveAt(i);
    }
    m_hasGaps = false;
}

int OvStandardNotifier::Notify(const OvNotifyMessage& message, OvObserver* sender) {
    const int cells = m_observers.GetSize();
    int attached = 0;
    for (int i = 0; i < cells; ++i) {
        OvObserver** cell = m_observers.GetAt(i);
        if (cell && *cell) ++attached;
    }
    {
        DeliveryScope scope(m_delivering);
        for (int i = 0; i < cells; ++i) {
            // Read the cell afresh: an earlier observer may have detached this one.
            OvObserver** cell = m_observers.GetAt(i);
            OvObserver* observer = cell ? *cell : nullptr;
            if (observer && observer != sender) observer->Notify(message);
        }
    }
    if (m_delivering == 0 && m_hasGaps) CloseGaps();
    return attached;
}

OvObserver::OvObserver() : m_notifier(nullptr) {}

OvObserver::OvObserver(OvStandardNotifier* notifier) : m_notifier(nullptr) {
    Attach(notifier);
}

OvObserver::OvObserver(OvStandardNotifier* notifier, const Link& callback)
    : m_callback(callback), m_notifier(nullptr) {
    Attach(notifier);
}

void OvObserver::Notify(const OvNotifyMessage& message) {
    m_callback.Call(const_cast<OvNotifyMessage*>(&message));
}

OvObserver::~OvObserver() {
    Detach();
}

void OvObserver::Attach(OvStandardNotifier* notifier) {
    if (notifier && !m_notifier) notifier->Attach(this);
}

void OvObserver::SetNotifier(OvStandardNotifier* notifier) {
    Detach();
    Attach(notifier);
}

void OvObserver::Detach() {
    if (m_notifier) m_notifier->Detach(this);
}

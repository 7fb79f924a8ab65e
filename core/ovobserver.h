// A minimal observer pattern that lets a window follow a list of objects.
//
// A notifier (every TOvListHeader is one) keeps the observers attached to it in attach order
// and delivers each change to them synchronously as an OvNotifyMessage. The notifier owns its
// cells, never the observers. An observer is attached to at most one notifier; its back
// pointer and the notifier's cell always agree, and either side may be destroyed first.
//
// Observers may attach, detach or destroy observers (themselves included) while a message is
// being delivered: a cell that is vacated during delivery is only cleared and is closed up
// when the outermost delivery ends, and an observer attached during delivery first hears the
// next message. A notifier must not be destroyed by one of its own observers while it
// delivers.
#pragma once

#include "ovarray.h"
#include "ovobject.h"

class OvObserver;
class OvStandardNotifier;

// Message codes.
enum eOvNotifyCode {
    OvNotifyChanged = 1,   // the list or one element changed; data null for the whole list
    OvNotifyInserted = 2,  // an element was inserted
    OvNotifyRemoved = 3,   // an element was removed; data null when a removal found nothing
    OvNotifyDestroyed = 4, // the list is being destroyed; data null
};

// One notification, built on the stack by the sender and valid only during delivery.
class OvNotifyMessage {
public:
    OvNotifyMessage(int code, OvStandardNotifier* source, void* data)
        : m_code(code), m_source(source), m_data(data) {}

    int GetCode() const { return m_code; }
    OvStandardNotifier* GetSource() const { return m_source; }
    void* GetData() const { return m_data; }

private:
    int m_code;
    OvStandardNotifier* m_source;
    void* m_data;
};

// The observer registry: attached observers in attach order.
class OvStandardNotifier {
public:
    OvStandardNotifier();
    // A copy starts with no observers; assignment keeps this notifier's own observers.
    OvStandardNotifier(const OvStandardNotifier& other);
    OvStandardNotifier& operator=(const OvStandardNotifier& other);
    // Detaches every observer (clearing their back pointers).
    ~OvStandardNotifier();

    // False for a null observer or one that already has a notifier.
    bool Attach(OvObserver* observer);
    // False when the observer is not attached here; later observers keep their order.
    bool Detach(OvObserver* observer);
    void DetachAll();

    // Calls Notify of every attached observer but sender, in attach order; returns the number
    // of observers attached when delivery started (sender included).
    int Notify(const OvNotifyMessage& message, OvObserver* sender);

private:
    int FindCell(const OvObserver* observer) const;
    void CloseGaps();

    TOvArray<OvObserver*> m_observers;
    int m_delivering; // nesting depth of Notify
    bool m_hasGaps;   // a cell was vacated during delivery
};

class OvObserver {
public:
    OvObserver();
    explicit OvObserver(OvStandardNotifier* notifier);
    OvObserver(OvStandardNotifier* notifier, const Link& callback);
    // An observer stands for one attachment, so it is not copied.
    OvObserver(const OvObserver&) = delete;
    OvObserver& operator=(const OvObserver&) = delete;

    // Calls the callback with a pointer to the message when it has an object and a function;
    // derived classes override it.
    virtual void Notify(const OvNotifyMessage& message);
    // Detaches from the notifier, if any.
    virtual ~OvObserver();

    // Attaches only when notifier is not null and this observer has none yet.
    void Attach(OvStandardNotifier* notifier);
    // Detaches from the current notifier, then attaches to notifier (none when null).
    void SetNotifier(OvStandardNotifier* notifier);
    void Detach();

    OvStandardNotifier* GetNotifier() const { return m_notifier; }

private:
    friend class OvStandardNotifier;

    Link m_callback;
    OvStandardNotifier* m_notifier;
};

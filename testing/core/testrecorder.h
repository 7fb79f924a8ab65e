// Test helper: an observer that records every message it hears, in order, as
// {code, source, data} values that tests compare with a table.
#pragma once

#include "ovobserver.h"

#include <ostream>
#include <vector>

struct Message {
    int code;
    const void* source;
    const void* data;
    bool operator==(const Message&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Message& m) {
    return out << "{" << m.code << ", " << m.source << ", " << m.data << "}";
}

using Log = std::vector<Message>;

// Records into its own `messages`, or into a log that several recorders share, so that the
// order across observers shows.
class Recorder : public OvObserver {
public:
    explicit Recorder(Log* log = nullptr, OvStandardNotifier* notifier = nullptr)
        : OvObserver(notifier), m_log(log ? log : &messages) {}
    void Notify(const OvNotifyMessage& m) override {
        m_log->push_back({m.GetCode(), m.GetSource(), m.GetData()});
    }

    Log messages;

private:
    Log* m_log;
};

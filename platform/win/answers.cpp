// File dialogs through the seam, and the UI driver's queues of answers.
#include "winanswers.h"
#include "windows.h"

#include <deque>
#include <mutex>

namespace {

// The mutex `m` guards the queues and the script slot, and also each script's own `m_answers` and
// `m_next`, since `Answer`, `Cancel` and the script itself run under it.
struct Answers {
    std::mutex m;
    std::deque<std::pair<bool, std::string>> files;
    std::deque<int> boxes;
    std::function<bool(winseam::FileDialogRecord&)> script;
};

// Built on first use and never deleted, so the queues still exist while other static objects are
// destroyed at exit.
Answers& A() {
    static Answers* answers = new Answers;
    return *answers;
}

} // namespace

namespace winimpl {

void QueueFileDialogAnswer(bool chosen, const std::string& path) {
    std::lock_guard<std::mutex> lock(A().m);
    A().files.emplace_back(chosen, path);
}

void QueueMessageBoxAnswer(int button) {
    std::lock_guard<std::mutex> lock(A().m);
    A().boxes.push_back(button);
}

// Gives the oldest queued button, or 0 when nothing is queued.
int TakeMessageBoxAnswer() {
    std::lock_guard<std::mutex> lock(A().m);
    if (A().boxes.empty()) return 0;
    const int answer = A().boxes.front();
    A().boxes.pop_front();
    return answer;
}

bool ShowFileDialog(winseam::FileDialogRecord& record) {
    std::unique_lock<std::mutex> lock(A().m);
    // The script runs with the lock held. The mutex is not recursive, so a script must not call
    // the queue functions or `ShowFileDialog`.
    if (A().script && A().script(record)) return record.chosen;
    if (!A().files.empty()) {
        record.chosen = A().files.front().first;
        record.path = record.chosen ? A().files.front().second : std::string();
        A().files.pop_front();
        return record.chosen;
    }
    lock.unlock();
    record.chosen = false;
    record.path.clear();
    const std::string line = std::string("FileDialog ") + (record.open ? "open" : "save") + " \"" +
                             record.fileName + "\" -> cancel\n";
    OutputDebugStringA(line.c_str());
    return false;
}

} // namespace winimpl

namespace winseam {

// The script answers under the queue lock; it records into its own members.
FileDialogScript::FileDialogScript() {
    std::lock_guard<std::mutex> lock(A().m);
    A().script = [this](FileDialogRecord& record) {
        // The script's own answers go first, in order; once they are used up, the shared queue is
        // drawn on.
        const bool mine = m_next < m_answers.size();
        if (mine) {
            record.chosen = m_answers[m_next].first;
            record.path = record.chosen ? m_answers[m_next].second : std::string();
            ++m_next;
        } else if (!A().files.empty()) {
            record.chosen = A().files.front().first;
            record.path = record.chosen ? A().files.front().second : std::string();
            A().files.pop_front();
        }
        // Recorded after the answer is filled in, so the stored copy shows the outcome too.
        m_dialogs.push_back(record);
        return true;
    };
}

// The script captured `this`, so it must be gone before the members are; taking the lock also
// waits for a dialog being answered.
FileDialogScript::~FileDialogScript() {
    std::lock_guard<std::mutex> lock(A().m);
    A().script = nullptr;
}

void FileDialogScript::Answer(const std::string& path) {
    std::lock_guard<std::mutex> lock(A().m);
    m_answers.emplace_back(true, path);
}

void FileDialogScript::Cancel() {
    std::lock_guard<std::mutex> lock(A().m);
    m_answers.emplace_back(false, std::string());
}

} // namespace winseam

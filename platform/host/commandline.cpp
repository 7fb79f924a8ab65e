/*
 * Keeps the command line's state in one static object that the free functions below share. A
 * prompt passes through ShowPrompt, then NextAnswer, then one of EchoAnswer, EchoCancel or
 * EchoEnd, which forget it. NextAnswer serves the queue before it asks the source. Print tracks
 * line starts and marks the waiting prompt as no longer visible, which is how NextAnswer knows to
 * show it again.
 */
#include "commandline.h"

#include "winutf.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace hostcore {
namespace {

struct CommandLineState {
    std::function<Answer()> source;
    std::function<void(const std::string&)> sink;
    std::function<void()> idle;
    std::deque<Answer> queue;
    // True after a line end; Print drops a further line end while it holds.
    bool atLineStart = true;
    bool echo = true;
    std::u16string prompt;      // the prompt waiting for its answer
    bool promptVisible = false; // nothing was printed after it
};

CommandLineState& State() {
    static CommandLineState state;
    return state;
}

} // namespace

std::string ToUtf8(const std::u16string& text) {
    return winimpl::Utf16ToUtf8(text);
}

std::u16string ToUtf16(const std::string& text) {
    return winimpl::Utf8ToUtf16(text);
}

void SetInputSource(std::function<Answer()> source) {
    State().source = std::move(source);
}

void SetOutputSink(std::function<void(const std::string&)> sink) {
    CommandLineState& state = State();
    state.sink = std::move(sink);
    // A new sink is a new command line: nothing printed on it yet.
    state.atLineStart = true;
    state.promptVisible = false;
}

void SetIdleHook(std::function<void()> hook) {
    State().idle = std::move(hook);
}

void QueueText(const std::u16string& text) {
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) {
            // "ab\ncd" queues "ab" and "cd", "ab\n" queues just "ab", "\n" queues one empty
            // answer, and an empty text queues nothing.
            if (start < text.size()) State().queue.push_back({Answer::Text, text.substr(start)});
            return;
        }
        std::u16string line = text.substr(start, end - start);
        // Text with CR LF line ends yields the same answers as text with LF alone.
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        State().queue.push_back({Answer::Text, line});
        start = end + 1;
    }
}

void QueueEscape() {
    State().queue.push_back({Answer::Escape, {}});
}

void ClearQueue() {
    State().queue.clear();
}

bool HasQueuedInput() {
    return !State().queue.empty();
}

namespace {

// Something was printed after the waiting prompt: it is shown again on a line of its own.
void ShowWaitingPromptAgain() {
    CommandLineState& state = State();
    if (state.prompt.empty() || state.promptVisible) return;
    Print(u"\n");
    Print(state.prompt);
    // Set last, because both Print calls above can clear it.
    state.promptVisible = true;
}

} // namespace

Answer NextAnswer() {
    CommandLineState& state = State();
    for (;;) {
        // The hook may print and may queue input, so it runs before the prompt is checked and
        // before the queue is looked at.
        if (state.idle) state.idle();
        ShowWaitingPromptAgain();
        if (!state.queue.empty()) {
            Answer answer = state.queue.front();
            state.queue.pop_front();
            return answer;
        }
        if (!state.source) return {Answer::End, {}};
        Answer answer = state.source();
        // Retry goes round again: hook, prompt and queue all have their turn before the source is
        // asked a second time.
        if (answer.kind != Answer::Retry) return answer;
    }
}

void SetEchoInput(bool echo) {
    State().echo = echo;
}

void ShowPrompt(const std::u16string& prompt) {
    CommandLineState& state = State();
    // Runs before the new prompt is stored, so what the hook prints lands ahead of it.
    if (state.idle) state.idle();
    state.prompt = prompt;
    Print(prompt);
    state.promptVisible = true;
}

void EchoAnswer(const std::u16string& text) {
    CommandLineState& state = State();
    ShowWaitingPromptAgain();
    // Cleared after the call above, which needs the stored text, and so that the next NextAnswer
    // does not bring an answered prompt back.
    state.prompt.clear();
    if (state.echo)
        Print(text + u"\n");
    else
        state.atLineStart = true; // the terminal's echo ended the line
}

void EchoCancel() {
    ShowWaitingPromptAgain();
    State().prompt.clear();
    Print(u"*Cancel*\n");
}

void EchoEnd() {
    ShowWaitingPromptAgain();
    State().prompt.clear();
    Print(u"\n");
}

void EchoAction(const std::u16string& line) {
    CommandLineState& state = State();
    ShowWaitingPromptAgain();
    if (state.echo)
        Print(line + u"\n");
    else
        state.atLineStart = true;
    // The prompt text is kept, unlike in EchoAnswer. Without echo nothing went through Print, so
    // the flag has to be cleared here for the prompt to return.
    state.promptVisible = false;
}

void Print(const std::u16string& text) {
    CommandLineState& state = State();
    std::u16string out;
    for (char16_t c : text) {
        if (c == u'\n') {
            // Blank lines collapse: "a\n\nb" goes out as "a\nb", and "\nnews\n" at a line start as
            // "news\n".
            if (state.atLineStart) continue;
            state.atLineStart = true;
        } else {
            state.atLineStart = false;
        }
        out += c;
    }
    // A text reduced to nothing leaves promptVisible alone, so a dropped line end does not cause
    // the prompt to be repeated.
    if (out.empty()) return;
    state.promptVisible = false;
    const std::string utf8 = ToUtf8(out);
    if (state.sink)
        state.sink(utf8);
    else
        std::fwrite(utf8.data(), 1, utf8.size(), stdout), std::fflush(stdout);
}

} // namespace hostcore

// The simulated host's command line: one queue of input that text sent by modules fills and
// the user's answers (a script, the terminal, a test) follow, prompts and the echo of their
// answers, and the printing of text, as both host APIs reach it.
//
// Text is UTF-16 inside and UTF-8 outside (what cannot be converted becomes U+FFFD). Everything
// here runs on the host's user-interface thread.
#pragma once

#include <functional>
#include <string>

namespace hostcore {

// One answer of the user: a line of text (without its line end), ESC, or the end of input.
// A source that did something else (ran an action of a script) says Retry: the command line then
// serves what that queued before it asks the source again.
struct Answer {
    enum Kind { Text, Escape, End, Retry };
    Kind kind = End;
    std::u16string text;
};

// Where the user's answers come from; asked whenever the queue of text sent by modules is
// empty. Without a source the input has ended.
void SetInputSource(std::function<Answer()> source);
// Where the command line's text goes, as UTF-8; standard output without a sink. Each call
// starts a new command line: its first text begins a line.
void SetOutputSink(std::function<void(const std::string&)> sink);
// Runs before a prompt is shown and before every answer is taken (the host program lets its
// windows work there).
void SetIdleHook(std::function<void()> hook);

// Text for the command line (a module's comes through SendToCommandLine of hostwindows.h, which
// takes the characters posted before it first): served before the user's next answer, one
// answer per line end and one for text after the last line end.
void QueueText(const std::u16string& text);
void QueueEscape();
// Drops what is queued (a module that is unloaded takes its pending text with it).
void ClearQueue();
bool HasQueuedInput();

// The next answer: queued text first, then the input source. Used by the prompts. Before each
// answer is taken, a prompt that something else was printed after is shown again, once.
Answer NextAnswer();
// Whether an answer is printed after its prompt (a script's are; a terminal shows its own).
void SetEchoInput(bool echo);
// Prints the answer after its prompt and ends the line.
void EchoAnswer(const std::u16string& text);
// ESC or the end of input at the prompt: "*Cancel*" after it, also where answers are not echoed
// (a terminal shows no ESC as such); the prompt has its answer.
void EchoCancel();
// The end of input at the prompt: the line is ended, also where answers are not echoed (a
// terminal shows no line end for Ctrl-D).
void EchoEnd();
// A line that ran while the prompt waits without answering it (an action of a script): echoed
// after the prompt like an answer (a terminal shows it already), and the prompt, still waiting,
// is shown again before its answer is taken.
void EchoAction(const std::u16string& line);
// Shows a prompt that waits for an answer (the idle hook runs first). When something else is
// printed while it waits, the prompt is shown again on a line of its own before the answer is
// taken.
void ShowPrompt(const std::u16string& prompt);
// Prints on the command line. A line end at the start of a line prints nothing, as on the
// host's command line, so prompts that begin with a line end do not leave empty lines.
void Print(const std::u16string& text);

std::string ToUtf8(const std::u16string& text);
std::u16string ToUtf16(const std::string& text);

} // namespace hostcore

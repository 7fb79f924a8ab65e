// The lines of a session's input, read from a file descriptor (a script file, a pipe or the
// terminal) with read(2), so that a failed read is told from the end of the input.
//
// A line ends at "\n" (a "\r" before it stays, for the script's parser); a last line without
// a line end is a line too. A UTF-8 byte-order mark at the start of the input is skipped. A
// line longer than the limit is an error (EFBIG), which keeps an endless line (/dev/zero) from
// taking the memory. From a terminal the reader waits with the user's Ctrl-C let through
// (signals.h) and tells it apart.
#pragma once

#include <cstddef>
#include <string>

namespace cadsim {

// The longest line of a script: 128 MiB.
constexpr size_t kMaxScriptLine = size_t{1} << 27;

class InputLines {
public:
    enum class Got { Line, End, Error, CtrlC };

    // The descriptor stays the caller's.
    explicit InputLines(int fd, size_t maxLine = kMaxScriptLine) : m_fd(fd), m_maxLine(maxLine) {}

    // The next line (Line), the end of the input (End; then End again), a read that failed or a
    // line past the limit (Error, with Errno(); then Error again), or the user's Ctrl-C while
    // the reader waited for the terminal (CtrlC; what was typed of the line is the terminal's
    // to drop). `line` is set only for Line.
    Got Next(std::string& line);
    // The errno of the error.
    int Errno() const { return m_errno; }
    // The lines read so far.
    size_t Lines() const { return m_lines; }

private:
    bool Fill();

    int m_fd;
    size_t m_maxLine;
    std::string m_buffer; // read and not yet given out
    size_t m_start = 0;   // where the next line starts in the buffer
    size_t m_lines = 0;
    bool m_end = false;
    int m_errno = 0;
};

} // namespace cadsim

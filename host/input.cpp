/*
 * Cuts a byte stream into lines: Next searches the buffer and calls Fill for another chunk only
 * when no whole line is left. A set m_errno makes each later call of Next fail too.
 */
#include "input.h"

#include "signals.h"

#include <unistd.h>

#include <cerrno>

namespace cadsim {
namespace {

constexpr size_t kReadSize = 1 << 16;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

InputLines::Got InputLines::Next(std::string& line) {
    if (m_errno) return Got::Error;
    size_t scanned = m_start; // no line end before this
    for (;;) {
        const size_t newline = m_buffer.find('\n', scanned);
        const size_t end = newline == std::string::npos ? m_buffer.size() : newline;
        // Tested on an unfinished line too, so the buffer cannot grow without end.
        if (end - m_start > m_maxLine) {
            m_errno = EFBIG;
            return Got::Error;
        }
        // After a final "\n" m_start equals the buffer's size, so no extra empty line follows.
        if (newline != std::string::npos || (m_end && m_start < m_buffer.size())) {
            line.assign(m_buffer, m_start, end - m_start);
            m_start = newline == std::string::npos ? end : newline + 1;
            if (++m_lines == 1 && line.rfind(kByteOrderMark, 0) == 0) line.erase(0, 3);
            return Got::Line;
        }
        if (m_end) return Got::End;
        // With m_start 10 and 25 bytes held, 15 move to the front and the search resumes at 15,
        // not rescanning them.
        scanned = m_buffer.size() - m_start;
        m_buffer.erase(0, m_start);
        m_start = 0;
        if (!Fill()) return m_errno ? Got::Error : Got::CtrlC;
    }
}

// Reads what the descriptor has; false for a Ctrl-C or a failed read (m_errno).
bool InputLines::Fill() {
    if (!WaitForInputOrCtrlC(m_fd)) return false;
    const size_t before = m_buffer.size();
    m_buffer.resize(before + kReadSize);
    ssize_t got = 0;
    do {
        got = read(m_fd, m_buffer.data() + before, kReadSize);
    } while (got < 0 && errno == EINTR);
    // Drops the unfilled tail, whose zero bytes would otherwise pass for input.
    m_buffer.resize(before + (got > 0 ? static_cast<size_t>(got) : 0));
    if (got < 0) {
        m_errno = errno;
        return false;
    }
    m_end = got == 0;
    return true;
}

} // namespace cadsim

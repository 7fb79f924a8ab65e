// Test helper: a program run on a pseudo-terminal, as a user runs it at a terminal: its
// standard input, output and error are the terminal, it is the terminal's foreground process
// (Ctrl-C typed there sends it SIGINT), and the terminal echoes what is typed. Every wait is
// bounded: a program that does not print what a test waits for, or does not end, fails the
// test instead of hanging it, and a program still running when the object goes is killed. The
// test links libutil (forkpty).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

class TerminalSession {
public:
    // Starts the program (argv[0] a path) in the folder `cwd` (the test's own when empty).
    explicit TerminalSession(const std::vector<std::string>& argv, const std::string& cwd = {}) {
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        m_pid = forkpty(&m_master, nullptr, nullptr, nullptr);
        if (m_pid == 0) {
            if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
            execv(args[0], args.data());
            _exit(127);
        }
    }
    ~TerminalSession() {
        if (m_pid > 0 && m_status < 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_master >= 0) close(m_master);
    }
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }

    // Waits until the output after the place the last wait found holds `text`; false when the
    // program ended or `seconds` passed first.
    bool WaitFor(const std::string& text, int seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (;;) {
            const size_t found = m_output.find(text, m_mark);
            if (found != std::string::npos) {
                m_mark = found + text.size();
                return true;
            }
            if (!ReadUntil(deadline)) return false;
        }
    }
    // Types the keys: "\r" is Enter, "\x03" Ctrl-C, "\x04" Ctrl-D (the end of input).
    void Type(const std::string& keys) {
        for (size_t done = 0; done < keys.size();) {
            const ssize_t n = write(m_master, keys.data() + done, keys.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }
    // Waits for the end of the program, reading what it still prints; its exit status, 128 +
    // the signal that ended it, or -1 when it did not end in time (it is then killed).
    int Wait(int seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (m_status < 0 && ReadUntil(deadline)) {
        }
        if (m_status < 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
            return -1;
        }
        return m_status;
    }
    // What the terminal showed, its line ends ("\r\n") as "\n" (as WaitFor sees it).
    std::string Output() const { return m_output + (m_carriageReturn ? "\r" : ""); }

private:
    // Reads what the terminal has, waiting at most until the deadline; false when nothing more
    // can come (the program ended and its output is read) or the deadline passed.
    bool ReadUntil(std::chrono::steady_clock::time_point deadline) {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{m_master, POLLIN, 0};
            const int wait = static_cast<int>(std::min<long long>(left.count(), 50));
            const int ready = m_closed ? 0 : poll(&p, 1, wait);
            if (ready > 0) {
                char buffer[4096];
                const ssize_t n = read(m_master, buffer, sizeof buffer);
                if (n > 0) {
                    Append(buffer, static_cast<size_t>(n));
                    return true;
                }
                // EIO: the program and everything it started closed the terminal.
                if (!(n < 0 && errno == EINTR)) m_closed = true;
                continue;
            }
            if (m_closed) {
                if (Reap()) return false;
                usleep(static_cast<useconds_t>(wait) * 1000);
                continue;
            }
            if (Reap()) {
                // Ended: what it printed last may still be in the terminal.
                pollfd q{m_master, POLLIN, 0};
                if (poll(&q, 1, 0) > 0) continue;
                return false;
            }
        }
    }
    // The terminal's "\r\n" as "\n", also when a read ends between the two.
    void Append(const char* bytes, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            if (m_carriageReturn && bytes[i] != '\n') m_output += '\r';
            m_carriageReturn = bytes[i] == '\r';
            if (!m_carriageReturn) m_output += bytes[i];
        }
    }
    bool Reap() {
        if (m_status >= 0) return true;
        int status = 0;
        const pid_t ended = waitpid(m_pid, &status, WNOHANG);
        if (ended != m_pid) return false;
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    }

    int m_master = -1;
    pid_t m_pid = -1;
    int m_status = -1;
    bool m_closed = false; // the terminal has nothing more to read
    std::string m_output;
    bool m_carriageReturn = false; // the last byte read, held back
    size_t m_mark = 0;
};

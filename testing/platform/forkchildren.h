// Test helper: runs a function in forked child processes that start at the same moment, so
// that what they do overlaps, and collects how each ended. A child ends with _exit and the
// function's result as its exit status, so nothing of the test program (fixtures, the test
// report) runs twice; assertions inside a child do not reach the test, which learns only the
// statuses. A child still running at the time limit is killed, so stuck children fail a test
// instead of hanging it.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// The exit status of every child by its index (0 .. count - 1): the function's result, 128 +
// the signal that ended it, or -1 when it could not be started. A function that throws ends
// its child with 125.
inline std::vector<int> RunInChildren(int count, const std::function<int(int index)>& body,
                                      int limitSeconds = 60) {
    std::vector<int> statuses(static_cast<size_t>(count), -1);
    int gate[2];
    if (pipe(gate) != 0) return statuses;
    std::fflush(nullptr); // nothing buffered is written twice
    std::vector<pid_t> children(static_cast<size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(gate[1]);
            char c;
            while (read(gate[0], &c, 1) < 0 && errno == EINTR) {
            } // the end of the pipe releases every child
            int status = 125;
            try {
                status = body(i);
            } catch (...) {
            }
            std::fflush(nullptr);
            _exit(status);
        }
        children[static_cast<size_t>(i)] = pid;
    }
    close(gate[0]);
    close(gate[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    for (;;) {
        size_t running = 0;
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i] <= 0) continue;
            int status = 0;
            const pid_t ended = waitpid(children[i], &status, WNOHANG);
            if (ended == 0 || (ended < 0 && errno == EINTR)) {
                ++running;
                continue;
            }
            if (ended == children[i])
                statuses[i] = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            children[i] = -1;
        }
        if (running == 0) break;
        if (std::chrono::steady_clock::now() > deadline)
            for (pid_t pid : children)
                if (pid > 0) kill(pid, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return statuses;
}

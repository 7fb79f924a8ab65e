#include "signals.h"

#include "savefile.h"

#include <poll.h>
#include <pthread.h>

#include <cerrno>
#include <csignal>

namespace cadsim {
namespace {

volatile sig_atomic_t g_ctrlC = 0;
bool g_interactive = false;

extern "C" void OnCtrlC(int) {
    g_ctrlC = 1;
}

// Ends the program as the signal does by default, without the temporary file of a save.
extern "C" void OnTermination(int signal) {
    RemoveTemporaryOnSignal();
    std::signal(signal, SIG_DFL);
    std::raise(signal); // delivered when the handler returns
}

bool StartedIgnored(int signal) {
    struct sigaction old {};
    return sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
}

void Handle(int signal, void (*handler)(int)) {
    if ((signal == SIGINT || signal == SIGHUP) && StartedIgnored(signal)) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int other : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&action.sa_mask, other);
    sigaction(signal, &action, nullptr);
}

} // namespace

void InstallSignalHandlers(bool interactive) {
    g_interactive = interactive;
    std::signal(SIGXFSZ, SIG_IGN);
    Handle(SIGTERM, OnTermination);
    Handle(SIGHUP, OnTermination);
    if (!interactive) {
        Handle(SIGINT, OnTermination);
        return;
    }
    Handle(SIGINT, OnCtrlC);
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

bool WaitForInputOrCtrlC(int fd) {
    if (!g_interactive) return true;
    // SIGINT is let through only inside ppoll, so a Ctrl-C that comes between the check of the
    // flag and the wait ends the wait at once.
    sigset_t waiting;
    pthread_sigmask(SIG_SETMASK, nullptr, &waiting);
    sigdelset(&waiting, SIGINT);
    for (;;) {
        if (g_ctrlC) {
            g_ctrlC = 0;
            return false;
        }
        pollfd input{fd, POLLIN, 0};
        const int ready = ppoll(&input, 1, nullptr, &waiting);
        if (ready > 0 || (ready < 0 && errno != EINTR)) return true; // the read tells which
    }
}

} // namespace cadsim

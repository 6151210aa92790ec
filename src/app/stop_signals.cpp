// The stop signals' handler: an atomic note and one byte into a non-blocking pipe, both
// safe in a signal handler.
#include "app/stop_signals.hpp"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int stop_signals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> caught{0};
int wake_pipe[2] = {-1, -1};

void note_signal(int sig) {
    int none = 0;
    caught.compare_exchange_strong(none, sig);
    if (wake_pipe[1] >= 0) {
        const char byte = 1;
        const ssize_t ignored = write(wake_pipe[1], &byte, 1);
        (void)ignored;
    }
}

} // namespace

void install_stop_signals() {
    if (wake_pipe[0] < 0 && pipe(wake_pipe) == 0)
        for (int fd : wake_pipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    for (int sig : stop_signals) {
        struct sigaction old = {};
        sigaction(sig, nullptr, &old);
        if (sig == SIGHUP && old.sa_handler == SIG_IGN)
            continue;
        struct sigaction sa = {};
        sa.sa_handler = note_signal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(sig, &sa, nullptr);
    }
}

int caught_stop_signal() {
    return caught.load();
}

int stop_signal_fd() {
    return wake_pipe[0];
}

void end_by_signal(int sig) {
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    std::_Exit(128 + sig); // not reached: the default action of every stop signal ends
}

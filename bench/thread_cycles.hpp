// The processor cycles this thread (and, if asked, the threads it starts) spends in user mode, from
// the kernel's performance counters: on a shared virtual machine whose host slows it down now and
// then, a ratio of cycles holds where a ratio of times drifts. Header-only: every .cpp file of
// bench/ is a benchmark program of its own.
#pragma once

#include <cstring>
#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace bench {

class thread_cycles {
public:
    // With with_new_threads, also the cycles of the threads this thread starts from now on.
    explicit thread_cycles(bool with_new_threads = false) {
        perf_event_attr attr;
        std::memset(&attr, 0, sizeof attr);
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_CPU_CYCLES;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        attr.inherit = with_new_threads ? 1 : 0;
        fd_ = int(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    ~thread_cycles() {
        if (fd_ >= 0)
            close(fd_);
    }
    thread_cycles(const thread_cycles&) = delete;
    thread_cycles& operator=(const thread_cycles&) = delete;

    // False where the kernel or the machine offers no cycle counter.
    bool available() const { return fd_ >= 0; }
    // Cycles so far (0 when not available).
    long long now() const {
        long long count = 0;
        if (fd_ < 0 || read(fd_, &count, sizeof count) != sizeof count)
            return 0;
        return count;
    }

private:
    int fd_;
};

} // namespace bench

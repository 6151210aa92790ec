// Long work on a worker thread of its own: what it is doing, how far it has come, a cancel
// request the work looks at, and a finishing step that runs on the thread that polls it, so
// that a result reaches the document on the main thread. The work must not touch what the
// main thread reads meanwhile: it works on copies, or the front end keeps still until it ends.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// What the work tells and what the front end asks of it; both threads use it at any time.
struct job_progress {
    std::atomic<long long> done{0};
    std::atomic<long long> total{0}; // 0 while not known
    std::atomic<bool> cancel{false}; // set by the front end; the work stops when it sees it

    void set(long long done_now, long long total_now);
    // done / total within 0 .. 1; 0 while the total is not known.
    double fraction() const;
};

struct job_outcome {
    bool cancelled = false; // a cancel was asked for before the work ended
    std::string error;      // what the work threw; empty when it returned
};

class background_job {
public:
    using work_function = std::function<void(job_progress&)>;
    using finish_function = std::function<void(const job_outcome&)>;

    // Starts work at once on a thread of its own; what says what it does ("Generating the
    // map"); only cancellable work takes a cancel request.
    background_job(std::string what, bool cancellable, work_function work, finish_function finish);
    // Asks the work to stop and waits for it; finish does not run then.
    ~background_job();
    background_job(const background_job&) = delete;
    background_job& operator=(const background_job&) = delete;

    const std::string& what() const { return description; }
    bool cancellable() const { return may_cancel; }
    const job_progress& progress() const { return state; }
    // Asks cancellable work to stop after its current step; nothing for other work.
    void cancel();
    bool cancel_requested() const { return state.cancel; }

    // Waits at most for the time given; true when the work has ended.
    bool wait_for(std::chrono::milliseconds time);
    bool work_ended() const;
    // Once the work has ended: runs finish here, the first time only, and returns true.
    bool poll();

private:
    std::string description;
    bool may_cancel;
    job_progress state;
    finish_function on_finish;
    job_outcome outcome;
    bool finished = false;
    mutable std::mutex lock;
    std::condition_variable ended_cv;
    bool ended = false;
    std::thread worker;
};

// Work that gives a value, handed to finish on the polling thread.
template <typename T>
std::unique_ptr<background_job> start_job(std::string what, bool cancellable,
                                          std::function<T(job_progress&)> work,
                                          std::function<void(T&, const job_outcome&)> finish) {
    auto value = std::make_shared<T>();
    return std::make_unique<background_job>(
        std::move(what), cancellable, [value, work](job_progress& p) { *value = work(p); },
        [value, finish](const job_outcome& o) { finish(*value, o); });
}

// The worker thread of a long operation and the hand-over of its end to the polling thread.
#include "edit/background_job.hpp"

#include <algorithm>
#include <exception>

// The job's thread runs the work, then stores the outcome and the ended flag under one mutex. A
// poll that finds the flag set joins the thread and runs the finishing step on its own caller's
// thread. Progress and the cancel request go through atomics outside that mutex.
void job_progress::set(long long done_now, long long total_now) {
    total = total_now;
    done = done_now;
}

double job_progress::fraction() const {
    // The two loads are separate, so a total may pair with a done from another moment; 150 of 100
    // is clamped to 1.
    const long long t = total, d = done;
    if (t <= 0)
        return 0;
    return std::clamp(double(d) / double(t), 0.0, 1.0);
}

background_job::background_job(std::string what, bool cancellable, work_function work,
                               finish_function finish)
    : description(std::move(what)), may_cancel(cancellable), on_finish(std::move(finish)) {
    worker = std::thread([this, work = std::move(work)] {
        job_outcome result;
        try {
            work(state);
        } catch (const std::exception& e) {
            result.error = e.what();
        } catch (...) {
            result.error = "unknown failure";
        }
        result.cancelled = state.cancel;
        std::lock_guard<std::mutex> hold(lock);
        outcome = std::move(result);
        ended = true;
        ended_cv.notify_all();
    });
}

background_job::~background_job() {
    state.cancel = true;
    if (worker.joinable())
        worker.join();
}

void background_job::cancel() {
    if (may_cancel)
        state.cancel = true;
}

bool background_job::wait_for(std::chrono::milliseconds time) {
    std::unique_lock<std::mutex> hold(lock);
    return ended_cv.wait_for(hold, time, [this] { return ended; });
}

bool background_job::work_ended() const {
    std::lock_guard<std::mutex> hold(lock);
    return ended;
}

bool background_job::poll() {
    if (finished)
        return true;
    if (!work_ended())
        return false;
    worker.join();
    // Set before on_finish runs, so a poll made from inside it returns at once instead of joining
    // and finishing a second time.
    finished = true;
    if (on_finish)
        on_finish(outcome);
    return true;
}

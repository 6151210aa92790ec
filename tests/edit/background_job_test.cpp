// Long work on its worker thread: its finishing step runs once, on the thread that polls,
// after the work; cancel reaches only cancellable work; a failure arrives as the outcome's
// error; a job dropped unfinished stops its work and never finishes.
#include "edit/background_job.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Work that counts to total, a step a millisecond, unless it is asked to stop.
long long count_up(job_progress& p, long long total) {
    // Cancel is looked at before each step, so the value is the number of steps completed: asked
    // to stop as step 4 begins, it returns 3.
    for (long long i = 1; i <= total; ++i) {
        if (p.cancel)
            return i - 1;
        std::this_thread::sleep_for(1ms);
        p.set(i, total);
    }
    return total;
}

// Gives the job at least 20 seconds, a poll a millisecond. The last poll also asks that a finished
// job goes on answering true.
void poll_until_finished(background_job& job) {
    for (int i = 0; i < 20000 && !job.poll(); ++i)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(job.poll());
}

} // namespace

TEST(background_job, finishes_once_on_the_polling_thread_with_the_value_of_the_work) {
    const std::thread::id here = std::this_thread::get_id();
    std::thread::id worked_on, finished_on;
    int finishes = 0;
    long long got = 0;
    auto job = start_job<long long>(
        "Counting", false,
        [&](job_progress& p) {
            worked_on = std::this_thread::get_id();
            return count_up(p, 20);
        },
        [&](long long& v, const job_outcome& o) {
            finished_on = std::this_thread::get_id();
            ++finishes;
            got = v;
            EXPECT_FALSE(o.cancelled);
            EXPECT_EQ("", o.error);
        });
    EXPECT_EQ("Counting", job->what());
    poll_until_finished(*job);
    // Polling a finished job again must not run the finishing step a second time, which the count
    // of 1 below confirms.
    EXPECT_TRUE(job->poll());
    EXPECT_EQ(1, finishes);
    EXPECT_EQ(20, got);
    EXPECT_NE(here, worked_on);
    EXPECT_EQ(here, finished_on);
    EXPECT_DOUBLE_EQ(1.0, job->progress().fraction());
}

TEST(background_job, cancel_stops_cancellable_work_only) {
    for (bool cancellable : {true, false}) {
        long long got = -1;
        bool cancelled = false;
        auto job = start_job<long long>(
            "Counting", cancellable, [](job_progress& p) { return count_up(p, 300); },
            [&](long long& v, const job_outcome& o) {
                got = v;
                cancelled = o.cancelled;
            });
        // The 300 steps take at least 300 ms, so a wait of no time finds the job still running and
        // the cancel comes before the count is through.
        EXPECT_FALSE(job->wait_for(0ms));
        job->cancel();
        EXPECT_EQ(cancellable, job->cancel_requested());
        poll_until_finished(*job);
        EXPECT_EQ(cancellable, cancelled);
        if (cancellable)
            EXPECT_LT(got, 300);
        else
            EXPECT_EQ(300, got);
    }
}

TEST(background_job, a_failure_is_the_outcomes_error_and_an_unknown_total_shows_nothing_done) {
    job_progress unknown;
    unknown.done = 5;
    EXPECT_DOUBLE_EQ(0.0, unknown.fraction());
    // Done may pass the total: 12 of 10 is 1.2, which fraction caps at 1.
    unknown.set(12, 10);
    EXPECT_DOUBLE_EQ(1.0, unknown.fraction());
    std::string error;
    // The exception is thrown on the worker thread, where letting it escape would end the program;
    // it has to be caught there and its text carried over to the polling thread.
    background_job job(
        "Failing", true, [](job_progress&) { throw std::runtime_error("out of tiles"); },
        [&](const job_outcome& o) { error = o.error; });
    poll_until_finished(job);
    EXPECT_EQ("out of tiles", error);
}

TEST(background_job, dropped_unfinished_it_stops_the_work_and_never_finishes) {
    std::atomic<bool> stopped{false};
    bool finished = false;
    {
        background_job job(
            "Waiting", false,
            [&](job_progress& p) {
                // The loop has no other way out, so dropping the job must set cancel even though
                // it was started as not cancellable.
                while (!p.cancel)
                    std::this_thread::sleep_for(1ms);
                stopped = true;
            },
            [&](const job_outcome&) { finished = true; });
        EXPECT_FALSE(job.poll());
    }
    // Read right after the block, this holds reliably only if the destructor waits for the work to
    // return.
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(finished);
}

/*
 * A bounded job queue: the caller takes a job from next_job, fills it and passes it to grow; a
 * worker grows it and puts it back among the spares. One mutex guards the queue, the spares, the
 * count and lands_. Finishing drains the queue and joins the threads, after which their land can
 * be merged without the lock.
 */
#include "world/continent_workers.hpp"

#include <system_error>

continent_workers::continent_workers(const continent_grid& grid, unsigned threads) : grid_(grid) {
    try {
        for (unsigned i = 0; i < threads; ++i)
            threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) { // fewer threads, or none: see started()
    }
}

continent_workers::~continent_workers() {
    finish();
}

std::unique_ptr<continent_job> continent_workers::next_job() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Two jobs per worker, counted from here until grown: 4 workers allow 8. With no worker
    // started the bound is 0 and the wait would never end.
    room_.wait(lock, [this] { return in_flight_ < 2 * threads_.size(); });
    ++in_flight_;
    if (spare_.empty())
        return std::make_unique<continent_job>();
    std::unique_ptr<continent_job> job = std::move(spare_.back());
    spare_.pop_back();
    return job;
}

void continent_workers::grow(std::unique_ptr<continent_job> job) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        waiting_.push_back(std::move(job));
    }
    work_.notify_one();
}

void continent_workers::finish_into(position_bits& land) {
    finish();
    for (const position_bits& grown : lands_)
        grown.add_to(land);
}

void continent_workers::finish() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, or a worker between testing its condition and sleeping could miss
        // the wake-up.
        done_ = true;
    }
    work_.notify_all();
    for (std::thread& t : threads_)
        t.join();
    threads_.clear();
}

void continent_workers::work() {
    continent_grower grower(grid_);
    for (;;) {
        std::unique_ptr<continent_job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            work_.wait(lock, [this] { return done_ || !waiting_.empty(); });
            // done_ alone does not end a worker: jobs still queued are grown first.
            if (waiting_.empty()) {
                lands_.push_back(grower.land());
                return;
            }
            job = std::move(waiting_.front());
            waiting_.pop_front();
        }
        grower.grow(job->seed, job->numbers);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            spare_.push_back(std::move(job));
            --in_flight_;
        }
        room_.notify_one();
    }
}

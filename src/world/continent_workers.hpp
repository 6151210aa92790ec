// Continents grown on worker threads. Each continent is grown from its seed and its own
// numbers alone, so only the drawing keeps rand's order: the caller draws them and hands
// each continent over, and the workers grow them in any order. Continents in flight are
// bounded, and so the numbers held.
#pragma once

#include "world/continent_grower.hpp"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// One continent to grow: its seed and the numbers its passes draw.
struct continent_job {
    coord seed;
    std::vector<std::uint32_t> numbers;
};

class continent_workers {
public:
    // Starts up to threads workers (fewer where the system refuses more).
    continent_workers(const continent_grid& grid, unsigned threads);
    ~continent_workers();
    continent_workers(const continent_workers&) = delete;
    continent_workers& operator=(const continent_workers&) = delete;
    bool started() const { return !threads_.empty(); }

    // A job to fill, its numbers' room reused; waits while enough are in flight.
    std::unique_ptr<continent_job> next_job();
    void grow(std::unique_ptr<continent_job> job);
    // Waits for every continent handed over; the land of all of them goes into land.
    void finish_into(position_bits& land);

private:
    void finish();
    void work();

    const continent_grid& grid_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable work_, room_;
    std::deque<std::unique_ptr<continent_job>> waiting_;
    std::vector<std::unique_ptr<continent_job>> spare_;
    std::size_t in_flight_ = 0;
    bool done_ = false;
    std::vector<position_bits> lands_; // of each worker
};

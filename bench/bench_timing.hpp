// The clock of the benchmarks that time parts of a run by hand, and the ratio
// of two pieces of work timed in turns.
// Header-only: every .cpp file of bench/ is a benchmark program of its own.
#pragma once

#include <algorithm>
#include <chrono>

namespace bench {

using bench_clock = std::chrono::steady_clock;

inline double seconds_since(bench_clock::time_point start) {
    return std::chrono::duration<double>(bench_clock::now() - start).count();
}

// The best of many short batches of each, taken in turns, so that load from
// other processes hits both sides of the ratio alike.
template <class A, class B> double interleaved_ratio(A a, B b) {
    const int rounds = 40, batch = 8;
    double best_a = 1e18, best_b = 1e18;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = bench_clock::now();
        for (int i = 0; i < batch; ++i)
            a();
        auto t1 = bench_clock::now();
        for (int i = 0; i < batch; ++i)
            b();
        auto t2 = bench_clock::now();
        best_a = std::min(best_a, std::chrono::duration<double, std::nano>(t1 - t0).count());
        best_b = std::min(best_b, std::chrono::duration<double, std::nano>(t2 - t1).count());
    }
    return best_a / best_b;
}

} // namespace bench

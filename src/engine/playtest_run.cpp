// The play-test run: games taken one at a time by each worker thread, every game on its
// own state, their results in game order whatever thread played them.
#include "engine/playtest_run.hpp"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>

namespace {

// Plays the games of a run on one or more threads and gathers them into one result. run_playtest
// checks the options, makes a slot for each game and hands one shared_run to its workers. Each
// worker takes the next game number from the atomic counter, and play_one moves the finished game
// into the slot of that number, so the slots need no lock. The summary is made after the workers
// are done.
struct shared_run {
    const map& source;
    const playtest_ruleset& rules;
    const playtest_options& options;
    playtest_progress* progress;
    std::atomic<int> next_game{0};
    std::mutex report_lock; // the progress callback and the first error
    std::string error;
    playtest_run_result& result;
};

void play_one(shared_run& run, int index) {
    playtest_game game(run.source, run.rules, run.options.rounds,
                       playtest_game_seed(run.options.seed, index));
    game.result().index = index;
    for (;;) {
        const int before = game.result().rounds_played;
        const bool more = game.play_round();
        // A round counts as progress only when rounds_played has grown, whatever play_round
        // returns.
        if (run.progress && game.result().rounds_played > before) {
            const int done = ++run.progress->rounds_done;
            if (run.progress->on_round) {
                std::lock_guard<std::mutex> hold(run.report_lock);
                run.progress->on_round(done, run.progress->rounds_total);
            }
        }
        // Asked before cancel, so a game that finishes by itself is not marked cancelled when the
        // request comes during its last round.
        if (!more)
            break;
        if (run.progress && run.progress->cancel) {
            game.result().cancelled = true;
            break;
        }
    }
    // The rounds of a game that ended early count as done all the same.
    if (run.progress && !game.result().cancelled)
        run.progress->rounds_done += run.options.rounds - game.result().rounds_played;
    // Only the game with the last index writes the territory, so no lock is needed; if it was
    // cancelled, the territory keeps its default.
    if (index == run.options.games - 1 && !game.result().cancelled)
        run.result.territory = game.territory();
    // Must come last, as the game's result is moved from here.
    run.result.games[std::size_t(index)] = std::move(game.result());
}

void worker(shared_run& run) {
    for (;;) {
        // The counter runs past the number of games, as each worker takes one number too many
        // before it stops.
        const int index = run.next_game++;
        if (index >= run.options.games)
            return;
        // An exception leaving a thread's function would end the program, so it is kept as text;
        // the first one wins and the worker goes on to the next game.
        try {
            play_one(run, index);
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> hold(run.report_lock);
            if (run.error.empty())
                run.error = e.what();
        }
    }
}

} // namespace

// The arithmetic wraps at 32 bits and every step can be undone (odd factors, shifts folded in with
// xor), so under one run seed different indices give different game seeds.
std::uint32_t playtest_game_seed(std::uint32_t seed, int index) {
    std::uint32_t z = seed + 0x9e3779b9u * std::uint32_t(index + 1);
    z ^= z >> 16;
    z *= 0x85ebca6bu;
    z ^= z >> 13;
    z *= 0xc2b2ae35u;
    z ^= z >> 16;
    return z;
}

playtest_run_result run_playtest(const map& m, const playtest_ruleset& rules,
                                 const playtest_options& options, playtest_progress* progress) {
    playtest_run_result result;
    if (options.games < 1 || options.games > playtest_max_games) {
        result.error =
            "the number of games must lie between 1 and " + std::to_string(playtest_max_games);
        return result;
    }
    if (options.rounds < 1 || options.rounds > playtest_max_rounds) {
        result.error =
            "the number of rounds must lie between 1 and " + std::to_string(playtest_max_rounds);
        return result;
    }
    if (m.size_x() < 1 || m.size_y() < 1) {
        result.error = "the map has no tiles";
        return result;
    }
    // cancel is not cleared here: set before the run, it stops each game after its first round
    // unless that round ends it.
    if (progress) {
        progress->rounds_done = 0;
        progress->rounds_total = options.games * options.rounds;
    }
    result.games.resize(std::size_t(options.games));
    shared_run run{m, rules, options, progress, {}, {}, {}, result};
    int threads = options.threads > 0 ? options.threads : int(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 here. With 8
    // cores and 4 games, 4 threads are started.
    threads = std::max(1, std::min(threads, options.games));
    if (threads == 1) {
        worker(run);
    } else {
        std::vector<std::thread> pool;
        for (int i = 0; i < threads; ++i)
            pool.emplace_back(worker, std::ref(run));
        for (std::thread& t : pool)
            t.join();
    }
    // A game that threw left its slot unfilled, so no summary is made from the results.
    if (!run.error.empty()) {
        result.error = run.error;
        return result;
    }
    for (const playtest_game_result& g : result.games)
        result.cancelled = result.cancelled || g.cancelled;
    static const std::vector<civilization*> none;
    result.summary =
        summarize_playtest(result.games, options.rounds, rules.civs ? *rules.civs : none);
    return result;
}

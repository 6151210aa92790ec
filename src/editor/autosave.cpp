// Background writes of the recovery copy and their outcome.
#include "editor/autosave.hpp"

#include "persist/map_files.hpp"
#include "persist/recovery_files.hpp"
#include "world/map.hpp"

#include <cstdio>

// Keeps a recovery copy of a modified map by writing a snapshot of it on a worker thread. Repeated
// calls of poll drive it: they collect a finished write, time the wait and start the next one. The
// worker sets done last, and finish joins it before reading ok and reason or freeing the snapshot.
autosave::autosave() = default;

autosave::~autosave() {
    if (worker.joinable())
        worker.join();
}

void autosave::poll(const map& m, const std::string& map_name, std::uint64_t state, bool modified,
                    std::uint32_t now_ms) {
    // Collected before the tests below, so that a failed write, which clears has_captured, lets
    // the same state be tried again.
    if (worker.joinable() && done)
        finish();
    if (!modified) {
        pending = false;
        return;
    }
    if (has_captured && state == captured)
        return;
    // The wait counts from the first poll that saw the change, so steady painting cannot put the
    // write off.
    if (!pending) {
        pending = true;
        pending_since = now_ms;
    }
    // Unsigned subtraction survives the clock's wrap: from 4294967000 to 704 gives 1000 ms.
    if (worker.joinable() || std::uint32_t(now_ms - pending_since) < interval_ms)
        return;
    start(m, map_name, state);
}

// The snapshot is the only pause painting sees; the worker writes from it.
void autosave::start(const map& m, const std::string& map_name, std::uint64_t state) {
    pending = false;
    captured = state;
    has_captured = true;
    make_recovery_dir();
    target = recovery_path(map_name);
    snapshot = std::make_unique<map>(m);
    done = false;
    worker = std::thread([this] {
        ok = write_map_file(target, *snapshot, reason);
        done = true;
    });
}

void autosave::finish() {
    if (!worker.joinable())
        return;
    worker.join();
    snapshot.reset();
    if (ok) {
        // After a change of target the old copy goes only once the new one is written.
        if (!written.empty() && written != target)
            std::remove(written.c_str());
        written = target;
        failing = false;
        return;
    }
    has_captured = false;
    if (failing)
        return;
    failing = true;
    char line[512];
    std::snprintf(line, sizeof line, "Could not write the recovery copy %s: %s.", target.c_str(),
                  reason.c_str());
    std::fprintf(stderr, "%s\n", line);
    failure = line;
}

void autosave::remove_copy() {
    finish();
    if (!written.empty())
        std::remove(written.c_str());
    written.clear();
    has_captured = false;
    pending = false;
    failing = false;
}

void autosave::adopt(const std::string& path, std::uint64_t state) {
    finish();
    written = path;
    captured = state;
    has_captured = true;
    pending = false;
}

std::string autosave::take_failure() {
    std::string f;
    f.swap(failure);
    return f;
}

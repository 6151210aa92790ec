// Background writes of the recovery copy and their outcome.
#include "edit/autosave.hpp"

#include "persist/map_files.hpp"
#include "persist/recovery_files.hpp"
#include "world/map.hpp"
#include "world/tile_layers.hpp"

#include <cstdio>

namespace {

// The layers the editor changes, owners included, and the tables; the
// editor's map holds no units or cities (loading a map drops them), so their
// layers are left to the worker.
void copy_map_for_writing(const map& from, map& to) {
    copy_edited_layers(from, to, true);
    to.resconf = from.resconf;
    to.rmap = from.rmap;
}

// Empty unit and city layers of the map's size, for the time of a write on
// the worker thread (they are most of a large map's memory).
void add_empty_pieces(map& m) {
    m.unit_map = unit_grid(m.size_x(), m.size_y());
    m.city_map = city_grid(m.size_x(), m.size_y());
}

void drop_pieces(map& m) {
    m.unit_map = unit_grid();
    m.city_map = city_grid();
}

} // namespace

autosave::autosave() = default;

autosave::~autosave() {
    if (worker.joinable())
        worker.join();
}

void autosave::poll(const map& m, const std::string& map_name, std::uint64_t state, bool modified,
                    std::uint32_t now_ms) {
    if (worker.joinable() && done)
        finish();
    const bool lagging = modified && !(has_captured && state == captured);
    if (schedule.due(lagging, state, now_ms) && !worker.joinable()) {
        start(m, map_name, state);
        schedule.copy_started();
    }
}

std::uint32_t autosave::due_in(std::uint32_t now_ms) const {
    if (worker.joinable())
        return collect_ms;
    return schedule.due_in(now_ms);
}

// The snapshot is the only pause painting sees; the worker writes from it.
// It is kept for the next write, so that copying into it allocates nothing.
void autosave::start(const map& m, const std::string& map_name, std::uint64_t state) {
    captured = state;
    has_captured = true;
    target = recovery_path(map_name);
    if (!snapshot)
        snapshot = std::make_unique<map>();
    copy_map_for_writing(m, *snapshot);
    done = false;
    worker = std::thread([this] {
        add_empty_pieces(*snapshot);
        reason = make_recovery_dir();
        ok = reason.empty() && write_map_file(target, *snapshot, reason);
        drop_pieces(*snapshot);
        done = true;
    });
}

void autosave::write_now(const map& m, const std::string& map_name, std::uint64_t state) {
    finish();
    if (has_captured && state == captured && !written.empty())
        return;
    start(m, map_name, state);
    finish();
}

void autosave::finish() {
    if (!worker.joinable())
        return;
    worker.join();
    if (ok) {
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
    failing = false;
}

void autosave::adopt(const std::string& path, std::uint64_t state) {
    finish();
    written = path;
    captured = state;
    has_captured = true;
}

std::string autosave::take_failure() {
    std::string f;
    f.swap(failure);
    return f;
}

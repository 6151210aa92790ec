// The document's operations: every change recorded in the history and told
// to the listeners, files read and written, the recovery copy kept.
#include "edit/map_document.hpp"

#include "persist/map_files.hpp"
#include "persist/paths.hpp"
#include "world/map.hpp"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <iterator>
#include <utility>

namespace {

// The terrain-class cache is stored with the map, so filling it during an
// edit is a change like any other: the notes of the entries that differ.
void note_class_cache(const int (&before)[terrain_class_count], const map& m, map_changes& out) {
    for (int k = 0; k < terrain_class_count; ++k)
        if (before[k] != m.resconf.class_cache[k])
            out.push_back(
                map_change{change_class_cache, k, 0, before[k], m.resconf.class_cache[k]});
}

} // namespace

// The ruleset tables are members of their own, so replacing the map later leaves them as they were
// at the start. The map itself is held by pointer and must outlive the document.
map_document::map_document(map& m, std::size_t history_budget)
    : ruleset_terrain(m.resconf), ruleset_resources(m.rmap), edited(&m), steps(history_budget) {}

void map_document::listen(const listener& l) {
    listeners.push_back(l);
}

// Calls the listeners one after another on the calling thread. A listener must not call listen
// from here, since growing the vector would invalidate the loop.
void map_document::publish(const change_note& note) const {
    for (const listener& l : listeners)
        l(note);
}

change_note map_document::publish_whole_map(bool from_corner) const {
    change_note note;
    note.whole_map = true;
    note.from_corner = from_corner;
    publish(note);
    return note;
}

change_note map_document::apply(const edit_function& edit) {
    int cache[terrain_class_count];
    // Saved before the edit runs, because class lookups inside it may fill the cache. The copy
    // serves both to restore the cache and to find the entries that differ.
    std::copy(std::begin(edited->resconf.class_cache), std::end(edited->resconf.class_cache),
              cache);
    change_note note;
    note.tiles = edit(*edited);
    if (note.tiles.empty()) {
        // Looking a class up is no edit: the map stays as it was, cache and all.
        std::copy(std::begin(cache), std::end(cache), edited->resconf.class_cache);
        return note;
    }
    // Added before recording, so that undoing the step also puts the cache entries back.
    note_class_cache(cache, *edited, note.tiles);
    // Recorded before publishing, so that a listener asking for the history already finds this
    // change in it.
    steps.record(note.tiles);
    publish(note);
    return note;
}

change_note map_document::apply_tool(const tool_entry& tool, bool erase, int x, int y,
                                     const tool_settings& settings, std::string* refusal) {
    const tool_entry::action act = erase ? tool.erase : tool.press;
    return apply([&](map& m) { return act(m, x, y, settings, refusal); });
}

bool map_document::end_step() {
    return steps.commit();
}

change_note map_document::apply_step(const edit_function& edit) {
    // This commit closes a stroke still in progress; the one after apply closes this edit, so
    // neither merges with its neighbours.
    steps.commit();
    change_note note = apply(edit);
    steps.commit();
    return note;
}

change_note map_document::replace(map m, bool from_corner) {
    map before = std::move(*edited);
    *edited = std::move(m);
    // The label carries the name and file as they stand before the step. Only the contents of the
    // map were moved, so pointers to the map object stay good.
    steps.record_replacement(std::move(before), *edited, map_label{map_name, file_seen});
    return publish_whole_map(from_corner);
}

change_note map_document::apply_regions(const region_function& edit) {
    steps.commit();
    int cache[terrain_class_count];
    std::copy(std::begin(edited->resconf.class_cache), std::end(edited->resconf.class_cache),
              cache);
    std::vector<region_edit> regions;
    change_note note;
    note.tiles = edit(*edited, regions);
    // Both lists must be empty for the edit to count as nothing: a paste may rewrite a region
    // without reporting a single tile change.
    if (regions.empty() && note.tiles.empty()) {
        std::copy(std::begin(cache), std::end(cache), edited->resconf.class_cache);
        return note;
    }
    note_class_cache(cache, *edited, note.tiles);
    // The areas are copied out first, because the regions are moved into the history just below.
    for (const region_edit& r : regions)
        note.areas.push_back(r.area);
    steps.record_regions(std::move(regions), note.tiles);
    publish(note);
    return note;
}

// Shared by undo and redo, with move naming the history function to run. The label goes in with
// the current name and file, and the name and file to take on are read back from it. When there is
// no step, it returns before touching either or telling the listeners.
bool map_document::step_by(bool (edit_history::*move)(map&, change_note*, map_label*)) {
    change_note note;
    map_label label{map_name, file_seen};
    if (!(steps.*move)(*edited, &note, &label))
        return false;
    // A step back to the same name keeps the file as last seen: a save since the step
    // wrote that file, and the older record would call it changed on disk.
    if (label.name != map_name)
        file_seen = label.file;
    map_name = std::move(label.name);
    publish(note);
    return true;
}

bool map_document::undo() {
    return step_by(&edit_history::undo);
}

bool map_document::redo() {
    return step_by(&edit_history::redo);
}

// Expects the new map to be in *edited already. The old steps are cleared because they describe
// tiles of the map that is gone. It also resets file_seen, so a caller that knows the file sets it
// afterwards.
change_note map_document::start_over(const std::string& name, bool from_corner) {
    map_name = name;
    file_seen = file_identity();
    steps.clear();
    copy.remove_copy();
    return publish_whole_map(from_corner);
}

change_note map_document::new_map(int width, int height, bool wrap_x) {
    // Changes the map in place, which is how its tables and vertical wrapping carry over.
    edited->set_x_wrap(wrap_x);
    edited->resize(width, height);
    return start_over(std::string(), true);
}

bool map_document::load(const std::string& path, map_load_report* report) {
    // Taken before reading: a write while it is read shows as a change.
    const file_identity seen = identity_of(path);
    if (!load_map(path.c_str(), *edited, report))
        return false;
    // The stem drops directory and extension: maps/island.map gives the name island.
    start_over(boost::filesystem::path(path).stem().string(), false);
    file_seen = seen;
    return true;
}

change_note map_document::take_loaded(map loaded, const std::string& path,
                                      const file_identity& seen) {
    *edited = std::move(loaded);
    const change_note note = start_over(boost::filesystem::path(path).stem().string(), false);
    // Set after start_over, which would otherwise wipe it.
    file_seen = seen;
    return note;
}

change_note map_document::recover(map recovered, const std::string& path, const std::string& name) {
    *edited = std::move(recovered);
    map_name = name;
    file_seen = file_identity(); // what the file held when the copy was made is not known
    steps.clear();
    // Marked after the history is cleared and before its state is handed to adopt, so the
    // recovered work counts as unsaved from the start. This function does not go through
    // start_over, because that would remove a recovery copy.
    steps.mark_unsaved();
    copy.adopt(path, steps.state());
    return publish_whole_map(true);
}

bool map_document::save(const std::string& name, const std::string& ruleset, std::string* error) {
    // The steps run in order and stop at the first failure, so name, file and saved mark change
    // only once the file is written.
    if (!prepare_save(name, error) || !write_save(name, ruleset, *edited, error))
        return false;
    saved_as(name, ruleset);
    return true;
}

bool map_document::prepare_save(const std::string& name, std::string* error) {
    const std::string reason = map_name_refusal(name);
    if (!reason.empty()) {
        if (error)
            *error = reason;
        return false;
    }
    copy.finish();
    return true;
}

bool map_document::write_save(const std::string& name, const std::string& ruleset, const map& m,
                              std::string* error) {
    std::string reason;
    if (save_map(name.c_str(), ruleset, m, &reason, previous_kept_as_bak))
        return true;
    if (error)
        *error = reason.empty() ? "unknown error" : reason;
    return false;
}

void map_document::saved_as(const std::string& name, const std::string& ruleset) {
    map_name = name;
    // Identified after writing, so that the document's own save is what later comparisons start
    // from. The name is appended directly, so maps_dir must end in a separator.
    file_seen = identity_of(maps_dir(ruleset) + name + ".map");
    steps.mark_saved();
    copy.remove_copy();
    // An empty note: no tile changed, but the listeners get a chance to pick up the new name and
    // saved state.
    publish(change_note());
}

void map_document::rename(const std::string& name) {
    map_name = name;
    publish(change_note());
}

void map_document::forget_file() {
    map_name.clear();
    file_seen = file_identity();
    publish(change_note());
}

void map_document::keep_work_now() {
    // Closes an open stroke first, so the state handed to the recovery copy includes it.
    end_step();
    if (steps.modified())
        copy.write_now(*edited, map_name, steps.state());
}

std::string map_document::keep_recovery_copy(std::uint32_t now_ms) {
    copy.poll(*edited, map_name, steps.state(), steps.modified(), now_ms);
    return copy.take_failure();
}

// The edited map as a document: the map (borrowed from whoever built it, so
// that the game state's pointer to it stays good), its name, its undo history
// with the saved-state mark, its recovery copy, and the ruleset's tables it
// was made with. Every change of the map goes through here and comes out as
// one change note, returned and handed to every listener in the order made;
// windows and dialogs ask the document and leave the map and the history alone.
#pragma once

#include "edit/autosave.hpp"
#include "edit/change_note.hpp"
#include "edit/edit_history.hpp"
#include "edit/tool_table.hpp"
#include "persist/file_identity.hpp"
#include "rules/resource.hpp"
#include "rules/resource_configuration.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class map;
struct map_load_report;

class map_document {
public:
    // Changes the map it is given and returns what it changed, oldest first
    // (a tool, paint_tile, a fill; see map_tools.hpp for the recording helpers).
    using edit_function = std::function<map_changes(map&)>;
    using listener = std::function<void(const change_note&)>;
    // Rewrites rectangles of tiles (a paste, a cut, a clear): applies its
    // region edits to the map in order, adding each to the list it is given,
    // and returns the tile changes it made after them (coasts, starts).
    using region_function = std::function<map_changes(map&, std::vector<region_edit>&)>;

    // The tables of the map the editor started with, the ruleset's: generated
    // maps use them, as the command-line tool does.
    resource_configuration ruleset_terrain;
    resource_map ruleset_resources;

    // Edits m from now on, as a saved map without a name.
    explicit map_document(map& m, std::size_t history_budget = edit_history::default_budget);
    map_document(const map_document&) = delete;
    map_document& operator=(const map_document&) = delete;

    const map& world() const { return *edited; }
    // The map's file name without directory and extension; "" for none.
    const std::string& name() const { return map_name; }
    const edit_history& history() const { return steps; }
    const autosave& recovery() const { return copy; }
    // Differs from the file it was loaded from or saved to.
    bool modified() const { return steps.modified(); }
    // The file name() names as it was when loaded or last saved; exists is
    // false when the map came from no file (new, generated, recovered).
    const file_identity& file() const { return file_seen; }

    // The most memory the history keeps; older steps go past it.
    void set_history_budget(std::size_t bytes) { steps.set_budget(bytes); }

    // Every note from now on also reaches l.
    void listen(const listener& l);

    // Part of a stroke: runs edit on the map; what it changed (with the
    // terrain-class cache it filled) joins the step in progress, which
    // end_step closes: one press to its release is one undo step. An edit
    // that changed no tile leaves the cache as it was, so it changes nothing.
    change_note apply(const edit_function& edit);
    // One use of a tool at (x, y); a refused one says why in *refusal.
    change_note apply_tool(const tool_entry& tool, bool erase, int x, int y,
                           const tool_settings& settings, std::string* refusal = nullptr);
    // Ends the step in progress; false when it changed nothing.
    bool end_step();
    // A whole edit as one undo step of its own (a generated layer, a fill, a
    // paste, symmetric copies): the step in progress ends first.
    change_note apply_step(const edit_function& edit);
    // The whole map replaced by m as one undo step (generated, transformed);
    // the name stays. from_corner: the view shows the new map from its corner.
    // Undoing the step brings back the name and file the map before it went
    // by (a generated map forgets its file), redoing it those it went by after.
    change_note replace(map m, bool from_corner = false);
    // A region edit as one undo step of its own (the step in progress ends
    // first); the history keeps the region edits, one copy of their tiles.
    // The note names the rewritten rectangles and the changed tiles. An edit
    // that applied no region and changed no tile records nothing.
    change_note apply_regions(const region_function& edit);

    // Undo or redo one step (ending the step in progress first); false when
    // there is none. The note tells what was written back.
    bool undo();
    bool redo();

    // Another map to edit: a new all-ocean one on the current map's tables
    // and vertical wrapping, without a name, taken as saved. The old map's
    // recovery copy goes.
    change_note new_map(int width, int height, bool wrap_x);
    // Loads path in place of the map, named after the file, taken as saved;
    // false (map, name and history untouched) when it does not load, the
    // reason in report->error.
    bool load(const std::string& path, map_load_report* report = nullptr);
    // A map read from path elsewhere (on a worker thread, with load_map) in place of the
    // map, as load puts it there; seen is the file's identity taken before reading it.
    change_note take_loaded(map loaded, const std::string& path, const file_identity& seen);
    // The recovery copy at path, read into copy, in place of the map: under
    // its map's name, with unsaved changes, and this session's copy from now on.
    change_note recover(map copy, const std::string& path, const std::string& name);

    // Saves under name into the ruleset's map folder, keeping a replaced file
    // as NAME.map.bak; the map goes by that name and counts as saved, and the
    // recovery copy goes. False with the reason in *error (a refused name, or
    // why writing failed) and everything as it was.
    bool save(const std::string& name, const std::string& ruleset, std::string* error = nullptr);
    // Saving with the file written elsewhere (on a worker thread): prepare_save refuses a
    // name as save does (false with the reason in *error) and waits for a recovery write in
    // flight; write_save writes a copy of the map as save does, touching no document; once
    // written, saved_as gives the map that name and counts it as saved.
    bool prepare_save(const std::string& name, std::string* error);
    static bool write_save(const std::string& name, const std::string& ruleset, const map& m,
                           std::string* error);
    void saved_as(const std::string& name, const std::string& ruleset);
    // The map goes by another name from now on; its history stays.
    void rename(const std::string& name);
    // The map has no file from now on (a generated map): no name, and the
    // next save asks for one.
    void forget_file();

    // Once per pass of the main loop: writes the recovery copy when it is
    // due. The first failure of a run of failed writes, in words; else "".
    std::string keep_recovery_copy(std::uint32_t now_ms);
    // After keep_recovery_copy at now_ms: milliseconds until it has work
    // again, autosave::no_timer when not without another change.
    std::uint32_t recovery_due_in(std::uint32_t now_ms) const { return copy.due_in(now_ms); }
    // Waits for a recovery write in flight.
    void wait_for_recovery_copy() { copy.finish(); }
    // Removes the recovery copy: the work was saved, or dropped on purpose.
    void discard_recovery_copy() { copy.remove_copy(); }
    // The program is ending (a stop signal): unsaved changes go into the
    // recovery copy now, on this thread, after any write in flight.
    void keep_work_now();

private:
    map* edited;
    std::string map_name;
    file_identity file_seen;
    edit_history steps;
    autosave copy;
    std::vector<listener> listeners;

    // The map on screen is another one now: a fresh history, and the
    // recovery copy of the one before goes.
    change_note start_over(const std::string& name, bool from_corner);
    void publish(const change_note& note) const;
    // Tells the listeners that the whole map changed; the note.
    change_note publish_whole_map(bool from_corner) const;
    // Undoes or redoes one step by move, the name and file going with the map.
    bool step_by(bool (edit_history::*move)(map&, change_note*, map_label*));
};

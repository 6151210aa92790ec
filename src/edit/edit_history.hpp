// The undo history of the edited map: the steps made since it was created or
// loaded, the steps undone since (the redo branch), and whether the map
// differs from what was last loaded or saved. It keeps only changed values,
// all steps' in one array, or for a step that replaced the whole map the map
// on the other side of it, or for a step that rewrote rectangles (a paste, a
// cut) their region edits, and drops its oldest steps once it holds more than
// its memory budget.
#pragma once

#include "edit/change_note.hpp"
#include "edit/map_edit.hpp"
#include "persist/file_identity.hpp"
#include "world/map_region.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class map;

// What the edited map goes by: its file name, and the file as it was when last
// read or written (not existing for a map from no file).
struct map_label {
    std::string name;
    file_identity file;
};

class edit_history {
public:
    static constexpr std::size_t default_budget = std::size_t(64) << 20;

    explicit edit_history(std::size_t budget = default_budget);
    // A smaller budget drops the oldest steps past it at once.
    void set_budget(std::size_t bytes);

    // Adds changes to the step in progress (one press to its release).
    void record(const map_changes& changes);
    // Ends the step in progress; a step that changed nothing is dropped.
    // A new step drops the redo branch. False when there was no step.
    bool commit();
    // Ends the step in progress and adds one that replaced the whole map (a
    // generated one): before is the map as it was, kept without its unit and
    // city grids; now is the map that replaced it; label what before went
    // by. Undo and redo swap the kept map with the one on screen, and the
    // kept label with the one they are given.
    void record_replacement(map before, const map& now, map_label label = map_label());
    // Ends the step in progress and adds one that rewrote rectangles: regions,
    // applied in order, then the changes made after them (coasts, starts).
    // Undo reverts the changes newest first and then the regions backwards;
    // redo applies them again as they were made.
    void record_regions(std::vector<region_edit> regions, const map_changes& after);
    // The bytes a region edit keeps: its tiles' values and start positions.
    static std::size_t region_bytes(const region_edit& e);
    // Each commits the step in progress first; false when there is nothing
    // to undo or redo. *note, when given, receives what the step wrote: the
    // tiles' values in the order written, or the whole map for a replacement,
    // which also swaps *label, when given, with the label it keeps.
    bool undo(map& m, change_note* note = nullptr, map_label* label = nullptr);
    bool redo(map& m, change_note* note = nullptr, map_label* label = nullptr);
    bool can_undo() const;
    bool can_redo() const;

    // A fresh history for another map (new or loaded), taken as saved.
    void clear();
    // The map as it is now is the file's content.
    void mark_saved();
    // The map as it is now is on no file (a recovered copy).
    void mark_unsaved();
    // Differs from what was last loaded or saved; the step in progress counts.
    bool modified() const;
    // Names the current state of the map: equal values, equal maps.
    std::uint64_t state() const;

    std::size_t undo_steps() const { return applied; }
    std::size_t redo_steps() const { return steps.size() - first_step - applied; }
    // Memory held by the recorded steps, and what a step of n changes adds;
    // a replacement step adds the bytes of the map it keeps.
    std::size_t bytes() const { return held; }
    static std::size_t step_bytes(std::size_t n);
    static std::size_t kept_map_bytes(const map& m);

private:
    struct other_side; // a map and its label
    struct step {
        std::uint64_t id; // names the map state this step leads to
        std::size_t end;  // index in `changes` just past its last change
        // A replacement step: the map on the other side of it and what that
        // went by, and the bytes counted for it (the larger of the two maps);
        // null and 0 otherwise.
        std::shared_ptr<other_side> replaced;
        std::size_t kept_bytes;
        // A region step: its rewritten rectangles (kept_bytes counts them).
        std::shared_ptr<std::vector<region_edit>> regions;
    };

    std::size_t budget;
    // The steps, oldest first, and their changes in one run. Dropped steps
    // stay in front of first_step and first_change until they are compacted
    // away. Of the kept steps the first `applied` are on the map, the rest
    // were undone (the next to redo first): undo and redo move the cursor.
    std::vector<map_change> changes;
    std::vector<step> steps;
    std::size_t first_change = 0;
    std::size_t first_step = 0;
    std::size_t applied = 0;
    map_changes open_step;
    std::uint64_t last_id = 0;
    std::uint64_t base = 0;  // state before the oldest kept step
    std::uint64_t saved = 0; // state on disk; never matches after mark_unsaved
    std::size_t held = 0;
    std::size_t kept_maps = 0; // bytes of the maps and regions the kept steps hold

    map_edit edit(std::size_t k) const;
    // Undoes or redoes kept step k (0 the oldest kept).
    void revert_step(std::size_t k, map& m, change_note* note, map_label* label) const;
    void apply_step(std::size_t k, map& m, change_note* note, map_label* label) const;
    // Swaps the map and label of replacement step k with m and *label; false
    // when k replaced nothing.
    bool swap_sides(std::size_t k, map& m, change_note* note, map_label* label) const;
    void drop_redo_branch();
    void add_step(std::shared_ptr<other_side> replaced, std::size_t kept_bytes,
                  std::shared_ptr<std::vector<region_edit>> regions = nullptr);
    void drop_oldest_past_budget();
    void compact();
};

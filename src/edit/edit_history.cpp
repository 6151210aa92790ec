// Undo and redo over recorded steps, the saved state and the memory budget.
#include "edit/edit_history.hpp"

#include "world/map.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Recorded changes gather in an open step until a commit appends them to one shared array and
// gives the step a fresh id. That id names the map state the step leads to, so the modified check
// compares two ids and no tiles. Undo and redo move a cursor over the steps, while a new step
// first cuts off those beyond the cursor. Past the budget the oldest steps are given up, and the
// base id moves up to the state they led to.
const std::uint64_t no_state = std::numeric_limits<std::uint64_t>::max();

// The map on screen and a kept one change places; the kept one holds no unit
// or city grid, so the one coming onto the screen gets empty ones of its size.
void swap_maps(map& shown, map& kept) {
    std::swap(shown, kept);
    shown.unit_map = unit_grid(shown.size_x(), shown.size_y());
    shown.city_map = city_grid(shown.size_x(), shown.size_y());
    kept.unit_map = unit_grid();
    kept.city_map = city_grid();
}

} // namespace

edit_history::edit_history(std::size_t budget_) : budget(budget_) {}

void edit_history::set_budget(std::size_t bytes) {
    budget = bytes;
    drop_oldest_past_budget();
}

std::size_t edit_history::step_bytes(std::size_t n) {
    return sizeof(step) + n * sizeof(map_change);
}

// The grids it keeps, its start positions and its resource table.
std::size_t edit_history::kept_map_bytes(const map& m) {
    const std::size_t cells = m.terrain.cells();
    // Counts four ints and a bool per tile: with 4-byte ints, 10,000 tiles come to 170,000 bytes
    // before the two tables.
    return sizeof(map) + cells * (4 * sizeof(int) + sizeof(bool)) +
           m.start_positions.size() * (sizeof(std::pair<const int, coord>) + 32) +
           m.rmap.size() * (sizeof(std::pair<const int, resource>) + 32);
}

void edit_history::record(const map_changes& c) {
    open_step.insert(open_step.end(), c.begin(), c.end());
}

map_edit edit_history::edit(std::size_t k) const {
    const std::size_t i = first_step + k;
    // A step stores just its end, so it begins where the one before it ended: with ends 3 and 5,
    // step 1 covers changes 3 and 4. The oldest kept step has no kept predecessor and begins at
    // first_change.
    const std::size_t begin = k == 0 ? first_change : steps[i - 1].end;
    return map_edit(changes.data() + begin, changes.data() + steps[i].end);
}

bool edit_history::commit() {
    if (open_step.empty())
        return false;
    // Must come before the append: the new changes have to follow directly on those of the last
    // applied step.
    drop_redo_branch();
    changes.insert(changes.end(), open_step.begin(), open_step.end());
    open_step = map_changes();
    add_step(nullptr, 0);
    return true;
}

struct edit_history::other_side {
    map world;
    map_label label;
};

void edit_history::record_replacement(map before, const map& now, map_label label) {
    commit();
    drop_redo_branch();
    before.unit_map = unit_grid();
    before.city_map = city_grid();
    // Undo and redo exchange the two maps, so either may be the one kept here; counting the larger
    // keeps the total valid without adjusting it at each swap.
    const std::size_t bytes = std::max(kept_map_bytes(before), kept_map_bytes(now));
    kept_maps += bytes;
    add_step(std::make_shared<other_side>(other_side{std::move(before), std::move(label)}), bytes);
}

std::size_t edit_history::region_bytes(const region_edit& e) {
    const std::size_t cells = std::size_t(e.held.size_x()) * std::size_t(e.held.size_y());
    return sizeof(region_edit) + cells * (4 * sizeof(int) + sizeof(bool)) +
           e.held_starts.size() * (sizeof(std::pair<const int, coord>) + 32) +
           e.coast_tiles.capacity() * sizeof(coord);
}

void edit_history::record_regions(std::vector<region_edit> regions, const map_changes& after) {
    commit();
    drop_redo_branch();
    std::size_t bytes = 0;
    for (const region_edit& e : regions)
        bytes += region_bytes(e);
    // Added before add_step, which computes held from kept_maps and may drop steps by it.
    kept_maps += bytes;
    changes.insert(changes.end(), after.begin(), after.end());
    add_step(nullptr, bytes, std::make_shared<std::vector<region_edit>>(std::move(regions)));
}

void edit_history::drop_redo_branch() {
    for (std::size_t i = first_step + applied; i < steps.size(); ++i)
        kept_maps -= steps[i].kept_bytes;
    steps.resize(first_step + applied);
    // With nothing applied, the last entry in steps may be a dropped one or missing, so the cut is
    // at first_change. The total in held is left stale here; the callers go on to add_step, which
    // recomputes it.
    changes.resize(applied == 0 ? first_change : steps.back().end);
}

void edit_history::add_step(std::shared_ptr<other_side> replaced, std::size_t kept_bytes,
                            std::shared_ptr<std::vector<region_edit>> regions) {
    // Ids are not reused, even after a redo branch is cut: saved at 3, undone to 2, then changed
    // gives 4, so the map still counts as modified.
    steps.push_back(
        step{++last_id, changes.size(), std::move(replaced), kept_bytes, std::move(regions)});
    ++applied;
    held = step_bytes(0) * (steps.size() - first_step) +
           sizeof(map_change) * (changes.size() - first_change) + kept_maps;
    drop_oldest_past_budget();
}

// The newest step always stays, even when it alone exceeds the budget.
void edit_history::drop_oldest_past_budget() {
    while (held > budget && steps.size() - first_step > 1) {
        step& oldest = steps[first_step];
        // Needs first_change as it was before this step goes, since the difference is the number
        // of changes the step holds.
        held -= step_bytes(oldest.end - first_change) + oldest.kept_bytes;
        kept_maps -= oldest.kept_bytes;
        oldest.replaced.reset();
        oldest.regions.reset();
        first_change = oldest.end;
        // Undoing all kept steps now ends at the state the dropped step led to, so its id becomes
        // the base.
        base = oldest.id;
        ++first_step;
        --applied;
    }
    if (2 * first_step > steps.size() || 2 * first_change > changes.size())
        compact();
}

// Removes the dropped steps for good; their share keeps this amortised.
void edit_history::compact() {
    changes.erase(changes.begin(), changes.begin() + std::ptrdiff_t(first_change));
    steps.erase(steps.begin(), steps.begin() + std::ptrdiff_t(first_step));
    // Ends are indices into the shortened array: with 40 changes erased, an end of 55 becomes 15.
    for (step& s : steps)
        s.end -= first_change;
    first_change = 0;
    first_step = 0;
}

bool edit_history::undo(map& m, change_note* note, map_label* label) {
    // An unfinished step becomes the one undone, and committing it discards the redo branch.
    if (!open_step.empty())
        commit();
    if (applied == 0)
        return false;
    revert_step(--applied, m, note, label);
    return true;
}

bool edit_history::redo(map& m, change_note* note, map_label* label) {
    // Committing an unfinished step cuts off the redo branch, so redo then returns false.
    if (!open_step.empty())
        commit();
    if (redo_steps() == 0)
        return false;
    apply_step(applied++, m, note, label);
    return true;
}

bool edit_history::swap_sides(std::size_t k, map& m, change_note* note, map_label* label) const {
    const std::shared_ptr<other_side>& kept = steps[first_step + k].replaced;
    if (!kept)
        return false;
    // The same exchange serves both directions: afterwards the step holds the map that was just on
    // screen, ready for the opposite move.
    swap_maps(m, kept->world);
    if (label)
        std::swap(*label, kept->label);
    if (note)
        note->whole_map = true;
    return true;
}

void edit_history::revert_step(std::size_t k, map& m, change_note* note, map_label* label) const {
    if (swap_sides(k, m, note, label))
        return;
    // The single changes were made on top of the regions, so they are reverted first.
    const map_edit e = edit(k);
    e.revert(m);
    if (note)
        note->tiles = e.reverted();
    if (const std::shared_ptr<std::vector<region_edit>>& regions = steps[first_step + k].regions)
        for (auto r = regions->rbegin(); r != regions->rend(); ++r) {
            revert_region_edit(m, *r);
            if (note)
                note->areas.push_back(r->area);
        }
}

void edit_history::apply_step(std::size_t k, map& m, change_note* note, map_label* label) const {
    if (swap_sides(k, m, note, label))
        return;
    if (const std::shared_ptr<std::vector<region_edit>>& regions = steps[first_step + k].regions)
        for (region_edit& r : *regions) {
            apply_region_edit(m, r);
            if (note)
                note->areas.push_back(r.area);
        }
    const map_edit e = edit(k);
    e.apply(m);
    if (note)
        note->tiles.assign(e.begin(), e.end());
}

bool edit_history::can_undo() const {
    return applied > 0 || !open_step.empty();
}

bool edit_history::can_redo() const {
    return open_step.empty() && redo_steps() > 0;
}

void edit_history::clear() {
    changes.clear();
    steps.clear();
    first_change = 0;
    first_step = 0;
    applied = 0;
    open_step = map_changes();
    held = 0;
    kept_maps = 0;
    // A new id rather than zero, so a state number remembered from the previous map does not match
    // this one.
    base = ++last_id;
    saved = base;
}

void edit_history::mark_saved() {
    // Without this the id saved would be that of the state before the step in progress.
    commit();
    saved = state();
}

void edit_history::mark_unsaved() {
    // Ids count up from zero and do not reach this value in practice, so the map stays modified
    // until the next save or clear.
    saved = no_state;
}

bool edit_history::modified() const {
    return !open_step.empty() || state() != saved;
}

std::uint64_t edit_history::state() const {
    return applied == 0 ? base : steps[first_step + applied - 1].id;
}

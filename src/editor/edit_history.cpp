// Undo and redo over recorded steps, the saved state and the memory budget.
#include "editor/edit_history.hpp"

#include <limits>

namespace {

// Last ids count up from small numbers one step at a time, so in practice none reaches this value
// and it can stand for "no step matches the file".
const std::uint64_t no_state = std::numeric_limits<std::uint64_t>::max();

} // namespace

edit_history::edit_history(std::size_t budget_) : budget(budget_) {}

std::size_t edit_history::step_bytes(std::size_t n) {
    return sizeof(step) + n * sizeof(map_change);
}

void edit_history::record(const map_changes& c) {
    open_step.insert(open_step.end(), c.begin(), c.end());
}

// A step stores only where its changes end; they begin where the step before it ends. k counts
// from the oldest kept step: with first_step 2, k = 1 reads steps[3] and begins at steps[2].end.
map_edit edit_history::edit(std::size_t k) const {
    const std::size_t i = first_step + k;
    const std::size_t begin = k == 0 ? first_change : steps[i - 1].end;
    return map_edit(changes.data() + begin, changes.data() + steps[i].end);
}

bool edit_history::commit() {
    if (open_step.empty())
        return false;
    // Cuts off the undone steps, so a new edit ends any redo. With nothing applied steps may be
    // empty, hence first_change instead of back().
    steps.resize(first_step + applied);
    changes.resize(applied == 0 ? first_change : steps.back().end);
    changes.insert(changes.end(), open_step.begin(), open_step.end());
    // Ids are never reused: a step recorded after an undo can't pass for a saved step that was cut
    // off.
    steps.push_back(step{++last_id, changes.size()});
    ++applied;
    open_step = map_changes();
    // Counted afresh, because the cut above may have removed redo steps too.
    held = step_bytes(0) * (steps.size() - first_step) +
           sizeof(map_change) * (changes.size() - first_change);
    drop_oldest_past_budget();
    return true;
}

// The newest step always stays, even when it alone exceeds the budget.
void edit_history::drop_oldest_past_budget() {
    while (held > budget && steps.size() - first_step > 1) {
        const step& oldest = steps[first_step];
        held -= step_bytes(oldest.end - first_change);
        first_change = oldest.end;
        // With everything left undone, state() returns base, so a save made at the dropped step is
        // still recognised.
        base = oldest.id;
        ++first_step;
        --applied;
    }
    // Waits until over half is dead, such as 6 of 10 steps, so the erasing stays rare.
    if (2 * first_step > steps.size() || 2 * first_change > changes.size())
        compact();
}

// Removes the dropped steps for good; their share keeps this amortised.
void edit_history::compact() {
    changes.erase(changes.begin(), changes.begin() + std::ptrdiff_t(first_change));
    steps.erase(steps.begin(), steps.begin() + std::ptrdiff_t(first_step));
    // Ends are positions in changes, whose front has just gone; first_change must keep its old
    // value until this loop is done.
    for (step& s : steps)
        s.end -= first_change;
    first_change = 0;
    first_step = 0;
}

bool edit_history::undo(map& m) {
    if (!open_step.empty())
        commit();
    if (applied == 0)
        return false;
    edit(--applied).revert(m);
    return true;
}

bool edit_history::redo(map& m) {
    // Committing open changes discards the redo steps, so the call then returns false, as
    // can_redo() predicts.
    if (!open_step.empty())
        commit();
    if (redo_steps() == 0)
        return false;
    edit(applied++).apply(m);
    return true;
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
    // A fresh id rather than zero, so that no state from before the clear equals the new one.
    base = ++last_id;
    saved = base;
}

void edit_history::mark_saved() {
    // Open changes become a step first; otherwise the saved id would leave them out.
    commit();
    saved = state();
}

void edit_history::mark_unsaved() {
    saved = no_state;
}

bool edit_history::modified() const {
    return !open_step.empty() || state() != saved;
}

std::uint64_t edit_history::state() const {
    return applied == 0 ? base : steps[first_step + applied - 1].id;
}

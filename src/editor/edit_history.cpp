// Undo and redo over recorded steps, the saved state and the memory budget.
#include "editor/edit_history.hpp"

#include <limits>
#include <utility>

namespace {

const std::uint64_t no_state = std::numeric_limits<std::uint64_t>::max();

} // namespace

edit_history::edit_history(std::size_t budget_) : budget(budget_) {}

void edit_history::record(const map_changes& changes) {
    open_step.insert(open_step.end(), changes.begin(), changes.end());
}

bool edit_history::commit() {
    if (open_step.empty())
        return false;
    for (const map_edit& e : undone)
        held -= e.bytes();
    undone.clear();
    done.emplace_back(std::move(open_step), ++last_id);
    open_step = map_changes();
    held += done.back().bytes();
    drop_oldest_past_budget();
    return true;
}

// The newest step always stays, even when it alone exceeds the budget.
void edit_history::drop_oldest_past_budget() {
    while (held > budget && done.size() > 1) {
        held -= done.front().bytes();
        base = done.front().id;
        done.pop_front();
    }
}

bool edit_history::undo(map& m) {
    commit();
    if (done.empty())
        return false;
    done.back().revert(m);
    undone.push_back(std::move(done.back()));
    done.pop_back();
    return true;
}

bool edit_history::redo(map& m) {
    commit();
    if (undone.empty())
        return false;
    undone.back().apply(m);
    done.push_back(std::move(undone.back()));
    undone.pop_back();
    return true;
}

bool edit_history::can_undo() const {
    return !done.empty() || !open_step.empty();
}

bool edit_history::can_redo() const {
    return open_step.empty() && !undone.empty();
}

void edit_history::clear() {
    done.clear();
    undone.clear();
    open_step.clear();
    held = 0;
    base = ++last_id;
    saved = base;
}

void edit_history::mark_saved() {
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
    return done.empty() ? base : done.back().id;
}

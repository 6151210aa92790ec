// The undo history on a map of its own: steps applied and reverted, the redo
// branch, steps that changed nothing, the memory budget and the saved state.
#include "edit/edit_history.hpp"
#include "edited_layers.hpp"
#include "small_world_tables.hpp"
#include "world/map.hpp"

using namespace edit_test;

namespace {

class edit_history_test : public ::testing::Test {
protected:
    map m{80, 60, terrain_table(), resource_table()};
    edit_history h;

    // One step made with the tools, as the editor window makes it.
    void step(const map_changes& changes) {
        h.record(changes);
        h.commit();
    }
};

} // namespace

TEST_F(edit_history_test, a_step_of_several_tools_reverts_newest_first_and_applies_again) {
    m.set_terrain(10, 10, grass);
    m.set_resource(10, 10, wheat);
    m.set_river(11, 10, true);
    m.set_terrain(11, 10, grass);
    const map before = m;
    // A stroke: land with its coast, then water over the river and the wheat.
    h.record(paint_terrain(m, 20, 20, hills, 3, false));
    h.record(paint_terrain(m, 10, 10, sea, 3, false));
    h.record(place_river(m, 30, 30)); // on ocean: nothing
    EXPECT_EQ(0, m.get_resource(10, 10));
    EXPECT_FALSE(m.has_river(11, 10));
    EXPECT_EQ(sea, m.get_terrain(22, 19)); // coast around the hills
    const map after = m;
    EXPECT_TRUE(h.commit());
    EXPECT_EQ(1u, h.undo_steps());

    ASSERT_TRUE(h.undo(m));
    EXPECT_TRUE(same_edited_layers(before, m));
    EXPECT_FALSE(h.undo(m));
    ASSERT_TRUE(h.redo(m));
    EXPECT_TRUE(same_edited_layers(after, m));
    EXPECT_FALSE(h.redo(m));
}

TEST_F(edit_history_test, start_positions_move_back_to_where_they_were) {
    m.set_terrain(5, 5, grass);
    m.set_terrain(20, 20, grass);
    m.set_terrain(30, 30, grass);
    m.set_civ_start_position(coord(5, 5), 0);
    m.set_civ_start_position(coord(30, 30), 1);
    step(place_start_position(m, 20, 20, 0)); // civilization 0 moves
    EXPECT_EQ(coord(20, 20), m.get_civ_start_position(0));
    step(place_start_position(m, 30, 30, 0)); // a press on 1's start removes it
    EXPECT_EQ(coord(-1, -1), m.get_civ_start_position(1));
    step(erase_start_position(m, 20, 20, 0));
    EXPECT_EQ(coord(-1, -1), m.get_civ_start_position(0));

    ASSERT_TRUE(h.undo(m));
    EXPECT_EQ(coord(20, 20), m.get_civ_start_position(0));
    ASSERT_TRUE(h.undo(m));
    EXPECT_EQ(coord(30, 30), m.get_civ_start_position(1));
    ASSERT_TRUE(h.undo(m));
    EXPECT_EQ(coord(5, 5), m.get_civ_start_position(0));
    EXPECT_EQ(-1, m.start_position_owner(20, 20));
    h.redo(m);
    h.redo(m);
    EXPECT_EQ(coord(20, 20), m.get_civ_start_position(0));
    EXPECT_EQ(coord(-1, -1), m.get_civ_start_position(1));
}

TEST_F(edit_history_test, a_new_step_drops_the_redo_branch_and_an_empty_one_keeps_it) {
    step(place_river(m, 1, 1)); // ocean: no step
    EXPECT_FALSE(h.can_undo());
    step(paint_terrain(m, 10, 10, grass, 1, false));
    step(paint_terrain(m, 20, 20, grass, 1, false));
    ASSERT_TRUE(h.undo(m));
    EXPECT_TRUE(h.can_redo());
    step(erase_resource(m, 10, 10, wheat)); // nothing there
    EXPECT_TRUE(h.can_redo());
    step(place_resource(m, 10, 10, wheat));
    EXPECT_FALSE(h.can_redo());
    EXPECT_FALSE(h.redo(m));
    EXPECT_EQ(ocean, m.get_terrain(20, 20));
    EXPECT_EQ(2u, h.undo_steps());
}

TEST_F(edit_history_test, past_its_budget_the_oldest_steps_go_and_the_newest_stays) {
    for (int x = 0; x < 50; ++x)
        m.set_terrain(x, 0, grass);
    const std::size_t one_step = edit_history::step_bytes(1);
    edit_history small(3 * one_step);
    for (int x = 0; x < 50; ++x) {
        small.record(place_river(m, x, 0));
        small.commit();
        EXPECT_LE(small.bytes(), 3 * one_step);
    }
    EXPECT_EQ(3u, small.undo_steps());
    while (small.undo(m)) {
    }
    EXPECT_TRUE(m.has_river(46, 0));
    EXPECT_FALSE(m.has_river(47, 0));
    EXPECT_FALSE(m.has_river(49, 0));
    small.redo(m);
    EXPECT_TRUE(m.has_river(47, 0));
    EXPECT_FALSE(m.has_river(48, 0));
    EXPECT_TRUE(small.modified()); // the oldest steps cannot be undone any more

    edit_history tiny(1);
    tiny.record(paint_terrain(m, 40, 40, grass, 5, false));
    tiny.commit();
    EXPECT_EQ(1u, tiny.undo_steps());
    EXPECT_TRUE(tiny.undo(m));
    EXPECT_EQ(ocean, m.get_terrain(40, 40));
}

TEST_F(edit_history_test, modified_until_back_at_the_saved_state) {
    EXPECT_FALSE(h.modified());
    h.record(place_river(m, 0, 0));
    EXPECT_FALSE(h.modified()); // nothing changed
    h.record(paint_terrain(m, 3, 3, grass, 1, false));
    EXPECT_TRUE(h.modified()); // the step in progress counts
    h.commit();
    h.mark_saved();
    EXPECT_FALSE(h.modified());
    step(paint_terrain(m, 9, 9, grass, 1, false));
    EXPECT_TRUE(h.modified());
    h.undo(m);
    EXPECT_FALSE(h.modified());
    h.undo(m);
    EXPECT_TRUE(h.modified());
    h.redo(m);
    EXPECT_FALSE(h.modified());
    // The saved state on a dropped redo branch is never reached again.
    h.undo(m);
    step(paint_terrain(m, 30, 30, grass, 1, false));
    h.undo(m);
    EXPECT_TRUE(h.modified());
    h.mark_unsaved();
    EXPECT_TRUE(h.modified());
    h.clear();
    EXPECT_FALSE(h.modified());
    EXPECT_FALSE(h.can_undo());
    EXPECT_EQ(0u, h.bytes());
}

// A step that replaced the whole map, between two tool steps: undo and redo
// swap the maps, sizes and wrapping included, and the kept map counts.
TEST_F(edit_history_test, a_replaced_map_swaps_back_and_forth_and_counts_its_bytes) {
    step(paint_terrain(m, 10, 10, grass, 3, false));
    const map painted = m;
    map other(50, 45, terrain_table(), resource_table());
    other.set_y_wrap(true);
    other.set_terrain(1, 1, hills);
    other.set_civ_start_position(coord(1, 1), 1);
    const std::size_t before_bytes = h.bytes();
    map previous = std::move(m);
    m = other;
    h.record_replacement(std::move(previous), m);
    EXPECT_GE(h.bytes() - before_bytes, std::size_t(80 * 60) * (4 * sizeof(int) + 1));
    step(paint_terrain(m, 20, 20, desert, 1, false));
    const map repainted = m;

    ASSERT_TRUE(h.undo(m));
    EXPECT_TRUE(same_edited_layers(other, m));
    ASSERT_TRUE(h.undo(m));
    EXPECT_TRUE(same_edited_layers(painted, m));
    EXPECT_FALSE(m.y_wrapping());
    EXPECT_EQ(std::size_t(80 * 60), m.unit_map.cells()); // empty grids of the size on screen
    EXPECT_EQ(std::size_t(80 * 60), m.city_map.cells());
    ASSERT_TRUE(h.redo(m));
    EXPECT_TRUE(same_edited_layers(other, m));
    EXPECT_TRUE(m.y_wrapping());
    ASSERT_TRUE(h.redo(m));
    EXPECT_TRUE(same_edited_layers(repainted, m));

    // A new step after undoing the replacement drops it, and its bytes.
    h.undo(m);
    h.undo(m);
    step(paint_terrain(m, 30, 30, grass, 1, false));
    EXPECT_FALSE(h.can_redo());
    EXPECT_LT(h.bytes(), std::size_t(80 * 60));

    // Past the budget the older steps go, the replacement itself stays undoable.
    edit_history small(edit_history::kept_map_bytes(m) + 2 * edit_history::step_bytes(9));
    for (int x = 0; x < 5; ++x) {
        small.record(paint_terrain(m, 5 + 6 * x, 40, grass, 1, false));
        small.commit();
    }
    const map before_replacing = m;
    map replaced = std::move(m);
    m = other;
    small.record_replacement(std::move(replaced), m);
    EXPECT_LE(small.bytes(),
              edit_history::kept_map_bytes(before_replacing) + 2 * edit_history::step_bytes(9));
    EXPECT_EQ(2u, small.undo_steps()); // one painting step and the replacement
    ASSERT_TRUE(small.undo(m));
    EXPECT_TRUE(same_edited_layers(before_replacing, m));
}

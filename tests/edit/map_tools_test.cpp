// The painting rules on the map itself: brush shapes and order, coasts,
// protection, resources, rivers and start positions.
#include "edit/map_tools.hpp"
#include "edit/tool_table.hpp"
#include "edited_layers.hpp"
#include "small_world_tables.hpp"
#include "world/city.hpp"
#include "world/map.hpp"

#include <functional>
#include <string>

using namespace edit_test;

namespace {

// Google Test builds a new fixture for every test, so each one starts from its own untouched map
// and no paint carries over. The tools write to the map at once and also return what they changed.
// The tests therefore look at both sides: the map for the result, the returned map_changes for
// what an undo would have to revert.
class map_tools : public ::testing::Test {
protected:
    map m{80, 60, terrain_table(), resource_table()};

    // Sets the tiles directly instead of through paint_terrain, so the changes a test gets back
    // later come from the tool call alone.
    void fill(int t) {
        for (int x = 0; x < m.size_x(); ++x)
            for (int y = 0; y < m.size_y(); ++y)
                m.set_terrain(x, y, t);
    }
};

// Keeps the order of the changes and any duplicates, so comparing the result with a list checks
// the painting order too. Resource and river changes are left out, as they would shift the
// positions.
std::vector<std::pair<int, int>> terrain_tiles(const map_changes& changes) {
    std::vector<std::pair<int, int>> tiles;
    for (const map_change& c : changes)
        if (c.kind == change_terrain)
            tiles.emplace_back(c.x, c.y);
    return tiles;
}

} // namespace

// brush_tiles gets no map, so it cannot fold or clip. Around (0, 5) a size of 3 gives column -1 as
// it stands, and wrapping or dropping such tiles is left to the code that paints them.
TEST(brush, covers_its_square_column_by_column_as_given) {
    struct case_ {
        int size;
        std::vector<coord> tiles;
    } cases[] = {
        {1, {{0, 5}}},
        {3, {{-1, 4}, {-1, 5}, {-1, 6}, {0, 4}, {0, 5}, {0, 6}, {1, 4}, {1, 5}, {1, 6}}},
    };
    for (const case_& c : cases)
        EXPECT_EQ(c.tiles, brush_tiles(0, 5, c.size)) << c.size;
    EXPECT_EQ(25u, brush_tiles(3, 3, 5).size());
}

TEST(tool_table, every_tool_has_an_entry_and_only_start_positions_keep_still_on_drags) {
    for (const int tool : {tool_terrain, tool_resource, tool_river}) {
        // ASSERT rather than EXPECT: the next line dereferences the pointer, and a missing entry
        // has to end the test before that.
        ASSERT_NE(nullptr, find_tool(tool)) << tool;
        EXPECT_TRUE(find_tool(tool)->drag_repeats) << tool;
    }
    ASSERT_NE(nullptr, find_tool(tool_start_position));
    EXPECT_FALSE(find_tool(tool_start_position)->drag_repeats);
    // An id without an entry gives a null pointer, so a caller with an unchecked id must test the
    // result first.
    EXPECT_EQ(nullptr, find_tool(4));
    EXPECT_EQ(nullptr, find_tool(-1));
}

TEST_F(map_tools, brush_sizes_paint_squares_column_by_column) {
    fill(desert); // no ocean nearby: only the brush itself changes
    struct case_ {
        int size;
        int side;
    } cases[] = {{1, 1}, {3, 3}, {5, 5}};
    for (const case_& c : cases) {
        // Filled anew for each size. The smaller brush before it left grass in the middle, and
        // those tiles would no longer turn from desert to grass as the expected list assumes.
        fill(desert);
        const map_changes changes = paint_terrain(m, 10, 10, grass, c.size, false);
        std::vector<std::pair<int, int>> expected;
        // Integer division gives the reach on either side of the centre: side 5 gives 2, so
        // columns and rows 8 to 12. This fits odd sides only.
        const int h = c.side / 2;
        for (int x = 10 - h; x <= 10 + h; ++x)
            for (int y = 10 - h; y <= 10 + h; ++y)
                expected.emplace_back(x, y);
        EXPECT_EQ(expected, terrain_tiles(changes)) << "brush " << c.size;
        // For size 5 the corner (12, 12) is painted, while (13, 10) and (10, 7), one tile beyond
        // the edge, keep their desert.
        EXPECT_EQ(grass, m.get_terrain(10 + h, 10 + h));
        EXPECT_EQ(desert, m.get_terrain(10 + h + 1, 10));
        EXPECT_EQ(desert, m.get_terrain(10, 10 - h - 1));
    }
}

TEST_F(map_tools, land_turns_neighbouring_ocean_into_sea_and_water_does_not) {
    // The new map is all ocean.
    paint_terrain(m, 10, 10, grass, 1, false);
    EXPECT_EQ(grass, m.get_terrain(10, 10));
    // The coast takes in the diagonal neighbours as well, eight tiles in all; the centre is
    // skipped because it holds the grass.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) {
                EXPECT_EQ(sea, m.get_terrain(10 + dx, 10 + dy)) << dx << "," << dy;
            }
    // Two columns from the land, so the coast is one tile wide and the new sea does not spread
    // further.
    EXPECT_EQ(ocean, m.get_terrain(12, 10));

    // The brush covers 29 to 31 both ways. (32, 30) beside it and (28, 28) at its corner stay
    // ocean, since painted water makes no coast.
    paint_terrain(m, 30, 30, sea, 3, false);
    EXPECT_EQ(ocean, m.get_terrain(32, 30));
    EXPECT_EQ(ocean, m.get_terrain(28, 28));
}

TEST_F(map_tools, coasts_of_a_brush_wrap_across_the_seam) {
    paint_terrain(m, 0, 5, hills, 1, false);
    EXPECT_EQ(hills, m.get_terrain(0, 5));
    // The left neighbour of column 0 is -1, which folds to 79 on the 80 columns; the next check
    // does the same for a diagonal neighbour.
    EXPECT_EQ(sea, m.get_terrain(79, 5));
    EXPECT_EQ(sea, m.get_terrain(79, 4));
    // Off the top of a map whose rows do not wrap nothing is painted or noted.
    const map_changes changes = paint_terrain(m, 5, 0, grass, 3, false);
    // The brush around (5, 0) reaches rows -1 to 1. Row -1 has to be missing from the changes as
    // well as from the map, or an undo would be handed a tile that does not exist.
    for (const map_change& c : changes)
        EXPECT_GE(c.y, 0);
}

TEST_F(map_tools, protected_coasts_keep_water_and_refuse_water_paint) {
    fill(desert);
    m.set_terrain(5, 5, sea);
    m.set_terrain(7, 5, ocean);
    // With protection on, a refused paint returns no changes at all, which is how callers can tell
    // that there is no step to record.
    EXPECT_TRUE(paint_terrain(m, 5, 5, grass, 1, true).empty()); // water tile
    EXPECT_EQ(sea, m.get_terrain(5, 5));
    EXPECT_TRUE(paint_terrain(m, 20, 20, sea, 1, true).empty()); // water paint
    EXPECT_EQ(desert, m.get_terrain(20, 20));
    // Land over land still works, but the ocean next to it stays ocean.
    paint_terrain(m, 6, 5, hills, 1, true);
    // (6, 5) lies between the sea at 5 and the ocean at 7. Without protection the ocean would turn
    // into sea, as it does beside land in the coast test.
    EXPECT_EQ(hills, m.get_terrain(6, 5));
    EXPECT_EQ(ocean, m.get_terrain(7, 5));
}

TEST_F(map_tools, painting_drops_resources_the_terrain_may_not_carry_and_rivers_under_water) {
    fill(grass);
    m.set_resource(3, 3, wheat);
    m.set_resource(4, 4, wheat);
    m.set_river(5, 5, true);
    m.set_river(6, 6, true);
    paint_terrain(m, 3, 3, desert, 1, false); // wheat grows on desert too
    EXPECT_EQ(wheat, m.get_resource(3, 3));
    const map_changes hill = paint_terrain(m, 4, 4, hills, 1, false);
    EXPECT_EQ(0, m.get_resource(4, 4));
    // One press gives two changes here, the terrain and the wheat it drove out. The resource comes
    // second and keeps the old value in before, without which an undo could not put the wheat
    // back.
    ASSERT_EQ(2u, hill.size());
    EXPECT_EQ(change_resource, hill[1].kind);
    EXPECT_EQ(wheat, hill[1].before);
    // Hills and sea are both painted over a river: land keeps it, water takes it away.
    paint_terrain(m, 5, 5, hills, 1, false);
    EXPECT_TRUE(m.has_river(5, 5));
    paint_terrain(m, 6, 6, sea, 1, false);
    EXPECT_FALSE(m.has_river(6, 6));
}

TEST_F(map_tools, resources_go_only_where_allowed_and_erase_only_the_chosen_one) {
    fill(grass);
    m.set_terrain(2, 2, hills);
    EXPECT_TRUE(place_resource(m, 2, 2, wheat).empty());
    EXPECT_EQ(0, m.get_resource(2, 2));
    EXPECT_TRUE(place_resource(m, 3, 3, 99).empty()); // not in the table
    EXPECT_EQ(1u, place_resource(m, 2, 2, gold).size());
    EXPECT_EQ(gold, m.get_resource(2, 2));
    // Erasing names the resource it is after. Asked for wheat on a tile with gold it changes
    // nothing and returns an empty list.
    EXPECT_TRUE(erase_resource(m, 2, 2, wheat).empty());
    EXPECT_EQ(gold, m.get_resource(2, 2));
    EXPECT_EQ(1u, erase_resource(m, 2, 2, gold).size());
    EXPECT_EQ(0, m.get_resource(2, 2));
}

TEST_F(map_tools, rivers_only_on_land_and_erased_anywhere) {
    fill(grass);
    m.set_terrain(1, 1, sea);
    EXPECT_TRUE(place_river(m, 1, 1).empty());
    EXPECT_FALSE(m.has_river(1, 1));
    EXPECT_EQ(1u, place_river(m, 2, 2).size());
    EXPECT_TRUE(place_river(m, 2, 2).empty()); // already there: nothing changed
    EXPECT_EQ(1u, erase_river(m, 2, 2).size());
    EXPECT_FALSE(m.has_river(2, 2));
}

TEST_F(map_tools, start_positions_move_toggle_and_erase_by_owner) {
    fill(grass);
    m.set_terrain(20, 20, mountains);
    // The tile is land, but a start position must also be a place where a city could be founded.
    EXPECT_TRUE(place_start_position(m, 20, 20, 0).empty()); // no city allowed there
    place_start_position(m, 10, 10, 0);
    EXPECT_EQ(0, m.start_position_owner(10, 10));
    // Placing again elsewhere moves it; the change names both tiles.
    const map_changes moved = place_start_position(m, 14, 10, 0);
    EXPECT_EQ(-1, m.start_position_owner(10, 10));
    EXPECT_EQ(0, m.start_position_owner(14, 10));
    // A move is two changes in a fixed order: the old tile (10, 10) is freed with after -1, then
    // (14, 10) gets owner 0. A civilization thus never holds two starts while the changes are
    // applied in order.
    ASSERT_EQ(2u, moved.size());
    EXPECT_EQ(10, moved[0].x);
    EXPECT_EQ(-1, moved[0].after);
    EXPECT_EQ(14, moved[1].x);
    EXPECT_EQ(0, moved[1].after);
    // A press on any start position frees it, whoever owns it.
    place_start_position(m, 14, 10, 1);
    // The press was made for civilization 1 but only removed 0's start; it takes the second press
    // below to place 1's own.
    EXPECT_EQ(-1, m.start_position_owner(14, 10));
    place_start_position(m, 14, 10, 1);
    EXPECT_EQ(1, m.start_position_owner(14, 10));
    // Erasing removes only the chosen civilization's.
    EXPECT_TRUE(erase_start_position(m, 14, 10, 0).empty());
    EXPECT_EQ(1, m.start_position_owner(14, 10));
    EXPECT_EQ(1u, erase_start_position(m, 14, 10, 1).size());
    EXPECT_EQ(-1, m.start_position_owner(14, 10));
}

// Each refused action says why; actions that act, or find nothing to do, say nothing.
TEST_F(map_tools, refused_actions_say_why_in_the_words_of_the_tables) {
    fill(grass);
    m.set_terrain(2, 2, hills);
    m.set_terrain(3, 3, ocean);
    m.set_terrain(4, 4, mountains);
    m.set_terrain(5, 5, sea);
    m.set_terrain(30, 30, sea);
    // Stands here so that (21, 20), which is plain grass, is refused for being next to a city.
    city town("Town", 20, 20, 0, 1);
    m.add_city(&town, 20, 20);
    using act = std::function<map_changes(std::string*)>;
    // Three outcomes are told apart: refused gives a text and no changes, done gives changes and
    // no text, and nothing to do gives neither, as with sea over sea. The cases share one map and
    // run in order. The protected brush around (30, 31) has to spare the sea at (30, 30), because
    // the case after it paints sea there again.
    struct case_ {
        const char* what;
        act action;
        const char* refusal; // "" when the action is not refused
        bool changes;
    } cases[] = {
        {"wheat on hills", [&](std::string* r) { return place_resource(m, 2, 2, wheat, r); },
         "Wheat cannot grow on Hills", false},
        {"wheat on grass", [&](std::string* r) { return place_resource(m, 6, 6, wheat, r); }, "",
         true},
        {"a resource not in the table",
         [&](std::string* r) { return place_resource(m, 6, 7, 99, r); }, "", false},
        {"start on ocean", [&](std::string* r) { return place_start_position(m, 3, 3, 0, r); },
         "Cities cannot be founded on Ocean", false},
        {"start on mountains", [&](std::string* r) { return place_start_position(m, 4, 4, 0, r); },
         "Cities cannot be founded on Mountains", false},
        {"start next to a city",
         [&](std::string* r) { return place_start_position(m, 21, 20, 0, r); },
         "Cities cannot be founded next to another city", false},
        {"start on grass", [&](std::string* r) { return place_start_position(m, 9, 9, 0, r); }, "",
         true},
        {"river on sea", [&](std::string* r) { return place_river(m, 5, 5, r); },
         "Rivers cannot run on Sea", false},
        {"river on grass", [&](std::string* r) { return place_river(m, 8, 8, r); }, "", true},
        {"land over water, protected",
         [&](std::string* r) { return paint_terrain(m, 5, 5, hills, 1, true, r); },
         "Coasts cannot be painted while Protect coasts is on", false},
        {"water over land, protected",
         [&](std::string* r) { return paint_terrain(m, 12, 12, sea, 3, true, r); },
         "Coasts cannot be painted while Protect coasts is on", false},
        {"a brush partly over water, protected",
         [&](std::string* r) { return paint_terrain(m, 30, 31, desert, 3, true, r); }, "", true},
        {"sea over sea, protected",
         [&](std::string* r) { return paint_terrain(m, 30, 30, sea, 1, true, r); }, "", false},
        {"land over water, unprotected",
         [&](std::string* r) { return paint_terrain(m, 3, 3, hills, 1, false, r); }, "", true},
    };
    for (const case_& c : cases) {
        std::string refusal;
        const map_changes changes = c.action(&refusal);
        EXPECT_EQ(c.refusal, refusal) << c.what;
        EXPECT_EQ(c.changes, !changes.empty()) << c.what;
        // Runs on the map the first call left, so its result is not compared; it shows that a null
        // pointer for the reason is accepted. The start placed at (9, 9) is freed again by this
        // second press.
        c.action(nullptr); // without a place for the reason the action is the same
    }
    // The map was given the address of a local object and outlives it, so the city has to be taken
    // out before the test returns.
    m.remove_city(&town);
}

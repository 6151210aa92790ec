// The editor's notice: what it says after refusals and failures, that it is
// drawn along the bottom of the map area (never over the sidebar), and that
// the next action that succeeds clears it.
#include "editor_fixture.hpp"
#include "gui/widget_window.hpp"
#include "persist/map_files.hpp"
#include "test_support.hpp"
#include "world/city.hpp"
#include "world/unit.hpp"

#include <SDL.h>

using namespace editor_test;

namespace {

const color backing(24, 24, 24);

class notices : public editor_fixture {
protected:
    tess_test::scratch_dir dir{true};

    notices() {
        for (int x = 0; x < 80; ++x)
            for (int y = 0; y < 60; ++y)
                m().set_terrain(x, y, grass);
    }
    bool visible() const { return ed->notice.visible(SDL_GetTicks()); }
    // Whether the notice's backing shows in the map area's bottom-right corner.
    bool strip_drawn() {
        ed->draw();
        return pixel(1023, 767) == backing;
    }
    void load(const std::string& stem) {
        key(SDLK_l, KMOD_LCTRL);
        widget_window* d = dynamic_cast<widget_window*>(front_dialog());
        ASSERT_NE(nullptr, d);
        for (const widget* wd : d->widgets)
            if (wd->get_name() == stem) {
                const int x = wd->area.x + 5, y = wd->area.y + 5;
                press(x, y);
                release(x, y);
                return;
            }
        FAIL() << "no file " << stem;
    }
};

} // namespace

TEST_F(notices, a_failed_load_names_the_file_and_the_reason_until_an_action_succeeds) {
    EXPECT_FALSE(strip_drawn());
    dir.write("saves/broken.map", "this is not a bzip2 archive");
    tess_test::captured_stream err;
    load("broken");
    const std::string console = err.release();
    EXPECT_EQ(nullptr, front_dialog());
    // The console keeps its message; the notice carries the same reason.
    const std::string head = "Could not load map ./saves/broken.map: ";
    ASSERT_EQ(0u, console.rfind(head, 0)) << console;
    const std::string reason = console.substr(head.size(), console.size() - head.size() - 2);
    EXPECT_EQ("Could not load broken.map: " + reason, ed->notice.text());
    EXPECT_TRUE(visible());
    EXPECT_TRUE(strip_drawn());
    EXPECT_EQ(color(0, 0, 0), pixel(20, 767)); // the sidebar's bottom stays free
    EXPECT_EQ(terrain_color(grass), pixel(600, 600));

    // A new map succeeds and clears it.
    key(SDLK_n, KMOD_LCTRL);
    key(SDLK_RETURN, KMOD_NONE, 13);
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ("", ed->notice.text());
    EXPECT_FALSE(strip_drawn());
}

TEST_F(notices, a_map_file_with_units_and_cities_loads_and_says_what_was_left_out) {
    map holder(50, 50, terrain_table(), resource_table());
    const unit_configuration* type = w.game.get_unit_configuration(warriors);
    unit* a = new unit(1, warriors, 3, 3, 0, type, 3);
    unit* b = new unit(2, warriors, 4, 3, 0, type, 3);
    unit* c = new unit(3, warriors, 5, 3, 1, type, 3);
    city* town = new city("Town", 7, 8, 0, 1);
    holder.add_unit(a);
    holder.add_unit(b);
    holder.add_unit(c);
    holder.add_city(town, 7, 8);
    ASSERT_TRUE(save_map("peopled", "test", holder));
    for (unit* u : {a, b, c}) {
        holder.remove_unit(u);
        delete u;
    }
    holder.remove_city(town);
    delete town;

    load("peopled");
    EXPECT_EQ(50, m().size_x());
    EXPECT_EQ("peopled", ed->map_name);
    EXPECT_EQ("peopled.map held 3 units and 1 city: the editor left them out, and saving will "
              "not keep them.",
              ed->notice.text());
    EXPECT_TRUE(strip_drawn());

    // A map without them loads silently and clears the notice.
    ASSERT_TRUE(save_map("empty", "test", map(45, 45, terrain_table(), resource_table())));
    load("empty");
    EXPECT_EQ("", ed->notice.text());
}

TEST_F(notices, protect_coasts_is_switched_off_by_a_new_map) {
    ed->toggle_protect_coasts();
    ASSERT_TRUE(ed->protect_coasts);
    key(SDLK_n, KMOD_LCTRL);
    key(SDLK_ESCAPE); // cancelled: nothing changes
    EXPECT_TRUE(ed->protect_coasts);
    key(SDLK_n, KMOD_LCTRL);
    key(SDLK_RETURN, KMOD_NONE, 13);
    EXPECT_FALSE(ed->protect_coasts);
}

TEST_F(notices, refused_tool_actions_show_why_and_the_next_success_clears_it) {
    m().set_terrain(6, 6, ocean);
    m().set_terrain(7, 7, hills);
    struct case_ {
        int tool;
        int value;
        bool protect;
        coord tile;
        const char* notice;
    } cases[] = {
        {tool_start_position, 0, false, coord(6, 6), "Cities cannot be founded on Ocean"},
        {tool_resource, wheat, false, coord(7, 7), "Wheat cannot grow on Hills"},
        {tool_terrain, sea, true, coord(9, 9),
         "Coasts cannot be painted while Protect coasts is on"},
        {tool_river, 0, false, coord(6, 6), "Rivers cannot run on Ocean"},
    };
    int free_x = 12; // a fresh grass tile for each success
    for (const case_& c : cases) {
        ed->tool = c.tool;
        ed->tool_value = c.value;
        ed->protect_coasts = c.protect;
        click_tile(c.tile.x, c.tile.y);
        EXPECT_EQ(c.notice, ed->notice.text());
        EXPECT_TRUE(visible()) << c.notice;
        EXPECT_TRUE(strip_drawn()) << c.notice;
        // A press that changes the map clears it.
        ed->protect_coasts = false;
        click_tile(free_x, 12);
        free_x += 3;
        EXPECT_EQ("", ed->notice.text()) << c.notice;
        EXPECT_FALSE(strip_drawn()) << c.notice;
    }
}

TEST_F(notices, a_drag_keeps_its_refusal_in_view_while_it_paints_on) {
    for (int x = 0; x < 10; ++x)
        m().set_terrain(x, 5, sea);
    ed->tool = tool_terrain;
    ed->tool_value = hills;
    ed->protect_coasts = true;
    press(tile_px(8), tile_py(5)); // on the water: refused
    EXPECT_EQ("Coasts cannot be painted while Protect coasts is on", ed->notice.text());
    move_to(tile_px(12), tile_py(5)); // on land: painted
    release(tile_px(12), tile_py(5));
    EXPECT_EQ(hills, m().get_terrain(12, 5));
    EXPECT_EQ("Coasts cannot be painted while Protect coasts is on", ed->notice.text());
    // The next press that paints clears it; one that has nothing to do does not.
    click_tile(12, 5);
    EXPECT_EQ("Coasts cannot be painted while Protect coasts is on", ed->notice.text());
    click_tile(14, 5);
    EXPECT_EQ("", ed->notice.text());
}

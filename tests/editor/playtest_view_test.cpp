// The play-test in the editor through the window stack: Ctrl+P shows the progress window,
// then the panel (chart, table, imbalance) over the map tinted by the last game's territory,
// at every zoom level, until P; Escape cancels; the map and its history stay as they were.
// And the generate dialog's whole map made behind the progress window.
#include "editor/playtest_panel.hpp"
#include "editor_fixture.hpp"
#include "gui/progress_window.hpp"
#include "gui/textbox.hpp"

#include <SDL.h>
#include <cstdlib>

using namespace editor_test;

namespace {

const int settlers = 2; // a unit type added to the small world's two

color blend(const color& over, const color& under, int alpha) {
    return color((over.r * alpha + under.r * (255 - alpha)) / 255,
                 (over.g * alpha + under.g * (255 - alpha)) / 255,
                 (over.b * alpha + under.b * (255 - alpha)) / 255);
}

bool near(const color& a, const color& b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

class playtesting : public editor_fixture {
protected:
    // Grassland with yields, a settler type and both starts, so that the games found cities.
    playtesting() {
        auto& settler = test_ruleset::add_unit(w.game.unit_confs, settlers, "Settlers", 1, 0, 30);
        settler.settler = true;
        settler.population_cost = 1;
        m().resconf.food[grass] = 2;
        m().resconf.prod[grass] = 1;
        m().resconf.comm[grass] = 1;
        for (int x = 4; x < 40; ++x)
            for (int y = 4; y < 30; ++y)
                m().set_terrain(x, y, grass);
        m().set_civ_start_position(coord(10, 10), 0);
        m().set_civ_start_position(coord(30, 22), 1);
        ed->playtest_settings.games = 2;
        ed->playtest_settings.rounds = 30;
        ed->progress_delay_ms = 0;
    }
    progress_window* progress() const { return dynamic_cast<progress_window*>(front_dialog()); }
    playtest_panel* panel() const { return dynamic_cast<playtest_panel*>(front_dialog()); }
    // Ticks as the main loop does until the work has ended (at most a minute).
    void finish_work() {
        for (int i = 0; i < 12000 && ed->working(); ++i) {
            ed->tick(SDL_GetTicks());
            SDL_Delay(5);
        }
        ASSERT_FALSE(ed->working());
    }
    void play() {
        key(SDLK_p, KMOD_LCTRL);
        ASSERT_NE(nullptr, progress());
        finish_work();
        ASSERT_NE(nullptr, panel());
    }
    // A tile of civilization 0's territory that holds no city.
    coord owned_tile() {
        const playtest_territory& t = ed->playtest_result->territory;
        for (int y = 0; y < m().size_y(); ++y)
            for (int x = 0; x < m().size_x(); ++x) {
                const int* o = t.owners.get(x, y);
                bool city = false;
                for (const playtest_city_mark& c : t.cities)
                    city = city || (c.tile.x == x && c.tile.y == y);
                if (o && *o == 0 && !city)
                    return coord(x, y);
            }
        return coord(-1, -1);
    }
    color centre_of(const coord& c) {
        ed->draw();
        return pixel(ed->tile_screen_x(c.x) + ed->zoom / 2, ed->tile_screen_y(c.y) + ed->zoom / 2);
    }
};

} // namespace

TEST_F(playtesting, ctrl_p_shows_the_progress_then_the_panel_and_leaves_the_map_alone) {
    const map before = m();
    key(SDLK_p, KMOD_LCTRL);
    progress_window* bar = progress();
    ASSERT_NE(nullptr, bar);
    EXPECT_NE(std::string::npos, bar->status().find("Escape cancels")) << bar->status();
    EXPECT_EQ(0, ed->draw_stack());
    // Input does not reach the map while the work runs.
    click_tile(20, 20);
    EXPECT_EQ(grass, m().get_terrain(20, 20));
    finish_work();
    playtest_panel* p = panel();
    ASSERT_NE(nullptr, p);
    const auto rows = p->rows();
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("Redland", rows[0][0]);
    EXPECT_EQ("Blueland", rows[1][0]);
    for (const auto& row : rows) {
        EXPECT_EQ(playtest_panel::header().size(), row.size());
        EXPECT_TRUE(row[1] == "1" || row[1] == "2") << row[1];
    }
    EXPECT_EQ(0u, p->imbalance_line().rfind("Imbalance: ", 0)) << p->imbalance_line();
    // The chart is the map tool's: a line in each civilization's colour.
    ed->draw_chain();
    const rect c = p->chart_area();
    ASSERT_GT(c.w, 100);
    bool red = false, blue = false;
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) {
            red = red || pixel(x, y) == red_civ;
            blue = blue || pixel(x, y) == blue_civ;
        }
    EXPECT_TRUE(red && blue);
    EXPECT_TRUE(ed->territory_shown);
    EXPECT_TRUE(same_edited_layers(before, m()));
    EXPECT_FALSE(ed->history.can_undo());
    EXPECT_FALSE(ed->document.modified());
    EXPECT_EQ("Tessaria Map Editor", ed->caption());
}

TEST_F(playtesting, escape_cancels_the_run_and_shows_no_panel) {
    ed->playtest_settings.games = 4;
    ed->playtest_settings.rounds = 1000;
    key(SDLK_p, KMOD_LCTRL);
    ASSERT_NE(nullptr, progress());
    key(SDLK_ESCAPE);
    ASSERT_NE(nullptr, progress()); // it stays until the games have stopped
    EXPECT_NE(std::string::npos, progress()->status().find("cancelling")) << progress()->status();
    finish_work();
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ("Play-test cancelled.", ed->notice.text());
    EXPECT_EQ(nullptr, ed->playtest_result);
    EXPECT_FALSE(ed->territory_shown);
    EXPECT_FALSE(ed->quit_requested); // the Escape cancelled and did not ask to quit
}

TEST_F(playtesting, the_territory_tints_the_map_at_every_zoom_level_until_p) {
    play();
    key(SDLK_ESCAPE); // the panel goes, the overlay stays
    ASSERT_EQ(nullptr, front_dialog());
    ASSERT_TRUE(ed->territory_shown);
    const coord owned = owned_tile();
    ASSERT_GE(owned.x, 0);
    const playtest_city_mark& city = ed->playtest_result->territory.cities.at(0);
    const color tinted = blend(red_civ, terrain_color(grass), territory_overlay::tint_alpha);
    for (int z : main_window::zoom_levels) {
        ed->set_zoom(z, 600, 300);
        ed->centre_view_on(owned.x, owned.y);
        EXPECT_TRUE(near(tinted, centre_of(owned))) << "zoom " << z;
        EXPECT_EQ(city.civ == 0 ? red_civ : blue_civ, centre_of(city.tile)) << "zoom " << z;
    }
    ed->set_zoom(32, 600, 300);
    ed->centre_view_on(owned.x, owned.y);
    key(SDLK_p);
    EXPECT_FALSE(ed->territory_shown);
    EXPECT_EQ(terrain_color(grass), centre_of(owned));
    key(SDLK_p); // back while the result is kept
    EXPECT_TRUE(near(tinted, centre_of(owned)));
    EXPECT_FALSE(ed->history.can_undo());
}

TEST_F(playtesting, p_in_the_panel_closes_it_and_another_map_drops_the_result) {
    play();
    key(SDLK_p);
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_FALSE(ed->territory_shown);
    ASSERT_NE(nullptr, ed->playtest_result);
    key(SDLK_p);
    EXPECT_TRUE(ed->territory_shown);
    ed->document.new_map(60, 50, true);
    EXPECT_EQ(nullptr, ed->playtest_result);
    EXPECT_FALSE(ed->territory_shown);
    key(SDLK_p); // nothing to show: P does nothing
    EXPECT_FALSE(ed->territory_shown);
}

TEST_F(playtesting, closing_the_window_during_the_run_cancels_it_and_then_quits) {
    ed->playtest_settings.games = 4;
    ed->playtest_settings.rounds = 1000;
    key(SDLK_p, KMOD_LCTRL);
    ASSERT_NE(nullptr, progress());
    ed->request_close();
    EXPECT_FALSE(ed->quit_requested);
    finish_work();
    EXPECT_TRUE(ed->quit_requested); // nothing unsaved: it quits without asking
    EXPECT_EQ(nullptr, ed->playtest_result);
}

// The generator cannot stop halfway: its progress offers no cancel, and the map it made
// arrives as one undo step when it ends.
TEST_F(playtesting, a_generated_map_arrives_behind_the_progress_window_as_one_step) {
    key(SDLK_g, KMOD_LCTRL);
    widget_window* d = dialog();
    ASSERT_NE(nullptr, d);
    for (const char* name : {"X dimension", "Y dimension"}) {
        for (widget* wd : d->widgets)
            if (wd->get_name() == name && dynamic_cast<textbox*>(wd))
                d->focus = wd;
        backspace(4);
        type_text("256");
    }
    key(SDLK_RETURN, KMOD_NONE, 13);
    ASSERT_NE(nullptr, progress());
    EXPECT_EQ(std::string::npos, progress()->status().find("Escape")) << progress()->status();
    key(SDLK_ESCAPE);
    EXPECT_EQ(80, m().size_x());
    finish_work();
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(256, m().size_x());
    EXPECT_EQ(256, m().size_y());
    EXPECT_TRUE(ed->history.can_undo());
    EXPECT_TRUE(ed->undo());
    EXPECT_EQ(80, m().size_x());
}

// Large maps: zoom levels about the pointer, tools at every level, the mouse
// wheel, faster arrows, Page Up and Down, Home and End, and the minimap that
// moves the view; none of them reach past a dialog or off the map.
#include "editor/scroll_speed.hpp"
#include "editor_fixture.hpp"
#include "gui/widget_window.hpp"

#include <vector>

using namespace editor_test;

namespace {

// A turn of the wheel at (x, y) with the given modifiers held.
void wheel(window& w, int x, int y, bool up, SDLMod mod = KMOD_NONE) {
    const Uint8 button = up ? SDL_BUTTON_WHEELUP : SDL_BUTTON_WHEELDOWN;
    SDL_SetModState(mod);
    w.dispatch_input(mouse_event(SDL_MOUSEBUTTONDOWN, x, y, button));
    w.dispatch_input(mouse_event(SDL_MOUSEBUTTONUP, x, y, button));
    SDL_SetModState(KMOD_NONE);
}

// A world of w by h tiles, all grassland, with an editor on it.
struct large_map {
    test_world world;
    editor_window ed;
    large_map(int w, int h, bool wrap_x)
        : world(w, h), ed(screen(), &world.data, &world.resources, "test") {
        world.world.set_x_wrap(wrap_x);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                world.world.set_terrain(x, y, grass);
    }
    map& m() { return world.world; }
    void tile_under(int px, int py, int& x, int& y) const { ed.tile_at(px, py, x, y); }
    void click(int px, int py, Uint8 which = SDL_BUTTON_LEFT) {
        ed.dispatch_input(mouse_event(SDL_MOUSEBUTTONDOWN, px, py, which));
        ed.dispatch_input(mouse_event(SDL_MOUSEBUTTONUP, px, py, which));
    }
};

} // namespace

TEST(zoom, ctrl_and_the_wheel_zoom_about_the_tile_under_the_pointer) {
    large_map l(300, 300, false);
    l.ed.view_x = 100;
    l.ed.view_y = 120;
    const int px = 128 + 405, py = 307;
    int x0, y0;
    l.tile_under(px, py, x0, y0);
    ASSERT_EQ(112, x0);
    // Turns of the wheel, each expected to give the next size.
    auto turns = [&](bool up, SDLMod ctrl, std::vector<int> sizes) {
        for (int size : sizes) {
            wheel(l.ed, px, py, up, ctrl);
            EXPECT_EQ(size, l.ed.zoom);
            int x, y;
            l.tile_under(px, py, x, y);
            EXPECT_EQ(x0, x) << size;
            EXPECT_EQ(y0, y) << size;
        }
    };
    turns(false, KMOD_LCTRL, {16, 8, 4, 4}); // out, down to the last level
    EXPECT_EQ(224, l.ed.visible_cols());
    EXPECT_EQ(192, l.ed.view_rows);
    turns(true, KMOD_RCTRL, {8, 16, 32, 32});
}

TEST(zoom, plus_minus_and_zero_keep_the_middle_and_the_view_inside_the_map) {
    large_map l(300, 300, false);
    l.ed.view_x = 100;
    l.ed.view_y = 100;
    const int mid_x = 128 + 448, mid_y = 384;
    int x0, y0;
    l.tile_under(mid_x, mid_y, x0, y0);
    l.ed.dispatch_input(key_event(SDLK_MINUS));
    l.ed.dispatch_input(key_event(SDLK_KP_MINUS));
    EXPECT_EQ(8, l.ed.zoom);
    int x, y;
    l.tile_under(mid_x, mid_y, x, y);
    EXPECT_EQ(x0, x);
    EXPECT_EQ(y0, y);
    l.ed.dispatch_input(key_event(SDLK_EQUALS, KMOD_LSHIFT, '+')); // + on most keyboards
    EXPECT_EQ(16, l.ed.zoom);
    l.ed.dispatch_input(key_event(SDLK_KP_PLUS));
    EXPECT_EQ(32, l.ed.zoom);
    l.ed.dispatch_input(key_event(SDLK_PLUS));
    EXPECT_EQ(32, l.ed.zoom) << "no level above 32";
    for (int i = 0; i < 3; ++i)
        l.ed.dispatch_input(key_event(SDLK_MINUS));
    EXPECT_EQ(4, l.ed.zoom);
    l.ed.dispatch_input(key_event(SDLK_0));
    EXPECT_EQ(32, l.ed.zoom);

    // A map smaller than the view at 4 pixels: the view stays at its corner.
    large_map small(40, 40, false);
    small.ed.view_x = 12;
    small.ed.view_y = 16;
    wheel(small.ed, 1000, 700, false, KMOD_LCTRL); // over the black beyond the map
    wheel(small.ed, 1000, 700, false, KMOD_LCTRL);
    wheel(small.ed, 1000, 700, false, KMOD_LCTRL);
    EXPECT_EQ(4, small.ed.zoom);
    EXPECT_EQ(0, small.ed.view_x);
    EXPECT_EQ(0, small.ed.view_y);
    small.ed.draw();
    EXPECT_EQ(color(0, 0, 0), pixel(1000, 700));
    EXPECT_EQ(terrain_color(grass), pixel(128 + 39 * 4 + 1, 39 * 4 + 1));
}

TEST(zoom, the_tools_hit_the_tile_under_the_pointer_at_every_level) {
    for (int size : main_window::zoom_levels) {
        large_map l(400, 400, false);
        l.ed.set_zoom(size, 0, 0);
        l.ed.view_x = 30;
        l.ed.view_y = 40;
        const int px = 128 + 301, py = 203;
        const int tx = 30 + 301 / size, ty = 40 + 203 / size;
        l.ed.select_terrain(hills);
        l.click(px, py);
        EXPECT_EQ(hills, l.m().get_terrain(tx, ty)) << size;
        EXPECT_EQ(grass, l.m().get_terrain(tx + 1, ty)) << size;
        EXPECT_EQ(grass, l.m().get_terrain(tx, ty - 1)) << size;

        // The 3x3 brush around the pointer, and a drag over three tiles.
        l.ed.set_brush_size(3);
        l.ed.select_terrain(desert);
        l.click(px + 10 * size, py);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                EXPECT_EQ(desert, l.m().get_terrain(tx + 10 + dx, ty + dy)) << size;
        EXPECT_EQ(grass, l.m().get_terrain(tx + 12, ty)) << size;
        l.ed.set_brush_size(1);
        l.ed.select_river();
        const int row_y = py + 5 * size;
        l.ed.dispatch_input(mouse_event(SDL_MOUSEBUTTONDOWN, px, row_y, SDL_BUTTON_LEFT));
        for (int k = 1; k <= 2; ++k)
            l.ed.dispatch_input(motion_event(px + k * size, row_y, SDL_BUTTON(SDL_BUTTON_LEFT)));
        l.ed.dispatch_input(mouse_event(SDL_MOUSEBUTTONUP, px + 2 * size, row_y, SDL_BUTTON_LEFT));
        for (int k = 0; k <= 2; ++k)
            EXPECT_TRUE(l.m().has_river(tx + k, ty + 5)) << size;
        EXPECT_FALSE(l.m().has_river(tx + 3, ty + 5)) << size;

        // A start position, and erasing it with the right button.
        l.ed.choose_start_civ(1);
        l.click(px, py + 8 * size);
        EXPECT_EQ(1, l.m().start_position_owner(tx, ty + 8)) << size;
        l.click(px, py + 8 * size, SDL_BUTTON_RIGHT);
        EXPECT_EQ(-1, l.m().start_position_owner(tx, ty + 8)) << size;
    }
}

TEST(zoom, the_wheel_scrolls_down_and_with_shift_across_but_clicks_nothing) {
    large_map l(300, 300, false);
    l.ed.view_x = 50;
    l.ed.view_y = 50;
    wheel(l.ed, 600, 300, false);
    EXPECT_EQ(53, l.ed.view_y); // an eighth of the 24 rows
    wheel(l.ed, 600, 300, true);
    wheel(l.ed, 600, 300, true);
    EXPECT_EQ(47, l.ed.view_y);
    EXPECT_EQ(50, l.ed.view_x);
    wheel(l.ed, 600, 300, false, KMOD_LSHIFT);
    EXPECT_EQ(53, l.ed.view_x); // an eighth of the 28 columns
    wheel(l.ed, 600, 300, true, KMOD_RSHIFT);
    EXPECT_EQ(50, l.ed.view_x);
    EXPECT_EQ(grass, l.m().get_terrain(50 + 472 / 32, 47 + 300 / 32)) << "the wheel paints nothing";
    // Over the palette the wheel neither scrolls nor picks a button.
    wheel(l.ed, 42 + 2, 112 + 2, false);
    EXPECT_EQ(47, l.ed.view_y);
    EXPECT_EQ(grass, l.ed.tool_value);
    // The wheel during a drag scrolls and leaves the drag going.
    l.ed.select_terrain(hills);
    l.ed.dispatch_input(mouse_event(SDL_MOUSEBUTTONDOWN, 128 + 16, 16, SDL_BUTTON_LEFT));
    EXPECT_EQ(hills, l.m().get_terrain(50, 47));
    wheel(l.ed, 128 + 16, 16, false);
    l.ed.dispatch_input(motion_event(128 + 48, 16, SDL_BUTTON(SDL_BUTTON_LEFT)));
    EXPECT_EQ(hills, l.m().get_terrain(51, 50));
    l.ed.dispatch_input(mouse_event(SDL_MOUSEBUTTONUP, 128 + 48, 16, SDL_BUTTON_LEFT));
    l.ed.view_y = 47;
    // At the map's bottom edge the wheel stops there.
    for (int i = 0; i < 200; ++i)
        wheel(l.ed, 600, 300, false);
    EXPECT_EQ(300 - 24, l.ed.view_y);
}

TEST(zoom, page_keys_move_a_screen_and_home_and_end_reach_the_edges) {
    large_map l(1024, 1024, false);
    l.ed.view_x = 200;
    l.ed.view_y = 200;
    l.ed.dispatch_input(key_event(SDLK_PAGEDOWN));
    EXPECT_EQ(223, l.ed.view_y);
    l.ed.dispatch_input(key_event(SDLK_PAGEUP));
    EXPECT_EQ(200, l.ed.view_y);
    l.ed.dispatch_input(key_event(SDLK_PAGEDOWN, KMOD_LSHIFT));
    EXPECT_EQ(227, l.ed.view_x);
    l.ed.dispatch_input(key_event(SDLK_END));
    EXPECT_EQ(1024 - 28, l.ed.view_x);
    l.ed.dispatch_input(key_event(SDLK_END, KMOD_LCTRL));
    EXPECT_EQ(1024 - 24, l.ed.view_y);
    l.ed.dispatch_input(key_event(SDLK_HOME));
    l.ed.dispatch_input(key_event(SDLK_HOME, KMOD_RCTRL));
    EXPECT_EQ(0, l.ed.view_x);
    EXPECT_EQ(0, l.ed.view_y);
    // A tap of an arrow moves by one tile at 32 pixels, by 32 pixels' worth
    // of tiles when they are smaller.
    l.ed.dispatch_input(key_event(SDLK_RIGHT));
    EXPECT_EQ(1, l.ed.view_x);
    l.ed.set_zoom(8, 0, 0);
    l.ed.dispatch_input(key_event(SDLK_RIGHT));
    EXPECT_EQ(5, l.ed.view_x);
    l.ed.dispatch_input(key_event(SDLK_DOWN));
    EXPECT_EQ(4, l.ed.view_y);
}

TEST(scroll_speed, a_held_arrow_speeds_up_and_a_new_press_starts_slow) {
    scroll_speed s;
    EXPECT_EQ(1, s.steps(SDLK_RIGHT, true, 1000));
    int steps = 0;
    Uint32 t = 1500; // the first repeat, then one every 30 ms
    for (int i = 0; i < 60; ++i, t += 30)
        steps = s.steps(SDLK_RIGHT, true, t);
    EXPECT_EQ(scroll_speed::max_steps, steps);
    EXPECT_EQ(1, s.steps(SDLK_LEFT, true, t)) << "another key";
    EXPECT_EQ(1, s.steps(SDLK_LEFT, true, t + 400)) << "a pause";
    EXPECT_EQ(1, s.steps(SDLK_LEFT, false, t + 430)) << "released";
    // Held across a 1024-wide map at 32 pixels: a few seconds at most.
    scroll_speed crossing;
    int moved = crossing.steps(SDLK_RIGHT, true, 0);
    Uint32 now = 500;
    while (moved < 1024 - 28)
        moved += crossing.steps(SDLK_RIGHT, true, now += 30);
    EXPECT_LT(now, 4000u);
}

TEST(zoom, the_minimap_centres_the_view_where_it_is_pressed_and_dragged) {
    large_map l(1024, 1024, false);
    // The square map's minimap: 64 by 64 pixels from column 32. Its pixel
    // (32, 32) stands for tiles 512 .. 527 both ways.
    l.ed.dispatch_input(mouse_event(SDL_MOUSEBUTTONDOWN, 32 + 32, 32, SDL_BUTTON_LEFT));
    EXPECT_EQ(520 - 14, l.ed.view_x);
    EXPECT_EQ(520 - 12, l.ed.view_y);
    EXPECT_EQ(-1, l.ed.mouse_down_x) << "no tool on the map";
    l.ed.dispatch_input(motion_event(32 + 48, 16, SDL_BUTTON(SDL_BUTTON_LEFT)));
    EXPECT_EQ(776 - 14, l.ed.view_x);
    EXPECT_EQ(264 - 12, l.ed.view_y);
    l.ed.dispatch_input(motion_event(600, 500, SDL_BUTTON(SDL_BUTTON_LEFT))); // past the minimap
    EXPECT_EQ(1024 - 28, l.ed.view_x);
    EXPECT_EQ(1024 - 24, l.ed.view_y);
    l.ed.dispatch_input(mouse_event(SDL_MOUSEBUTTONUP, 600, 500, SDL_BUTTON_LEFT));
    l.ed.dispatch_input(motion_event(10, 10, 0));
    EXPECT_EQ(1024 - 28, l.ed.view_x) << "released";
    for (int y = 0; y < 1024; ++y)
        EXPECT_EQ(grass, l.m().get_terrain(600, y)) << "nothing painted";

    // Around the seam of a wrapping map the view follows the pointer.
    large_map round(1024, 1024, true);
    round.ed.set_zoom(4, 0, 0);
    round.ed.dispatch_input(mouse_event(SDL_MOUSEBUTTONDOWN, 32 + 63, 5, SDL_BUTTON_LEFT));
    EXPECT_EQ(1016 - 112, round.ed.view_x);
    round.ed.dispatch_input(motion_event(0, 5, SDL_BUTTON(SDL_BUTTON_LEFT))); // left of it
    EXPECT_EQ(1024 + 8 - 112, round.ed.view_x);
    EXPECT_EQ(0, round.ed.view_y);
}

TEST(zoom, wheel_keys_and_minimap_go_to_an_open_dialog_and_harm_nothing) {
    large_map l(300, 300, false);
    l.ed.view_x = 40;
    l.ed.dispatch_input(key_event(SDLK_q));
    ASSERT_EQ(1u, l.ed.subwindow_count());
    const widget_window* quit = dynamic_cast<widget_window*>(l.ed.subwindows.front());
    ASSERT_NE(nullptr, quit);
    const int yes_x = quit->area.x + 150, yes_y = quit->area.y + 28;
    wheel(l.ed, yes_x, yes_y, false, KMOD_LCTRL);
    wheel(l.ed, yes_x, yes_y, true);
    l.ed.dispatch_input(key_event(SDLK_MINUS));
    l.ed.dispatch_input(mouse_event(SDL_MOUSEBUTTONDOWN, 64, 32, SDL_BUTTON_LEFT));
    l.ed.dispatch_input(mouse_event(SDL_MOUSEBUTTONUP, 64, 32, SDL_BUTTON_LEFT));
    EXPECT_FALSE(l.ed.quit_requested) << "the wheel over Yes does not confirm";
    EXPECT_EQ(1u, l.ed.subwindow_count());
    EXPECT_EQ(32, l.ed.zoom);
    EXPECT_EQ(40, l.ed.view_x);
    EXPECT_EQ(0, l.ed.view_y);
}

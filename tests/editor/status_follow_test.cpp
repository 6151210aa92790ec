// The status lines follow the tile under a still pointer through every kind
// of view change: zoom keys and the wheel, held arrows, Page Up and Down,
// Home and End, and a problem chosen in the check dialog or by N.
#include "editor/check_dialog.hpp"
#include "editor/status_line.hpp"
#include "editor_fixture.hpp"

#include <functional>

using namespace editor_test;

namespace {

// A named action that has to move the view or change the zoom; the name appears in the trace when
// a check fails.
struct view_change {
    const char* what;
    std::function<void(editor_window&)> make;
};

SDL_Event key_press(int sym, SDLMod mod = KMOD_NONE) {
    return key_event(sym, mod, 0);
}

} // namespace

TEST(status_follow, the_tile_under_a_still_pointer_after_each_view_change) {
    test_world w(300, 300);
    w.world.set_x_wrap(false);
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 300; ++y)
            w.world.set_terrain(x, y, (x + y) % 2 ? grass : hills);
    // A river on ocean is what the check reports, and its tile is where N and the check dialog
    // take the view.
    w.world.set_terrain(250, 200, ocean);
    w.world.set_river(250, 200, true); // a problem with a tile
    editor_window ed(screen(), &w.data, &w.resources, "test");
    const auto send = [&ed](const SDL_Event& e) { ed.dispatch_input(e); };
    // Run in order on one editor, each from the view the last one left. The second minus gives the
    // 0 key a zoom to reset, and the second Home leaves the problem's tile so that the dialog has
    // somewhere to jump.
    const view_change changes[] = {
        {"-", [&](editor_window&) { send(key_press(SDLK_MINUS)); }},
        {"+", [&](editor_window&) { send(key_press(SDLK_PLUS)); }},
        {"- again", [&](editor_window&) { send(key_press(SDLK_MINUS)); }},
        {"0", [&](editor_window&) { send(key_press(SDLK_0)); }},
        {"arrows held",
         [&](editor_window&) {
             for (int i = 0; i < 5; ++i)
                 send(key_press(SDLK_RIGHT));
         }},
        {"Page Down", [&](editor_window&) { send(key_press(SDLK_PAGEDOWN)); }},
        {"Shift+Page Down", [&](editor_window&) { send(key_press(SDLK_PAGEDOWN, KMOD_LSHIFT)); }},
        {"End", [&](editor_window&) { send(key_press(SDLK_END)); }},
        {"Home", [&](editor_window&) { send(key_press(SDLK_HOME)); }},
        {"Ctrl+End", [&](editor_window&) { send(key_press(SDLK_END, KMOD_LCTRL)); }},
        {"wheel",
         [&](editor_window& e) {
             send(mouse_event(SDL_MOUSEBUTTONDOWN, e.pointer_px, e.pointer_py, SDL_BUTTON_WHEELUP));
         }},
        {"N", [&](editor_window&) { send(key_event(SDLK_n, KMOD_NONE, 'n')); }},
        {"Home again", [&](editor_window&) { send(key_press(SDLK_HOME)); }},
        {"problem in the check dialog",
         [&](editor_window& e) {
             send(key_press(SDLK_k, KMOD_LCTRL));
             // Return chooses the listed problem and the dialog stays open, so Escape has to close
             // it before the next case.
             send(key_event(SDLK_RETURN, KMOD_NONE, 13));
             ASSERT_FALSE(e.subwindows.empty());
             send(key_press(SDLK_ESCAPE));
         }},
    };
    // 128 is the sidebar's width. At 32 pixels a tile the point is 13 pixels inside column 10 and
    // row 9 of the view, off any tile border.
    const int px = 128 + 333, py = 301;
    for (const view_change& c : changes) {
        SCOPED_TRACE(c.what);
        // The only motion event in a round: whatever pointer_x and pointer_y hold after the change
        // must come from the view change itself.
        send(motion_event(px, py, 0));
        const int before_x = ed.pointer_x, before_y = ed.pointer_y, zoom = ed.zoom;
        const coord view(ed.view_x, ed.view_y);
        c.make(ed);
        // Without this, an action that did nothing would pass the comparison below.
        ASSERT_TRUE(coord(ed.view_x, ed.view_y) != view || ed.zoom != zoom) << "the view moved";
        int x = -1, y = -1;
        ed.tile_at(px, py, x, y);
        EXPECT_EQ(coord(x, y), coord(ed.pointer_x, ed.pointer_y));
        // The view must have moved far enough to bring another tile under the pointer.
        EXPECT_NE(coord(before_x, before_y), coord(x, y));
        EXPECT_EQ("Tile " + std::to_string(x) + ", " + std::to_string(y),
                  status_lines(w.world, w.game, ed.pointer_x, ed.pointer_y, ed.zoom)[0]);
    }
    // Over the sidebar there is no tile, whatever the view does.
    send(motion_event(40, 300, 0));
    send(key_press(SDLK_PAGEUP));
    // x = 40 is left of the map area, and scrolling must not turn it into a tile.
    EXPECT_EQ(-1, ed.pointer_x);
}

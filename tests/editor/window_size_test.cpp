// The editor on a larger screen (1600 x 1000, the dummy driver's video mode
// set again as a resized window sets it): the map area fills it beside the
// sidebar at every zoom level, the tools hit the tile under the pointer up to
// the right and bottom edges, and dialogs are centred, those already open
// moved along with the screen.
#include "editor/map_list_dialog.hpp"
#include "editor_fixture.hpp"
#include "gui/input_text_window.hpp"
#include "gui/widget_window.hpp"
#include "persist/map_files.hpp"
#include "test_support.hpp"

#include <algorithm>
#include <functional>

using namespace editor_test;

namespace {

const int big_w = 1600, big_h = 1000;

// An ocean world of 400 x 300 tiles, wide enough to fill 1600 pixels at 4
// pixels a tile, with an editor laid out on the larger screen.
class window_size_test : public ::testing::Test {
protected:
    test_world world{400, 300};
    editor_window ed{screen(), &world.data, &world.resources, "test"};

    window_size_test() { resize_to(big_w, big_h); }
    ~window_size_test() override { resize_to(1024, 768); }

    void resize_to(int w, int h) {
        const int old_w = screen()->w, old_h = screen()->h;
        SDL_Surface* s = SDL_SetVideoMode(w, h, 32, SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_RESIZABLE);
        ASSERT_EQ(s, screen()) << "the other tests keep the screen they were given";
        ed.screen_resized(s, old_w, old_h);
    }
    void click(int px, int py) {
        ed.dispatch_input(mouse_event(SDL_MOUSEBUTTONDOWN, px, py, SDL_BUTTON_LEFT));
        ed.dispatch_input(mouse_event(SDL_MOUSEBUTTONUP, px, py, SDL_BUTTON_LEFT));
    }
    // The dialog in front.
    window* front() { return ed.subwindows.empty() ? nullptr : &ed.front(); }
    rect front_area() {
        if (auto* d = dynamic_cast<widget_window*>(front()))
            return d->area;
        if (auto* p = dynamic_cast<input_text_window*>(front()))
            return p->area;
        return rect();
    }
    void close_front() {
        ed.dispatch_input(key_event(SDLK_ESCAPE));
        ASSERT_TRUE(ed.subwindows.empty());
    }
};

} // namespace

TEST_F(window_size_test, the_map_fills_the_area_and_the_tools_reach_its_edges_at_every_zoom) {
    const int left = 4 * 32;
    for (int size : main_window::zoom_levels) {
        SCOPED_TRACE(size);
        ed.set_zoom(size, left, 0);
        ed.view_x = 7;
        ed.view_y = 5;
        EXPECT_EQ(ed.view().width, big_w - left);
        EXPECT_GE(ed.view_rows * size, big_h);
        ed.draw();
        for (const auto& corner :
             {std::make_pair(left, 0), std::make_pair(big_w - 1, 0),
              std::make_pair(left, big_h - 1), std::make_pair(big_w - 1, big_h - 1)})
            EXPECT_EQ(terrain_color(ocean), pixel(corner.first, corner.second))
                << corner.first << ", " << corner.second;
        // The right edge, the bottom edge and the corner between them.
        for (const auto& at : {std::make_pair(big_w - 1, 500), std::make_pair(800, big_h - 1),
                               std::make_pair(big_w - 1, big_h - 1)}) {
            const int tx = 7 + (at.first - left) / size, ty = 5 + at.second / size;
            click(at.first, at.second);
            EXPECT_EQ(grass, world.world.get_terrain(tx, ty)) << at.first << ", " << at.second;
            ed.draw();
            EXPECT_EQ(terrain_color(grass), pixel(at.first, at.second));
        }
    }
}

TEST_F(window_size_test, the_view_stays_inside_the_map_as_the_screen_grows) {
    world.world.resize(60, 40);
    world.world.set_x_wrap(false);
    resize_to(1024, 768);
    ed.view_x = 60 - 28; // the last columns at 1024 pixels
    ed.view_y = 40 - 24;
    resize_to(big_w, big_h);
    EXPECT_EQ(ed.view_x, 60 - (big_w - 128 + 31) / 32);
    EXPECT_EQ(ed.view_y, 40 - (big_h + 31) / 32);
}

TEST_F(window_size_test, dialogs_open_centred_and_open_ones_move_with_the_screen) {
    struct case_ {
        const char* what;
        int sym;
        SDLMod mod;
        // Where it opens at 1024 x 768 and at 1600 x 1000.
        rect small, big;
    };
    const case_ cases[] = {
        {"quit", SDLK_q, KMOD_NONE, rect(412, 100, 200, 40), rect(700, 100, 200, 40)},
        {"new map", SDLK_n, KMOD_LCTRL, rect(412, 334, 200, 100), rect(700, 450, 200, 100)},
        {"save", SDLK_s, KMOD_LCTRL, rect(412, 344, 200, 80), rect(700, 460, 200, 80)},
    };
    for (const case_& c : cases) {
        ed.dispatch_input(key_event(c.sym, c.mod));
        const rect opened = front_area();
        EXPECT_EQ(opened.x, c.big.x) << c.what;
        EXPECT_EQ(opened.y, c.big.y) << c.what;
        close_front();

        resize_to(1024, 768);
        ed.dispatch_input(key_event(c.sym, c.mod));
        EXPECT_EQ(front_area().x, c.small.x) << c.what;
        EXPECT_EQ(front_area().y, c.small.y) << c.what;
        resize_to(big_w, big_h);
        const rect moved = front_area();
        EXPECT_EQ(moved.x, c.big.x) << c.what;
        EXPECT_EQ(moved.y, c.big.y) << c.what;
        // Its widgets came along: a click on its first button still hits it.
        if (auto* d = dynamic_cast<widget_window*>(front())) {
            ASSERT_FALSE(d->widgets.empty());
            const rect first = d->widgets.front()->area;
            EXPECT_GE(first.x, moved.x) << c.what;
            EXPECT_LE(first.x + first.w, moved.x + moved.w) << c.what;
            EXPECT_GE(first.y, moved.y) << c.what;
        }
        if (auto* p = dynamic_cast<input_text_window*>(front())) {
            EXPECT_EQ(p->entry.area.x, moved.x + 4) << c.what;
        }
        close_front();
    }
}

TEST_F(window_size_test, tall_dialogs_fit_the_new_height_as_they_were_opened) {
    struct case_ {
        const char* what;
        std::function<void()> open;
        int top, bottom_margin; // from the screen's top and bottom edges
    };
    const case_ cases[] = {
        {"load list", [this] { ed.dispatch_input(key_event(SDLK_l, KMOD_LCTRL)); }, 100, 100},
        {"start positions", [this] { ed.open_start_positions(); }, 100, 100},
        {"check", [this] { ed.dispatch_input(key_event(SDLK_k, KMOD_LCTRL)); }, 40, 40},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        ASSERT_EQ(big_h - c.top - c.bottom_margin, front_area().h);
        for (const std::pair<int, int>& size :
             {std::make_pair(1024, 768), std::make_pair(big_w, big_h), std::make_pair(1200, 800)}) {
            resize_to(size.first, size.second);
            const rect a = front_area();
            EXPECT_EQ(c.top, a.y) << size.second;
            EXPECT_EQ(size.second - c.top - c.bottom_margin, a.h) << size.second;
            EXPECT_EQ(size.first / 2, a.x + a.w / 2) << size.second;
            // Every widget inside it, the one at the bottom (Cancel, Close)
            // 20 to 24 pixels above its edge.
            auto* d = dynamic_cast<widget_window*>(front());
            ASSERT_NE(nullptr, d);
            int lowest = 0;
            for (const widget* wd : d->widgets) {
                EXPECT_TRUE(a.contains(wd->area.x, wd->area.y)) << wd->get_name();
                EXPECT_LE(wd->area.y + wd->area.h, a.y + a.h) << wd->get_name();
                lowest = std::max(lowest, wd->area.y);
            }
            EXPECT_GE(lowest, a.y + a.h - 24);
        }
        close_front();
        resize_to(big_w, big_h);
    }
}

TEST_F(window_size_test, the_load_list_keeps_its_place_and_gets_rows_for_the_new_height) {
    tess_test::scratch_dir dir{true};
    map small(40, 40, terrain_table(), resource_table());
    for (int k = 0; k < 40; ++k)
        ASSERT_TRUE(save_map(("m" + std::to_string(100 + k)).c_str(), "test", small));
    ed.dispatch_input(key_event(SDLK_l, KMOD_LCTRL));
    auto* list = dynamic_cast<map_list_dialog*>(front());
    ASSERT_NE(nullptr, list);
    const int tall_rows = list->rows();
    EXPECT_EQ(29, tall_rows);
    list->select(29);
    resize_to(1024, 768);
    EXPECT_EQ(20, list->rows());
    EXPECT_EQ(29, list->selected_file());
    EXPECT_EQ(10, list->first_row()) << "the selection still in sight";
    ed.dispatch_input(key_event(SDLK_END));
    EXPECT_EQ(20, list->first_row());
    resize_to(big_w, big_h);
    EXPECT_EQ(tall_rows, list->rows());
    EXPECT_EQ(40 - 29, list->first_row()) << "no further than the last page";
    ed.dispatch_input(key_event(SDLK_RETURN, KMOD_NONE, 13));
    EXPECT_EQ("m139", ed.map_name);
}

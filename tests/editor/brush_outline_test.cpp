// The outline of the tiles the next press would change: drawn at every zoom
// level over those tiles alone, gone when the pointer leaves the map or a
// press paints; the footprint, the line while Shift is held and the fill
// region.
#include "edit/fill_region.hpp"
#include "edit/paint_targets.hpp"
#include "editor_fixture.hpp"

#include <set>

using namespace editor_test;

namespace {

const color white(255, 255, 255);

class brush_outline : public editor_fixture {
protected:
    brush_outline() {
        for (int x = 0; x < 80; ++x)
            for (int y = 0; y < 60; ++y)
                m().set_terrain(x, y, grass);
    }
    // The map area's pixels of a frame.
    std::vector<color> frame() {
        ed->draw();
        std::vector<color> px;
        for (int y = 0; y < 768; ++y)
            for (int x = 128; x < 1024; ++x)
                px.push_back(pixel(x, y));
        return px;
    }
    void hover(int x, int y) {
        move_to(128 + (x - ed->view_x) * ed->zoom + ed->zoom / 2,
                (y - ed->view_y) * ed->zoom + ed->zoom / 2, 0);
    }
    std::set<coord> outlined() const {
        const std::vector<coord> tiles = ed->outline_tiles();
        return std::set<coord>(tiles.begin(), tiles.end());
    }
};

} // namespace

TEST_F(brush_outline, is_drawn_over_its_tiles_alone_at_every_zoom_and_cleared) {
    ed->set_brush_size(3);
    for (int size : main_window::zoom_levels) {
        SCOPED_TRACE(size);
        ed->set_zoom(size, 128, 0);
        ed->view_x = ed->view_y = 0;
        move_to(60, 300, 0); // over the palette
        const std::vector<color> plain = frame();
        hover(10, 10);
        const std::vector<color> outlined_frame = frame();
        int changed = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 128; x < 1024; ++x) {
                const std::size_t i = std::size_t(y) * 896 + std::size_t(x - 128);
                if (plain[i] == outlined_frame[i])
                    continue;
                ++changed;
                const int tx = (x - 128) / size, ty = y / size;
                EXPECT_TRUE(tx >= 9 && tx <= 11 && ty >= 9 && ty <= 11) << x << "," << y;
            }
        // The square's four sides, once each, and from 8 pixels the black line
        // inside them.
        EXPECT_EQ(4 * (3 * size - 1) + (size >= 8 ? 4 * (3 * size - 3) : 0), changed);
        auto at = [&](int x, int y) {
            return outlined_frame[std::size_t(y) * 896 + std::size_t(x - 128)];
        };
        EXPECT_EQ(white, at(128 + 9 * size, 9 * size));
        EXPECT_EQ(white, at(128 + 12 * size - 1, 12 * size - 1));
        EXPECT_EQ(terrain_color(grass), at(128 + 10 * size, 9 * size + size / 2)); // inner side
        if (size >= 8) {
            EXPECT_EQ(color(0, 0, 0), at(128 + 9 * size + 1, 10 * size));
        }
        move_to(60, 300, 0);
        EXPECT_EQ(plain, frame());
    }
}

TEST_F(brush_outline, a_press_hides_it_until_the_pointer_moves_again) {
    hover(10, 10);
    EXPECT_EQ(1u, outlined().size());
    click_tile(10, 10);
    EXPECT_TRUE(outlined().empty());
    hover(11, 10);
    EXPECT_EQ(std::set<coord>{coord(11, 10)}, outlined());
    // With a button held (a drag) nothing is outlined.
    move_to(tile_px(12), tile_py(10), SDL_BUTTON(SDL_BUTTON_LEFT));
    EXPECT_TRUE(outlined().empty());
}

TEST_F(brush_outline, shows_the_line_while_shift_is_held_and_the_fill_region_when_small) {
    ed->select_terrain(desert);
    click_tile(10, 10);
    hover(20, 14);
    EXPECT_EQ(1u, outlined().size());
    SDL_SetModState(KMOD_LSHIFT);
    const std::vector<coord> line =
        line_targets(m(), *find_tool(tool_terrain), coord(10, 10), coord(20, 14), 1);
    EXPECT_EQ(std::set<coord>(line.begin(), line.end()), outlined());
    SDL_SetModState(KMOD_NONE);

    for (int x = 30; x <= 36; ++x)
        for (int y = 30; y <= 33; ++y)
            m().set_terrain(x, y, x == 30 || x == 36 || y == 30 || y == 33 ? hills : sea);
    ed->set_paint_mode(mode_fill);
    hover(33, 31);
    const std::vector<coord> region = fill_region(m(), coord(33, 31));
    EXPECT_EQ(std::set<coord>(region.begin(), region.end()), outlined());
    hover(5, 5); // the grass around: too large to look for, the pointer's tile stands for it
    EXPECT_EQ(std::set<coord>{coord(5, 5)}, outlined());
    ed->select_terrain(grass);
    EXPECT_TRUE(outlined().empty()); // a fill that would change nothing
}

TEST_F(brush_outline, the_larger_brushes_frame_no_size_button) {
    auto framed = [this](int size) {
        ed->draw();
        return pixel(10 + (size / 2) * 32, 368) == white &&
               pixel(10 + (size / 2) * 32 + 31, 368 + 31) == white;
    };
    key(SDLK_RIGHTBRACKET);
    EXPECT_TRUE(framed(3));
    key(SDLK_RIGHTBRACKET);
    key(SDLK_RIGHTBRACKET);
    EXPECT_EQ(7, ed->brush_size);
    EXPECT_FALSE(framed(1));
    EXPECT_FALSE(framed(3));
    EXPECT_FALSE(framed(5));
}

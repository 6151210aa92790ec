// One editor frame read back as pixels: terrain, rivers, roads, improvements,
// resources, borders, units, cities with labels and start-position names, and
// ids from another ruleset drawn as nothing.
#include "editor_fixture.hpp"
#include "graphics/draw.hpp"
#include "graphics/map_renderer.hpp"
#include "graphics/minimap.hpp"
#include "graphics/placeholder_tile.hpp"
#include "graphics/surface_ptr.hpp"
#include "graphics/unit_tile.hpp"
#include "test_support.hpp"
#include "world/city.hpp"
#include "world/unit.hpp"

#include <cstdlib>
#include <vector>

using namespace editor_test;

namespace {

const color white(255, 255, 255);
const color black(0, 0, 0);

class frame : public editor_fixture {
protected:
    std::vector<std::unique_ptr<unit>> units;
    std::vector<std::unique_ptr<city>> cities;

    frame() {
        for (int x = 0; x < 80; ++x)
            for (int y = 0; y < 60; ++y)
                m().set_terrain(x, y, grass);
    }
    ~frame() override {
        for (auto& u : units)
            m().remove_unit(u.get());
        for (auto& c : cities)
            m().remove_city(c.get());
    }
    // Pixel (dx, dy) inside tile (x, y) of the map area.
    color at(int x, int y, int dx, int dy) const {
        return pixel((4 + x - ed->view_x) * 32 + dx, (y - ed->view_y) * 32 + dy);
    }
    bool has_mark(int x, int y, int mx, int my, const color& c) const {
        return at(x, y, mx + 1, my + 1) == c;
    }
    void place_unit(int type, int civ, int x, int y) {
        const unit_configuration* uc = w.game.get_unit_configuration(type);
        units.emplace_back(new unit(int(units.size()) + 1, type, x, y, civ, uc, 3));
        m().add_unit(units.back().get());
    }
    city& place_city(const char* name, int civ, int x, int y) {
        cities.emplace_back(new city(name, x, y, civ, int(cities.size()) + 1));
        m().add_city(cities.back().get(), x, y);
        return *cities.back();
    }
    // Whether any pixel of the screen rectangle is white.
    static bool white_in(int x0, int y0, int w, int h) {
        for (int x = x0; x < x0 + w; ++x)
            for (int y = y0; y < y0 + h; ++y)
                if (pixel(x, y) == white)
                    return true;
        return false;
    }
};

} // namespace

TEST_F(frame, rivers_join_water_and_rivers_or_stand_alone) {
    m().set_terrain(6, 4, sea);
    m().set_river(6, 5, true);
    m().set_river(6, 6, true);
    m().set_river(10, 5, true);
    ed->draw();
    EXPECT_EQ(terrain_color(grass), at(6, 5, 8, 24));
    const bool expected_6_5[5] = {true, false, false, true, false};
    const bool expected_10_5[5] = {false, false, false, false, true};
    for (int i = 0; i < 5; ++i) {
        int mx, my;
        river_mark_at(i, mx, my);
        EXPECT_EQ(expected_6_5[i], has_mark(6, 5, mx, my, river_mark)) << i;
        EXPECT_EQ(expected_10_5[i], has_mark(10, 5, mx, my, river_mark)) << i;
    }
}

TEST_F(frame, roads_join_their_neighbours_and_irrigation_hides_a_mine) {
    m().improv_map.set(6, 8, improv_road);
    m().improv_map.set(7, 8, improv_road);
    m().improv_map.set(5, 7, improv_road);
    m().improv_map.set(6, 9, improv_mine); // not a road: no link south
    m().improv_map.set(12, 5, improv_irrigation | improv_mine);
    m().improv_map.set(13, 5, improv_mine);
    ed->draw();
    for (int i = 0; i < 9; ++i) {
        int mx, my;
        road_mark_at(i, mx, my);
        EXPECT_EQ(i == 0 || i == 4 || i == 7, has_mark(6, 8, mx, my, road_mark)) << i;
    }
    EXPECT_EQ(color(0, 255, 0), at(12, 5, 3, 3));
    EXPECT_EQ(black, at(13, 5, 3, 3));
    EXPECT_EQ(terrain_color(grass), at(14, 5, 3, 3));
}

TEST_F(frame, resources_and_borders_in_the_owners_colour) {
    m().set_resource(14, 5, wheat);
    m().set_land_owner(0, 16, 5);
    m().set_land_owner(7, 20, 5); // an id this ruleset does not have
    ed->draw();
    EXPECT_EQ(resource_color(wheat), at(14, 5, 24, 6));
    EXPECT_EQ(terrain_color(grass), at(14, 5, 24, 20));
    EXPECT_EQ(red_civ, at(16, 5, 0, 16)); // west
    EXPECT_EQ(red_civ, at(16, 5, 16, 0)); // north
    EXPECT_EQ(red_civ, at(17, 5, 0, 16)); // east, drawn by the neighbour too
    EXPECT_EQ(red_civ, at(16, 6, 16, 0)); // south, over the row beneath
    EXPECT_EQ(terrain_color(grass), at(16, 5, 16, 16));
    EXPECT_EQ(terrain_color(grass), at(20, 5, 0, 16));
    EXPECT_EQ(terrain_color(grass), at(20, 5, 16, 0));
    EXPECT_EQ(terrain_color(grass), at(21, 5, 0, 16));
}

TEST_F(frame, units_take_their_owners_colour_and_unknown_ids_draw_nothing) {
    place_unit(warriors, 1, 22, 5);
    place_unit(warriors, 9, 24, 5); // no such civilization
    place_unit(7, 0, 26, 5);        // no such unit type
    ed->draw();
    EXPECT_EQ(blue_civ, at(22, 5, 16, 16));
    EXPECT_EQ(terrain_color(grass), at(22, 5, 4, 4));
    EXPECT_EQ(terrain_color(grass), at(24, 5, 16, 16));
    EXPECT_EQ(terrain_color(grass), at(26, 5, 16, 16));
    // Later tiles of the frame were still drawn.
    EXPECT_EQ(terrain_color(grass), at(27, 5, 16, 16));
    EXPECT_EQ(terrain_color(grass), at(0, 0, 16, 16));
}

TEST_F(frame, cities_carry_labels_below_except_at_the_view_edge) {
    city& ur = place_city("Ur", 0, 10, 10);
    ur.city_size = 3;
    place_city("Edge", 1, 0, 15);
    place_city("Lost", 5, 20, 10); // no such civilization
    ed->draw();
    EXPECT_EQ(red_civ, at(10, 10, 16, 16));
    EXPECT_EQ(city_ground, at(10, 10, 4, 20));
    // Both labels hang below the tile, over the row beneath.
    EXPECT_TRUE(white_in((4 + 10) * 32 - 20, 11 * 32, 72, 14));
    EXPECT_TRUE(white_in((4 + 10) * 32 - 20, 11 * 32 + 16, 72, 14));
    EXPECT_EQ(blue_civ, at(0, 15, 16, 16));
    EXPECT_FALSE(white_in(4 * 32, 16 * 32, 64, 30));
    EXPECT_EQ(terrain_color(grass), at(20, 10, 16, 16));
    EXPECT_FALSE(white_in((4 + 20) * 32 - 20, 11 * 32, 72, 30));
    // Rendered labels are kept only while frames still draw them.
    EXPECT_EQ(2u, ed->renderer.labels.size());
    ur.city_size = 4;
    ed->draw();
    EXPECT_EQ(2u, ed->renderer.labels.size());
    EXPECT_TRUE(white_in((4 + 10) * 32 - 20, 11 * 32, 72, 14));
}

TEST_F(frame, start_positions_show_their_civilizations_names) {
    m().set_civ_start_position(coord(5, 20), 1);
    m().set_civ_start_position(coord(12, 20), 6); // no such civilization
    ed->draw();
    EXPECT_TRUE(white_in((4 + 5) * 32 - 20, 20 * 32 + 16, 72, 14));
    EXPECT_FALSE(white_in((4 + 12) * 32 - 20, 20 * 32 + 16, 72, 14));
}

TEST_F(frame, start_positions_carry_a_flag_in_the_civilizations_colour_and_outlined_names) {
    // A white ground, where plain white text would vanish.
    draw_rect(w.resources.terrain_images[desert], 0, 0, 32, 32, white);
    for (int x = 0; x < 12; ++x)
        m().set_terrain(x, 20, desert);
    m().set_civ_start_position(coord(5, 20), 1);
    m().set_civ_start_position(coord(9, 20), 6); // no such civilization
    ed->draw();
    EXPECT_EQ(blue_civ, at(5, 20, 16, 7)); // the cloth
    EXPECT_EQ(black, at(5, 20, 9, 12));    // the pole
    EXPECT_EQ(black, at(5, 20, 23, 4));    // the cloth's frame
    EXPECT_EQ(white, at(5, 20, 4, 4));     // the ground beside it
    EXPECT_EQ(white, at(9, 20, 16, 7));    // no flag for an unknown civilization
    // The name: white letters inside a black outline, below the centre.
    int dark = 0, light = 0;
    for (int x = (4 + 5) * 32 - 20; x < (4 + 5) * 32 + 52; ++x)
        for (int y = 20 * 32 + 16; y < 20 * 32 + 31; ++y) {
            dark += pixel(x, y) == black;
            light += pixel(x, y) == white;
        }
    EXPECT_GT(dark, 40);
    EXPECT_GT(light, 200);
}

TEST_F(frame, the_sidebar_is_black_around_the_palette) {
    ed->draw();
    EXPECT_EQ(black, pixel(120, 740));
    EXPECT_EQ(black, pixel(124, 70)); // right of the right button's line
    EXPECT_EQ(black, pixel(5, 66));   // above its letters
    EXPECT_EQ(terrain_color(ocean), pixel(10 + 16, 80 + 16));
    EXPECT_EQ(terrain_color(grass), pixel(4 * 32 + 16, 16));
    // Images with transparency show the black sidebar through it.
    EXPECT_EQ(resource_color(wheat), pixel(42 + 22, 208 + 4));
    EXPECT_EQ(black, pixel(42 + 4, 208 + 20));
    int rx, ry;
    river_mark_at(0, rx, ry);
    EXPECT_EQ(river_mark, pixel(10 + rx + 1, 304 + ry + 1));
    EXPECT_EQ(black, pixel(10 + 1, 304 + 30));
}

TEST(frame_small_map, a_map_smaller_than_the_view_leaves_the_rest_black_silently) {
    test_world w(20, 10);
    w.world.set_x_wrap(false);
    editor_window ed(screen(), &w.data, &w.resources, "test");
    tess_test::captured_stream err;
    ed.draw();
    EXPECT_EQ("", err.release());
    EXPECT_EQ(terrain_color(ocean), pixel((4 + 19) * 32 + 16, 9 * 32 + 16));
    EXPECT_EQ(black, pixel((4 + 20) * 32 + 16, 9 * 32 + 16));
    EXPECT_EQ(black, pixel((4 + 5) * 32 + 16, 10 * 32 + 16));
}

namespace {

// Occurrences of a text in another.
std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

TEST_F(frame, a_terrain_without_image_shows_the_placeholder_noted_once_and_the_rest_is_drawn) {
    m().set_terrain(0, 23, 9); // no such image; the first tile drawn: the view's bottom-left
    m().set_terrain(3, 3, 9);
    SDL_FreeSurface(w.resources.terrain_images[desert]);
    w.resources.terrain_images[desert] = nullptr; // an image that did not load
    m().set_terrain(7, 7, desert);
    draw_rect(screen(), 0, 0, 1024, 768, color(9, 9, 9));
    tess_test::captured_stream err;
    for (int frame = 0; frame < 3; ++frame)
        ed->draw();
    const std::string console = err.release();
    // Once per terrain id, for the first tile found without (the minimap looks first).
    EXPECT_EQ(1u, count_of(console, "Terrain at 9 not loaded at (")) << console;
    EXPECT_EQ(1u, count_of(console, "Terrain at 5 not loaded at ")) << console;
    EXPECT_EQ(2u, count_of(console, "\n")) << console;
    for (const coord& c : {coord(0, 23), coord(3, 3), coord(7, 7)}) {
        EXPECT_EQ(placeholder_light, at(c.x, c.y, 1, 1));
        EXPECT_EQ(placeholder_dark, at(c.x, c.y, placeholder_square + 1, 1));
        EXPECT_EQ(placeholder_light, at(c.x, c.y, placeholder_square + 1, placeholder_square + 1));
    }
    // Every other tile, above the first one too, is drawn.
    EXPECT_EQ(terrain_color(grass), at(1, 23, 16, 16));
    EXPECT_EQ(terrain_color(grass), at(5, 5, 16, 16));
    EXPECT_EQ(terrain_color(grass), at(20, 0, 16, 16));
    EXPECT_EQ(terrain_color(ocean), pixel(10 + 16, 80 + 16)); // the sidebar is drawn
    // The minimap (85 by 64 pixels from column 21 for the 80 by 60 map) shows
    // the placeholder's colour at (7, 7): pixel (21 + 8, 8).
    EXPECT_EQ(placeholder_light, pixel(29, 8));
}

TEST_F(frame, tiles_that_do_not_cover_themselves_are_drawn_over_black) {
    // A terrain image with a transparent half, a tile never seen, and the
    // plain tiles around them drawn in runs: nothing of an older picture shows.
    SDL_Surface*& image = w.resources.terrain_images[desert];
    SDL_FreeSurface(image);
    image = SDL_CreateRGBSurface(SDL_SWSURFACE, 32, 32, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
    SDL_FillRect(image, nullptr, 0);
    draw_rect(image, 0, 0, 16, 32, terrain_color(desert));
    m().set_terrain(8, 8, desert);
    struct partly_seen : editor_window {
        using editor_window::editor_window;
        int tile_visibility(int x, int y) const override { return x == 3 && y == 3 ? 0 : 2; }
    } seen(screen(), &w.data, &w.resources, "test");
    draw_rect(screen(), 0, 0, 1024, 768, color(9, 9, 9));
    seen.draw();
    EXPECT_EQ(terrain_color(desert), at(8, 8, 4, 16));
    EXPECT_EQ(black, at(8, 8, 24, 16));
    EXPECT_EQ(black, at(3, 3, 16, 16));
    EXPECT_EQ(terrain_color(grass), at(2, 3, 16, 16));
    EXPECT_EQ(terrain_color(grass), at(7, 8, 31, 16));
    EXPECT_EQ(terrain_color(grass), at(27, 23, 31, 31)); // the last visible pixel
}

TEST_F(frame, a_civilization_without_city_image_still_gets_its_labels) {
    SDL_FreeSurface(w.resources.city_images[1]);
    w.resources.city_images.resize(1);
    place_city("Bare", 1, 10, 10);
    ed->draw();
    EXPECT_EQ(terrain_color(grass), at(10, 10, 16, 16));
    EXPECT_TRUE(white_in((4 + 10) * 32 - 20, 11 * 32, 72, 14));
}

TEST_F(frame, unit_tiles_are_cached_per_type_and_colour) {
    const unit a(1, warriors, 0, 0, 0, w.game.get_unit_configuration(warriors), 3);
    const unit b(2, warriors, 0, 0, 1, w.game.get_unit_configuration(warriors), 3);
    SDL_Surface* red = get_unit_tile(w.resources, a, red_civ);
    SDL_Surface* blue = get_unit_tile(w.resources, b, blue_civ);
    ASSERT_NE(nullptr, red);
    ASSERT_NE(nullptr, blue);
    EXPECT_NE(red, blue);
    EXPECT_EQ(red, get_unit_tile(w.resources, a, red_civ));
    EXPECT_EQ(2u, w.resources.unit_tile_cache.size());
    const unit odd(3, 5, 0, 0, 0, nullptr, 3);
    tess_test::captured_stream err;
    EXPECT_EQ(nullptr, get_unit_tile(w.resources, odd, red_civ));
    EXPECT_NE(std::string::npos, err.release().find("Image for Unit ID 5 not loaded"));
}

namespace {

// A surface of the screen's format filled with a colour the map never shows.
surface_ptr off_screen(int w, int h) {
    const SDL_PixelFormat* f = screen()->format;
    surface_ptr s(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask,
                                       f->Bmask, f->Amask));
    if (s)
        draw_rect(s.get(), 0, 0, w, h, color(9, 9, 9));
    return s;
}

// Where the w x h pixels at (ax, ay) of a differ from those at (bx, by) of b:
// "" when they nowhere do.
std::string first_difference(SDL_Surface* a, int ax, int ay, SDL_Surface* b, int bx, int by, int w,
                             int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!(sdl_get_pixel(a, ax + x, ay + y) == sdl_get_pixel(b, bx + x, by + y)))
                return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") of the area";
    return "";
}

// A map with every layer: rivers, roads, a mine, a resource, borders, a
// unit, a city with its labels and a start position, and a view over the
// seam of the wrapping map.
class off_screen_frame : public frame {
protected:
    off_screen_frame() {
        m().set_terrain(74, 6, sea);
        m().set_river(74, 7, true);
        m().set_river(75, 7, true);
        m().improv_map.set(76, 9, improv_road);
        m().improv_map.set(77, 9, improv_road | improv_mine);
        m().set_resource(2, 8, wheat);
        m().set_land_owner(0, 3, 10);
        place_unit(warriors, 1, 5, 6);
        place_city("Ur", 0, 78, 12).city_size = 3;
        m().set_civ_start_position(coord(6, 14), 1);
        ed->view_x = 70;
        ed->view_y = 3;
    }
    // The window's view moved to (left, top) of a target of the area's
    // visible size plus a margin of 16 pixels on every side.
    render_view moved_view() const {
        render_view v = ed->view();
        v.left = 16;
        v.top = 16;
        return v;
    }
};

} // namespace

TEST_F(off_screen_frame, the_renderer_draws_the_windows_picture_into_any_surface) {
    // The window's renderer drew a narrower view before: its rows of plain
    // tiles are made again for the window's.
    render_view narrow = ed->view();
    narrow.left = 0;
    narrow.width = 3 * 32;
    surface_ptr before = off_screen(narrow.width, narrow.height);
    ASSERT_TRUE(before);
    ed->renderer.draw(before.get(), m(), w.game, w.resources, narrow, ed->sight());
    ed->draw();
    const int area_w = 1024 - 128, area_h = 768;
    surface_ptr target = off_screen(area_w + 32, area_h + 32);
    ASSERT_TRUE(target);
    map_renderer renderer;
    EXPECT_EQ(0, renderer.draw(target.get(), m(), w.game, w.resources, moved_view(), ed->sight()));
    EXPECT_EQ("", first_difference(target.get(), 16, 16, screen(), 128, 0, area_w, area_h));
    // Nothing outside the area; the area's last columns run past the target.
    EXPECT_EQ(color(9, 9, 9), sdl_get_pixel(target.get(), 8, 100));
    EXPECT_EQ(color(9, 9, 9), sdl_get_pixel(target.get(), 100, 8));
    EXPECT_EQ(color(9, 9, 9), sdl_get_pixel(target.get(), 100, area_h + 24));
    // Labels are the renderer's own: two city labels, the start name and its outline.
    EXPECT_EQ(4u, renderer.labels.size());

    // The 80 by 60 map's minimap: 85 by 64 pixels from column 21.
    surface_ptr mini = off_screen(85 + 10, 64 + 10);
    ASSERT_TRUE(mini);
    draw_minimap(mini.get(), SDL_Rect{5, 5, 85, 64}, m(), w.resources,
                 tile_rect{ed->view_x, ed->view_y, ed->visible_cols(), ed->view_rows});
    EXPECT_EQ("", first_difference(mini.get(), 5, 5, screen(), 21, 0, 85, 64));
    EXPECT_EQ(color(9, 9, 9), sdl_get_pixel(mini.get(), 2, 2));
}

TEST_F(off_screen_frame, the_renderer_needs_no_video_mode) {
    const int area_w = 1024 - 128, area_h = 768;
    surface_ptr reference = off_screen(area_w + 32, area_h + 32);
    surface_ptr target = off_screen(area_w + 32, area_h + 32);
    ASSERT_TRUE(reference && target);
    const map_sight sight = ed->sight();
    map_renderer renderer;
    ASSERT_EQ(0, renderer.draw(reference.get(), m(), w.game, w.resources, moved_view(), sight));
    // In a child process, with SDL's video shut down and the unit images
    // made again without a display format.
    EXPECT_EXIT(
        {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            for (auto& cached : w.resources.unit_tile_cache)
                SDL_FreeSurface(cached.second);
            w.resources.unit_tile_cache.clear();
            map_renderer fresh;
            const int drawn =
                fresh.draw(target.get(), m(), w.game, w.resources, moved_view(), sight);
            const bool same = first_difference(target.get(), 0, 0, reference.get(), 0, 0,
                                               area_w + 32, area_h + 32) == "";
            std::_Exit(drawn == 0 && !SDL_GetVideoSurface() && same ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(frame_small_map, units_cities_and_start_names_of_a_narrow_wrapping_map_stay_on_the_map) {
    // 20 columns wrap around a view of 28: nothing runs over into the sidebar.
    test_world w(20, 30);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 30; ++y)
            w.world.set_terrain(x, y, grass);
    unit u(1, warriors, 17, 18, 1, w.game.get_unit_configuration(warriors), 3);
    w.world.add_unit(&u);
    w.world.set_civ_start_position(coord(18, 20), 0);
    editor_window ed(screen(), &w.data, &w.resources, "test");
    ed.draw();
    EXPECT_EQ(blue_civ, pixel((4 + 17) * 32 + 16, 18 * 32 + 16));
    EXPECT_EQ(black, pixel(32 + 16, 18 * 32 + 16));
    bool white_on_map = false, white_in_sidebar = false;
    for (int y = 20 * 32 + 16; y < 21 * 32 + 14; ++y) {
        for (int x = 0; x < 128; ++x)
            white_in_sidebar = white_in_sidebar || pixel(x, y) == white;
        for (int x = (4 + 18) * 32 - 20; x < (4 + 18) * 32 + 52; ++x)
            white_on_map = white_on_map || pixel(x, y) == white;
    }
    EXPECT_TRUE(white_on_map);
    EXPECT_FALSE(white_in_sidebar);
    w.world.remove_unit(&u);
}

TEST_F(frame, composed_tiles_show_what_drawing_layer_by_layer_shows) {
    // Ships: a core fading out towards transparent edges, so that the
    // composed blends meet every level of alpha.
    SDL_Surface*& ship_image = w.resources.unit_images[ship];
    SDL_FreeSurface(ship_image);
    ship_image = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, 32, 32, 32, 0x00ff0000,
                                      0x0000ff00, 0x000000ff, 0xff000000);
    for (int y = 1; y < 31; ++y)
        for (int x = 1; x < 31; ++x) {
            SDL_Rect r = {Sint16(x), Sint16(y), 1, 1};
            SDL_FillRect(ship_image, &r,
                         SDL_MapRGBA(ship_image->format, Uint8(8 * x), 255, Uint8(8 * y),
                                     Uint8(x * y * 255 / 900)));
        }
    for (int x = 3; x < 20; ++x)
        for (int y = 2; y < 14; ++y) {
            if ((x + y) % 3 == 0)
                m().set_river(x, y, true);
            if ((x * y) % 4 == 1)
                m().improv_map.set(x, y, improv_road | ((x + y) % 2 ? improv_irrigation : 0));
            if ((x + 2 * y) % 7 == 0)
                m().set_resource(x, y, wheat);
        }
    // Land of two owners, so that some residents stand on borders.
    for (int x = 4; x < 12; ++x)
        for (int y = 3; y < 9; ++y)
            m().set_land_owner(x < 8 ? 0 : 1, x, y);
    for (int i = 0; i < 8; ++i) {
        place_unit(i % 2 ? ship : warriors, i % 2, 4 + i, 3 + i % 5);
        place_unit(warriors, 1, 14 + i, 10);
    }
    place_city("Ur", 0, 5, 5).city_size = 3; // inside its land
    place_city("Uk", 1, 8, 5);               // on the border
    place_city("Ox", 1, 16, 12);             // with a unit
    place_unit(ship, 0, 16, 12);
    ed->view_x = 2;
    ed->view_y = 1;

    const int area_w = 1024 - 128, area_h = 768;
    // Every zoom level: the small ones put rows together off the target.
    for (const int zoom : main_window::zoom_levels) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        ed->set_zoom(zoom, 0, 0);
        ed->view_x = 2;
        ed->view_y = 1;
        surface_ptr composed = off_screen(area_w, area_h), layered = off_screen(area_w, area_h);
        ASSERT_TRUE(composed && layered);
        render_view view = ed->view();
        view.left = 0;
        for (int pass = 0; pass < 2; ++pass) { // the second from the kept tiles
            ASSERT_EQ(
                0, ed->renderer.draw(composed.get(), m(), w.game, w.resources, view, ed->sight()));
            EXPECT_GT(ed->renderer.residents.size(), 0u);
            EXPECT_GT(ed->renderer.grounds.size(), 0u);
        }
        map_renderer direct;
        direct.compose = false;
        ASSERT_EQ(0, direct.draw(layered.get(), m(), w.game, w.resources, view, ed->sight()));
        EXPECT_EQ(0u, direct.residents.size());
        EXPECT_EQ("", first_difference(composed.get(), 0, 0, layered.get(), 0, 0, area_w, area_h));
    }
}

TEST(frame_small_map, composed_rows_of_a_narrow_wrapping_map_show_what_layers_show) {
    // 40 columns wrap around views of up to 224: tiles, units, a city, its
    // borders and the start names show more than once in a row.
    test_world w(40, 40);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) {
            w.world.set_terrain(x, y, (x + y) % 5 == 0 ? sea : grass);
            if ((x * y) % 3 == 1)
                w.world.improv_map.set(x, y, improv_road);
            if ((x + 2 * y) % 4 == 0)
                w.world.set_river(x, y, true);
            w.world.set_land_owner(x < 20 ? 0 : 1, x, y);
        }
    unit u(1, warriors, 17, 18, 1, w.game.get_unit_configuration(warriors), 3);
    w.world.add_unit(&u);
    w.world.set_civ_start_position(coord(18, 20), 0);
    editor_window ed(screen(), &w.data, &w.resources, "test");
    const int area_w = 1024 - 128, area_h = 768;
    for (const int zoom : main_window::zoom_levels) {
        // The view moves between frames: tiles find the slots they noted at other places
        // of the view, across the seam too.
        for (const coord origin : {coord(0, 0), coord(1, 0), coord(37, 3), coord(2, 39)}) {
            SCOPED_TRACE("zoom " + std::to_string(zoom) + " at " + std::to_string(origin.x) + ", " +
                         std::to_string(origin.y));
            ed.set_zoom(zoom, 0, 0);
            ed.view_x = origin.x;
            ed.view_y = origin.y;
            surface_ptr composed = off_screen(area_w, area_h), layered = off_screen(area_w, area_h);
            ASSERT_TRUE(composed && layered);
            render_view view = ed.view();
            view.left = 0;
            ASSERT_EQ(0, ed.renderer.draw(composed.get(), w.world, w.game, w.resources, view,
                                          ed.sight()));
            map_renderer direct;
            direct.compose = false;
            ASSERT_EQ(0,
                      direct.draw(layered.get(), w.world, w.game, w.resources, view, ed.sight()));
            EXPECT_EQ("",
                      first_difference(composed.get(), 0, 0, layered.get(), 0, 0, area_w, area_h));
        }
    }
    w.world.remove_unit(&u);
}

TEST_F(frame, composed_rows_cut_by_the_targets_edges_and_clip_show_what_layers_show) {
    // Partly covered tiles on every side: the view starts off the target's
    // corner, runs past its far edges, and the target clips within.
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 30; ++y) {
            if ((x + y) % 3 == 0)
                m().set_river(x, y, true);
            if ((x * y) % 4 == 1)
                m().improv_map.set(x, y, improv_road);
            m().set_land_owner((x / 5 + y / 4) % 2, x, y);
        }
    place_unit(warriors, 0, 6, 4);
    place_city("Ur", 1, 9, 7);
    const int target_w = 901, target_h = 707;
    for (const int zoom : main_window::zoom_levels) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        ed->set_zoom(zoom, 0, 0);
        render_view view = ed->view();
        view.left = -zoom / 2 - 1;
        view.top = -3;
        view.width = target_w + zoom;
        view.height = target_h + 2 * zoom;
        surface_ptr composed = off_screen(target_w, target_h),
                    layered = off_screen(target_w, target_h);
        ASSERT_TRUE(composed && layered);
        SDL_Rect clip = {Sint16(zoom + 3), 5, Uint16(target_w - 2 * zoom - 5), 690};
        SDL_SetClipRect(composed.get(), &clip);
        SDL_SetClipRect(layered.get(), &clip);
        for (int pass = 0; pass < 2; ++pass) // the second from the slots the cells noted
            ASSERT_EQ(
                0, ed->renderer.draw(composed.get(), m(), w.game, w.resources, view, ed->sight()));
        map_renderer direct;
        direct.compose = false;
        ASSERT_EQ(0, direct.draw(layered.get(), m(), w.game, w.resources, view, ed->sight()));
        EXPECT_EQ("",
                  first_difference(composed.get(), 0, 0, layered.get(), 0, 0, target_w, target_h));
    }
}

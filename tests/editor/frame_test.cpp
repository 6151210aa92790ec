// One editor frame read back as pixels: terrain, rivers, roads, improvements,
// resources, borders, units, cities with labels and start-position names, and
// ids from another ruleset drawn as nothing.
#include "editor_fixture.hpp"
#include "graphics/draw.hpp"
#include "graphics/unit_tile.hpp"
#include "test_support.hpp"
#include "world/city.hpp"
#include "world/unit.hpp"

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
    EXPECT_EQ(2u, ed->labels.size());
    ur.city_size = 4;
    ed->draw();
    EXPECT_EQ(2u, ed->labels.size());
    EXPECT_TRUE(white_in((4 + 10) * 32 - 20, 11 * 32, 72, 14));
}

TEST_F(frame, start_positions_show_their_civilizations_names) {
    m().set_civ_start_position(coord(5, 20), 1);
    m().set_civ_start_position(coord(12, 20), 6); // no such civilization
    ed->draw();
    EXPECT_TRUE(white_in((4 + 5) * 32 - 20, 20 * 32 + 16, 72, 14));
    EXPECT_FALSE(white_in((4 + 12) * 32 - 20, 20 * 32 + 16, 72, 14));
}

TEST_F(frame, the_sidebar_is_black_around_the_palette) {
    ed->draw();
    EXPECT_EQ(black, pixel(120, 740));
    EXPECT_EQ(black, pixel(5, 70));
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

TEST_F(frame, an_unloaded_terrain_stops_the_map_for_the_frame) {
    m().set_terrain(0, 23, 9); // the first tile drawn: the view's bottom-left
    draw_rect(screen(), 0, 0, 1024, 768, color(9, 9, 9));
    tess_test::captured_stream err;
    ed->draw();
    EXPECT_NE(std::string::npos, err.release().find("Terrain at 9 not loaded at (0, 23)"));
    EXPECT_EQ(black, at(5, 5, 16, 16));
    EXPECT_EQ(terrain_color(ocean), pixel(10 + 16, 80 + 16)); // the sidebar is drawn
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

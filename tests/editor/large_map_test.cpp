// Large maps seen small: the picture at every zoom level (composed tiles as
// drawn layer by layer, art of other sizes, missing art), the minimap's
// samples and outline, and the status lines under the palette.
#include "editor/status_line.hpp"
#include "editor_fixture.hpp"
#include "graphics/draw.hpp"
#include "graphics/minimap.hpp"
#include "graphics/placeholder_tile.hpp"
#include "graphics/surface_ptr.hpp"
#include "graphics/terrain_tile.hpp"
#include "graphics/zoomed_art.hpp"
#include "test_support.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace editor_test;

namespace {

// Draws editor windows and minimaps at several zoom levels and reads the resulting pixels back.
// Expected colours come from a tile drawn separately, from the terrain's plain colour or from the
// placeholder. The editor tests share one screen surface, so zoom and view are set first, then a
// frame is drawn, and only then are pixels read. The map starts 128 pixels from the left edge,
// beside the sidebar that holds the minimap and the status lines, and most pixel positions below
// are worked out from that.
const color white(255, 255, 255);
const color black(0, 0, 0);

// The first difference (more than one level in a channel) between the w by h
// pixels at (ax, ay) of a and at (bx, by) of b, or "".
std::string difference(SDL_Surface* a, int ax, int ay, SDL_Surface* b, int bx, int by, int w,
                       int h) {
    // Stops at the first mismatch. The position returned counts from the rectangle's corner and
    // not the surface's, so it reads as a pixel within the tile. Both rectangles must lie inside
    // their surfaces.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const color p = sdl_get_pixel(a, ax + x, ay + y), q = sdl_get_pixel(b, bx + x, by + y);
            if (std::abs(p.r - q.r) > 1 || std::abs(p.g - q.g) > 1 || std::abs(p.b - q.b) > 1)
                return "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    return "";
}

// A world with rivers, roads, irrigation, mines and resources in its top-left
// corner, without owners, units or cities, and an editor on it.
struct busy_corner {
    // Declared before the editor, which is given pointers to this world's data and resources.
    test_world w{120, 100};
    editor_window ed{screen(), &w.data, &w.resources, "test"};
    busy_corner() {
        map& m = w.world;
        // A fixed seed, so that one C library gives the same map on each run.
        std::srand(3);
        for (int x = 0; x < 120; ++x)
            for (int y = 0; y < 100; ++y) {
                // Blocks two tiles wide and three high step through six terrains: (3, 2) gives 1 +
                // 0 = 1, and (4, 3) gives 2 + 1 = 3.
                const int t = (x / 2 + y / 3) % 6;
                m.set_terrain(x, y, t);
                // Water is tested first, so water tiles get no river and use up no random number
                // here.
                if (!m.resconf.is_water(t) && std::rand() % 3 == 0)
                    m.set_river(x, y, true);
                // Mines and irrigation come only with a road, and a tile may get both. The
                // language does not fix which of the two inner rand() calls runs first, so the
                // layout can differ between compilers; the comparison still holds, as both
                // pictures come from the same map.
                if (!m.resconf.is_water(t) && std::rand() % 2 == 0)
                    m.improv_map.set(x, y,
                                     improv_road | (std::rand() % 3 == 0 ? improv_mine : 0) |
                                         (std::rand() % 3 == 0 ? improv_irrigation : 0));
                // Resources 1 to 3 go on any terrain, water included.
                if (std::rand() % 4 == 0)
                    m.set_resource(x, y, 1 + std::rand() % 3);
            }
    }
};

} // namespace

TEST(zoomed_frame, every_tile_looks_as_it_does_drawn_layer_by_layer_at_every_level) {
    busy_corner b;
    // Four pixels is not among these sizes, because that level leaves layers out; the next test
    // covers it.
    for (int size : {32, 16, 8}) {
        b.ed.set_zoom(size, 0, 0);
        // Starting away from the map's corner keeps map and screen positions apart: tile (3, 2) is
        // drawn at pixel (128, 0).
        b.ed.view_x = 3;
        b.ed.view_y = 2;
        b.ed.draw();
        b.ed.draw(); // the second frame copies every ground composed in the first
        gui_resources& art = art_at(b.w.resources, size, size);
        surface_ptr one(create_surface_like(screen(), size, size));
        ASSERT_TRUE(one);
        // Twenty tiles each way fit the screen even at 32 pixels: 128 + 640 = 768 across and 640
        // down.
        for (int y = 2; y < 2 + 20; ++y)
            for (int x = 3; x < 3 + 20; ++x) {
                // The surface is reused for each tile, so it is cleared first; otherwise the
                // previous tile could show where this one draws nothing.
                SDL_FillRect(one.get(), nullptr, 0);
                ASSERT_EQ(0,
                          draw_terrain_tile(x, y, 0, 0, false, b.w.world, art, art.resource_images,
                                            true, true, nullptr, one.get()));
                // For example, tile (5, 4) at 16 pixels starts at (128 + 32, 32) on the screen and
                // at (0, 0) on the single surface.
                EXPECT_EQ("", difference(screen(), 128 + (x - 3) * size, (y - 2) * size, one.get(),
                                         0, 0, size, size))
                    << "tile (" << x << ", " << y << ") at " << size;
            }
    }
}

TEST(zoomed_frame, at_four_pixels_roads_mines_and_resources_are_left_out_rivers_stay) {
    busy_corner b;
    map& m = b.w.world;
    // Both tiles are set in full, since the random filling may have put anything there. The first
    // has everything except a river, the second nothing but a river.
    m.set_terrain(10, 10, grass);
    m.improv_map.set(10, 10, improv_road | improv_mine);
    m.set_resource(10, 10, wheat);
    m.set_river(10, 10, false);
    m.set_terrain(12, 10, grass);
    m.improv_map.set(12, 10, 0);
    m.set_resource(12, 10, 0);
    m.set_river(12, 10, true);
    b.ed.set_zoom(4, 0, 0);
    b.ed.view_x = 0;
    b.ed.view_y = 0;
    b.ed.draw();
    // Tile (10, 10) starts 40 pixels into the map at this level. All 16 of its pixels must be
    // plain grass, so a single pixel of road, mine or wheat fails.
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx)
            EXPECT_EQ(terrain_color(grass), pixel(128 + 40 + dx, 40 + dy));
    // Set by any pixel that is not the grass colour, whatever its own colour is.
    bool blue = false;
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx)
            blue = blue || pixel(128 + 48 + dx, 40 + dy) != terrain_color(grass);
    EXPECT_TRUE(blue) << "the river shows";
}

TEST(zoomed_frame, art_of_other_sizes_zooms_and_missing_art_is_the_placeholder_at_every_level) {
    test_world w(100, 100);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            w.world.set_terrain(x, y, x < 50 ? grass : hills);
    // Hills drawn from 16-pixel art, desert's image missing.
    SDL_Surface*& hills_art = w.resources.terrain_images[hills];
    SDL_FreeSurface(hills_art);
    hills_art = SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 32, 0xff0000, 0xff00, 0xff, 0);
    draw_rect(hills_art, 0, 0, 16, 16, terrain_color(hills));
    SDL_FreeSurface(w.resources.terrain_images[desert]);
    // Cleared after the free, so that drawing finds no image here and not a dangling pointer.
    w.resources.terrain_images[desert] = nullptr;
    w.world.set_terrain(20, 20, desert);
    editor_window ed(screen(), &w.data, &w.resources, "test");
    tess_test::captured_stream err;
    for (int size : main_window::zoom_levels) {
        ed.set_zoom(size, 0, 0);
        ed.view_x = 18;
        ed.view_y = 18;
        // A colour the checks below do not expect, so a pixel the frame failed to draw cannot pass
        // for black or for terrain.
        draw_rect(screen(), 0, 0, 1024, 768, color(9, 9, 9));
        ed.draw();
        // The missing tile (20, 20) lies two tiles in from the view's corner at (18, 18): at 16
        // pixels that is (160, 32).
        const int px = 128 + 2 * size, py = 2 * size;
        EXPECT_EQ(placeholder_light, pixel(px, py)) << size;
        if (size >= 16) {
            EXPECT_EQ(placeholder_dark, pixel(px + placeholder_square, py)) << size;
        }
        EXPECT_EQ(terrain_color(grass), pixel(px + size, py)) << size;
        // Hills at (50, 18): the small art covers the top-left half of its
        // tile at every level, the rest is black.
        const int hx = 128 + 32 * size, hy = 0;
        // At 32 pixels column 50 would start at 128 + 1024 = 1152, beyond the right edge, so there
        // is nothing to read; at 16 it starts at 640.
        if (128 + 32 * size < 1024) {
            EXPECT_EQ(terrain_color(hills), pixel(hx, hy)) << size;
            EXPECT_EQ(terrain_color(hills), pixel(hx + size / 2 - 1, hy + size / 2 - 1)) << size;
            EXPECT_EQ(black, pixel(hx + size / 2, hy + size - 1)) << size;
        }
    }
    const std::string said = err.release();
    EXPECT_NE(std::string::npos, said.find("Terrain at 5 not loaded at (20, 20)")) << said;
}

TEST(minimap, a_small_island_on_a_large_map_shows_and_the_outline_stays_readable) {
    test_world w(1024, 1024);
    // One minimap pixel stands for 16 by 16 tiles here, so this island of five by five is smaller
    // than a pixel and sampling at fixed points could miss it.
    for (int x = 700; x < 705; ++x)
        for (int y = 300; y < 305; ++y)
            w.world.set_terrain(x, y, grass);
    w.world.set_terrain(100, 900, hills); // a single tile
    editor_window ed(screen(), &w.data, &w.resources, "test");
    ed.view_x = 200;
    ed.view_y = 500;
    ed.draw();
    // The square map's minimap is square: 64 by 64 pixels from column 32.
    const SDL_Rect mini = ed.minimap_area();
    ASSERT_EQ(32, mini.x);
    ASSERT_EQ(64, mini.w);
    ASSERT_EQ(64, mini.h);
    // Looks through the minimap pixels that the tile rectangle falls on, both ends included. For
    // the island these are columns 32 + 43 to 32 + 44 and rows 18 to 19; one pixel of the colour
    // is enough.
    auto shows = [&](const color& c, int x0, int y0, int x1, int y1) {
        for (int i = y0 * 64 / 1024; i <= y1 * 64 / 1024; ++i)
            for (int j = 32 + x0 * 64 / 1024; j <= 32 + x1 * 64 / 1024; ++j)
                if (pixel(j, i) == c)
                    return true;
        return false;
    };
    EXPECT_TRUE(shows(terrain_color(grass), 700, 300, 704, 304));
    EXPECT_TRUE(shows(terrain_color(hills), 100, 900, 100, 900));
    // The view (28 x 24 tiles, 1.75 by 1.5 pixels) is outlined 6 by 6 around
    // where it lies: white edges, black inside them.
    int left = 128, right = -1, top = 64, bottom = -1;
    for (int i = 0; i < 64; ++i)
        for (int j = 0; j < 128; ++j)
            if (pixel(j, i) == white) {
                left = std::min(left, j), right = std::max(right, j);
                top = std::min(top, i), bottom = std::max(bottom, i);
            }
    EXPECT_EQ(6, right - left + 1);
    EXPECT_EQ(6, bottom - top + 1);
    // The outline is larger than the view and must enclose it. Columns 200 to 228 fall on pixels
    // 44 to 46, and rows 500 to 524 on pixels 31 to 32.
    EXPECT_LE(left, 32 + 200 * 64 / 1024);
    EXPECT_GE(right, 32 + 228 * 64 / 1024);
    EXPECT_LE(top, 500 * 64 / 1024);
    EXPECT_GE(bottom, 524 * 64 / 1024);
    EXPECT_EQ(black, pixel(left + 1, top + 1));
    EXPECT_EQ(black, pixel(right - 1, bottom - 1));

    // Painting at 4 pixels a tile shows on the minimap in the next frame.
    ed.set_zoom(4, 0, 0);
    ed.view_x = 400;
    ed.view_y = 600;
    ed.draw();
    // The desert must be absent before the click, or finding it afterwards would prove nothing.
    EXPECT_FALSE(shows(terrain_color(desert), 450, 650, 450, 650));
    ed.select_terrain(desert);
    // Tile (450, 650) is 50 tiles from the view's corner both ways, so its corner is at (328,
    // 200); the extra pixel puts the click inside it.
    ed.dispatch_input(
        mouse_event(SDL_MOUSEBUTTONDOWN, 128 + 50 * 4 + 1, 50 * 4 + 1, SDL_BUTTON_LEFT));
    ed.dispatch_input(
        mouse_event(SDL_MOUSEBUTTONUP, 128 + 50 * 4 + 1, 50 * 4 + 1, SDL_BUTTON_LEFT));
    ASSERT_EQ(desert, w.world.get_terrain(450, 650));
    ed.draw();
    EXPECT_TRUE(shows(terrain_color(desert), 450, 650, 450, 650));
}

TEST(minimap, a_map_loaded_in_place_is_sampled_anew) {
    test_world w(1024, 1024);
    // Handed to both draws, so the second one could wrongly reuse what the first one sampled.
    minimap_samples kept;
    surface_ptr target(create_surface_like(screen(), 128, 64));
    const SDL_Rect area = {0, 0, 128, 64};
    draw_minimap(target.get(), area, w.world, w.resources, tile_rect{0, 0, 0, 0}, map_sight(),
                 &kept);
    // The same size as the first map, so a check of the size alone would not tell that the samples
    // are out of date.
    map other(1024, 1024, terrain_table(), resource_table());
    for (int x = 0; x < 1024; ++x)
        for (int y = 0; y < 1024; ++y)
            other.set_terrain(x, y, grass);
    w.world = other; // as loading does: new grids of the same size
    draw_minimap(target.get(), area, w.world, w.resources, tile_rect{0, 0, 0, 0}, map_sight(),
                 &kept);
    // Opposite corners of the target: without the editor's square area the map fills all 128 by 64
    // pixels.
    EXPECT_EQ(terrain_color(grass), sdl_get_pixel(target.get(), 0, 0));
    EXPECT_EQ(terrain_color(grass), sdl_get_pixel(target.get(), 127, 63));
}

TEST(status_line, tells_the_tile_under_the_pointer_and_the_view) {
    test_world w(200, 150);
    map& m = w.world;
    m.set_terrain(12, 34, grass);
    m.set_resource(12, 34, wheat);
    m.set_river(12, 34, true);
    m.set_civ_start_position(coord(12, 34), 1);
    m.set_terrain(13, 34, hills);
    EXPECT_EQ((std::vector<std::string>{"Tile 12, 34", "Grassland", "Wheat, river",
                                        "Start: Blueland", "Zoom: 8 px", "Map: 200 x 150"}),
              status_lines(m, w.game, 12, 34, 8));
    // A tile without resource, river or start keeps empty lines in their places, so the zoom and
    // map lines do not move.
    EXPECT_EQ(
        (std::vector<std::string>{"Tile 13, 34", "Hills", "", "", "Zoom: 32 px", "Map: 200 x 150"}),
        status_lines(m, w.game, 13, 34, 32));
    m.set_river(13, 34, true);
    EXPECT_EQ("River", status_lines(m, w.game, 13, 34, 32)[2]);
    EXPECT_EQ((std::vector<std::string>{"Zoom: 32 px", "Map: 200 x 150"}),
              status_lines(m, w.game, -1, -1, 32));
    // Columns run from 0 to 199, so 200 is the first one off the map and gives the same two lines
    // as no tile at all.
    EXPECT_EQ(2u, status_lines(m, w.game, 200, 3, 32).size()) << "off the map";

    // Drawn at the bottom of the sidebar for the tile under the pointer.
    editor_window ed(screen(), &w.data, &w.resources, "test");
    ed.set_zoom(8, 0, 0);
    // Counts the pixel rows in the lower sidebar with at least one pure white pixel, a measure of
    // how much text is there without reading it.
    auto text_rows = [] {
        int rows = 0;
        for (int y = 600; y < 768; ++y) {
            bool ink = false;
            for (int x = 0; x < 128 && !ink; ++x)
                ink = pixel(x, y) == color(255, 255, 255);
            rows += ink;
        }
        return rows;
    };
    ed.draw();
    // The pointer has not been over the map yet, so this is the height of the zoom and map lines
    // alone.
    const int two_lines = text_rows();
    EXPECT_GT(two_lines, 10);
    // Three pixels into tile (12, 34): (227 - 128) / 8 = 12 and 275 / 8 = 34.
    ed.dispatch_input(motion_event(128 + 12 * 8 + 3, 34 * 8 + 3, 0));
    EXPECT_EQ(12, ed.pointer_x);
    EXPECT_EQ(34, ed.pointer_y);
    ed.draw();
    // Six lines have taken the place of two, so the inked rows must more than double.
    EXPECT_GT(text_rows(), two_lines * 2);
    ed.dispatch_input(motion_event(60, 300, 0)); // over the palette
    EXPECT_EQ(-1, ed.pointer_x);
}

// The tool's render command run as a user would: the PNG's size and its pixels at known
// tiles at every tile size, the banded picture against one view of the whole map drawn
// by the editor's renderer, large maps, and the refusals.
#include "default_tables.hpp"
#include "sdl_test_env.hpp"
#include "tool_fixture.hpp"

#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "graphics/gfx_config.hpp"
#include "graphics/gui_resources.hpp"
#include "graphics/map_renderer.hpp"
#include "graphics/surface_ptr.hpp"
#include "maptool/tool_ruleset.hpp"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

using namespace maptool_test;
using ::testing::HasSubstr;

struct rgba_picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px; // four bytes a pixel
    // Points at the red byte of a pixel, with green, blue and alpha after it. In a picture 40
    // wide, pixel (2, 1) starts at byte (40 + 2) * 4 = 168. Nothing checks the range, so x and y
    // must lie inside the picture.
    const std::uint8_t* at(int x, int y) const { return &px[(std::size_t(y) * w + x) * 4]; }
};

// Reports a file it cannot read as a test failure and carries on. If the header cannot be read,
// the picture stays 0 by 0 with no pixels, so at() has nothing to point into.
rgba_picture read_png(const std::string& path) {
    rgba_picture p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << "cannot read " << path << ": " << image.message;
        return p;
    }
    // Converts to four bytes a pixel whatever colour type the file has, which is the step at()
    // counts with. The size of the buffer depends on it, so it is set first.
    image.format = PNG_FORMAT_RGBA;
    p.w = int(image.width);
    p.h = int(image.height);
    p.px.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.px.data(), 0, nullptr))
        ADD_FAILURE() << "cannot read " << path << ": " << image.message;
    return p;
}

rgba_picture terrain_image(const char* name) {
    return read_png(std::string(TESS_DATA_DIR) + "/gfx/terrain_" + name + ".png");
}

// The mean of the f by f block of the 32-pixel image that becomes pixel (x, y) when the
// image shrinks by f.
int block_mean(const rgba_picture& image, int x, int y, int f, int channel) {
    // With f = 4, pixel (4, 4) is the mean of image pixels 16 to 19 in both directions. The
    // division drops the fraction, one reason why callers allow a small difference.
    int sum = 0;
    for (int j = 0; j < f; ++j)
        for (int i = 0; i < f; ++i)
            sum += image.at(x * f + i, y * f + j)[channel];
    return sum / (f * f);
}

int bright_pixels(const rgba_picture& p, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            n += p.at(x, y)[0] > 235 && p.at(x, y)[1] > 235 && p.at(x, y)[2] > 235;
    // Adds one for each pixel whose red, green and blue are all above 235. This finds the
    // near-white lettering of the names without knowing its shape.
    return n;
}

TEST(maptool_render, writes_the_map_at_each_tile_size_in_its_terrain_colours) {
    const tool_fixture f;
    f.save(f.clean_duo_map(), "duo.map");
    const rgba_picture meadow_art = terrain_image("meadow");
    const rgba_picture ocean_art = terrain_image("deep_ocean");
    for (int tile : {32, 16, 8, 4, 1}) {
        SCOPED_TRACE(tile);
        const std::string out = "duo-" + std::to_string(tile) + ".png";
        const tool_run r =
            f.run({"render", "-r", "duo", "duo.map", "-o", out, "--tile", std::to_string(tile)});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, out + ": " + std::to_string(40 * tile) + " x " +
                             std::to_string(40 * tile) + " pixels\n");
        const rgba_picture p = read_png(f.path(out));
        // The size has to be right before any pixel is looked up, so a wrong one ends the test
        // here.
        ASSERT_EQ(p.w, 40 * tile);
        ASSERT_EQ(p.h, 40 * tile);
        // Tile (5, 5) is meadow, (0, 0) deep ocean; within a tile, pixel (k, k).
        const int k = tile / 2;
        for (int c = 0; c < 3; ++c) {
            // One pixel a tile needs its own branch: with k = 0 and a factor of 32 the other
            // branch would expect the mean of the whole image, whereas the tool gives a single
            // pixel of it.
            if (tile == 1) { // the minimap's colour: the image's pixel (16, 16)
                EXPECT_EQ(p.at(5, 5)[c], meadow_art.at(16, 16)[c]);
                EXPECT_EQ(p.at(0, 0)[c], ocean_art.at(16, 16)[c]);
                continue;
            }
            // How many image pixels make one drawn pixel. For tile 8 the factor is 4 and k is 4,
            // so picture pixel (44, 44) in tile (5, 5) is compared with the mean of image pixels
            // 16 to 19. At tile 32 the factor is 1 and the block is one pixel.
            const int factor = 32 / tile;
            EXPECT_NEAR(p.at(5 * tile + k, 5 * tile + k)[c],
                        block_mean(meadow_art, k, k, factor, c), 2);
            EXPECT_NEAR(p.at(k, k)[c], block_mean(ocean_art, k, k, factor, c), 2);
        }
        // The names of the civilizations stand at their starts from 16 pixels a tile up.
        const int labelled = bright_pixels(p, 9 * tile, 20 * tile, 3 * tile, tile);
        if (tile >= 16)
            EXPECT_GT(labelled, 0);
        else
            EXPECT_EQ(labelled, 0);
    }
}

// SDL on the dummy driver with the editor's font, for drawing in the test itself.
tess_test::sdl_test_env* const sdl =
    tess_test::add_sdl_test_env({16, 16, SDL_SWSURFACE, /*images=*/true, /*font=*/true});

// Renders a map with the tool, draws the same map in one call of map_renderer, and compares every
// pixel. Rivers, names and changes of terrain are laid across the edges of blocks and bands, where
// a piece drawn on its own could lack what its neighbour contributes.
TEST(maptool_render, bands_and_blocks_give_the_picture_of_one_view_of_the_whole_map) {
    const tool_fixture f;
    const tess_test::default_tables tables;
    // 150 by 20 tiles at 32 pixels: three blocks of columns and three bands of rows.
    map m(150, 20, tables.terrain, tables.resources);
    // Patches 7 columns wide and up to 3 rows high, so terrain borders fall in many places
    // relative to the edges. For example, columns 0 to 6 of rows 1 and 2 are hills, and columns 7
    // to 13 beside them meadow. Rows 0 and 19 keep the terrain of a new map.
    for (int y = 1; y < 19; ++y)
        for (int x = 0; x < 150; ++x)
            m.set_terrain(x, y, (x / 7 + y / 3) % 3 == 0 ? hills : meadow);
    // The river runs along row 8 from column 40 to 89 and so passes the block edge before column
    // 64, where its two sides must join.
    for (int x = 40; x < 90; ++x)
        m.set_river(x, 8, true);
    m.set_resource(64, 9, 8);
    m.set_civ_start_position(coord(63, 8), 0);  // its name across a block's edge
    m.set_civ_start_position(coord(128, 7), 1); // just above a band's edge
    f.save(m, "long.map");
    const tool_run r = f.run({"render", "-r", "duo", "long.map", "-o", "long.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    const rgba_picture banded = read_png(f.path("long.png"));
    ASSERT_EQ(banded.w, 150 * 32);
    ASSERT_EQ(banded.h, 20 * 32);

    const std::string old = std::filesystem::current_path().string();
    // The current folder belongs to the whole process. It is changed only for loading the ruleset,
    // the graphics lists and the images, and is put back before the drawing starts.
    std::filesystem::current_path(f.dir.path()); // the graphics lists name ./gfx/ files
    ruleset_tables rules;
    ASSERT_TRUE(load_tool_ruleset("duo", rules));
    gfx_config config;
    load_gfx_config("duo", config);
    gui_resources res = make_gui_resources(sdl->font(), config);
    load_tile_images(res, config, rules.units, {rules.civs[0]->col, rules.civs[1]->col});
    std::filesystem::current_path(old);
    game_container game(rules.units, rules.advances, rules.improvements, rules.governments, &m, 3,
                        2, 1, 300);
    game.civs = rules.civs;
    // These masks put red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The comparison
    // below takes pixels apart with the same shifts, so the two must change together.
    surface_ptr whole(SDL_CreateRGBSurface(SDL_SWSURFACE, 150 * 32, 20 * 32, 32, 0x00ff0000,
                                           0x0000ff00, 0x000000ff, 0));
    // The view is as large as the surface, 4800 by 640 pixels, so a single draw covers all 150 by
    // 20 tiles and has no inner edges.
    render_view view;
    view.width = whole->w;
    view.height = whole->h;
    map_sight sight;
    sight.start_positions = true;
    map_renderer renderer;
    ASSERT_EQ(renderer.draw(whole.get(), m, game, res, view, sight), 0);
    // The elements copied from rules.civs refer to the same civilizations, so they are taken out
    // again before game is destroyed.
    game.civs.clear();

    // Counts all differences but remembers only the first, so a bad picture gives one message
    // instead of up to three million.
    long long different = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < whole->h; ++y)
        for (int x = 0; x < whole->w; ++x) {
            // A surface row may be longer than its pixels, so the row is found by stepping pitch
            // bytes, and only then is the address read as 32-bit pixels.
            const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(whole->pixels) + y * whole->pitch)[x];
            const std::uint8_t* q = banded.at(x, y);
            if (q[0] != std::uint8_t(p >> 16) || q[1] != std::uint8_t(p >> 8) ||
                q[2] != std::uint8_t(p)) {
                if (different++ == 0) {
                    first_x = x;
                    first_y = y;
                }
            }
        }
    EXPECT_EQ(different, 0) << "first at " << first_x << ", " << first_y;
    // The comparison would also pass if both pictures lacked the names, so this looks for
    // lettering in columns 62 to 64 of row 8, around the start at (63, 8).
    EXPECT_GT(bright_pixels(banded, 62 * 32, 8 * 32, 3 * 32, 32), 0);
    free_tile_images(res);
}

TEST(maptool_render, large_maps_at_one_and_four_pixels_a_tile) {
    const tool_fixture f;
    const tess_test::default_tables tables;
    map m(1024, 1024, tables.terrain, tables.resources);
    // A meadow block of columns 300 to 699 and rows 500 to 599, far from the map's edges, so that
    // a row or column put in the wrong place is likely to show.
    for (int y = 500; y < 600; ++y)
        for (int x = 300; x < 700; ++x)
            m.set_terrain(x, y, meadow);
    f.save(m, "big.map");
    const rgba_picture meadow_art = terrain_image("meadow");
    for (int tile : {1, 4}) {
        const std::string out = "big-" + std::to_string(tile) + ".png";
        const tool_run r = f.run({"render", "big.map", "-o", out, "--tile", std::to_string(tile)});
        ASSERT_EQ(r.status, 0) << r.err;
        const rgba_picture p = read_png(f.path(out));
        EXPECT_EQ(p.w, 1024 * tile);
        EXPECT_EQ(p.h, 1024 * tile);
        // The middle of tile (500, 550), inside the meadow: pixel (500, 550) at one pixel a tile
        // and (2002, 2202) at four.
        const int x = 1000 * tile / 2 + tile / 2, y = 1100 * tile / 2 + tile / 2;
        const int k = tile / 2, factor = 32 / tile;
        EXPECT_NEAR(p.at(x, y)[1],
                    tile == 1 ? meadow_art.at(16, 16)[1] : block_mean(meadow_art, k, k, factor, 1),
                    2);
    }
}

TEST(maptool_render, refuses_its_input_as_output_and_tile_sizes_it_does_not_draw) {
    const tool_fixture f;
    const std::string map_file = f.save(f.clean_duo_map(), "duo.map");
    const std::string before = tess_test::read_file(map_file);
    map foreign = f.clean_duo_map();
    foreign.set_terrain(3, 4, 15); // a terrain the graphics set has no image for
    f.save(foreign, "foreign.map");
    // Here the reason may stand anywhere in stderr. The input map is named in three ways, by its
    // plain name, through sub/.., and by the path that save returned, and each must be recognised
    // as the same file. Tile size 5 lies in the range 1 to 32 but is not drawn, while 64 is
    // already refused as out of range, so the messages differ.
    struct case_ {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"render", "duo.map", "-o", "duo.map"},
         "tessaria-maptool: render: duo.map is the input map; it is never written over"},
        {{"render", "duo.map", "-o", "./sub/../duo.map"}, "is the input map"},
        {{"render", "duo.map", "-o", map_file}, "is the input map"},
        {{"render", "duo.map", "-o", "x.png", "--tile", "5"},
         "tessaria-maptool: render: --tile must be 1, 4, 8, 16 or 32, not 5"},
        {{"render", "duo.map", "-o", "x.png", "--tile", "64"},
         "tessaria-maptool: render: --tile: '64' is not a number from 1 to 32"},
        {{"render", "duo.map"}, "tessaria-maptool: render needs -o OUT.png"},
        {{"render", "-o", "x.png"}, "tessaria-maptool: render needs one map file"},
        {{"render", "duo.map", "-o", "no/such/dir/x.png"}, "tessaria-maptool: could not write"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.args.back());
        const tool_run r = f.run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_THAT(r.err, HasSubstr(c.reason));
    }
    // The map must be unchanged byte for byte after the refusals. The check for x.png has to stand
    // before the last run, which does create that file.
    EXPECT_EQ(tess_test::read_file(map_file), before);
    EXPECT_FALSE(std::filesystem::exists(f.path("x.png")));

    // A terrain without art is drawn as the placeholder, noted once on stderr.
    const tool_run art_missing = f.run({"render", "foreign.map", "-o", "x.png"});
    EXPECT_EQ(art_missing.status, 0);
    EXPECT_THAT(art_missing.err, HasSubstr("Terrain at 15 not loaded at (3, 4)"));
    EXPECT_TRUE(std::filesystem::exists(f.path("x.png")));
}

} // namespace

// `render MAP -o OUT.png [--tile N]`: the whole map as the editor's view draws it, with
// SDL's dummy video driver instead of a display, written band by band into the PNG.
#include "maptool/commands.hpp"
#include "maptool/map_picture.hpp"
#include "maptool/png_rows.hpp"
#include "maptool/tool_map.hpp"
#include "maptool/tool_output.hpp"
#include "maptool/tool_ruleset.hpp"

#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "graphics/font_file.hpp"
#include "graphics/gfx_config.hpp"
#include "graphics/gui_resources.hpp"
#include "persist/map_files.hpp"
#include "world/map.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The editor's font and its size at 32 pixels a tile; labels are drawn from 16 pixels a
// tile up, in a font scaled with the tiles (smaller text would not be readable).
constexpr int font_size_at_32 = 12;
constexpr int smallest_labelled_tile = 16;
// The game state's rule constants only shape the forecasts of city labels; map files
// hold no cities.
constexpr int road_moves = 3, food_per_citizen = 2, anarchy_period = 1, round_limit = 300;

bool valid_tile(int tile) {
    return tile == 1 || tile == 4 || tile == 8 || tile == 16 || tile == 32;
}

// SDL, its image and font libraries and a tiny video mode on the dummy driver, so that
// images convert as on the screen; all shut down again when it goes.
class offscreen_sdl {
public:
    offscreen_sdl() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || !SDL_SetVideoMode(16, 16, 32, SDL_SWSURFACE)) {
            error_ = SDL_GetError();
            return;
        }
        IMG_Init(IMG_INIT_PNG);
        if (TTF_Init() != 0) {
            error_ = TTF_GetError();
            return;
        }
        ok_ = true;
    }
    ~offscreen_sdl() {
        if (TTF_WasInit())
            TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    offscreen_sdl(const offscreen_sdl&) = delete;
    offscreen_sdl& operator=(const offscreen_sdl&) = delete;
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    bool ok_ = false;
    std::string error_;
};

TTF_Font* open_font(int tile) {
    if (tile < smallest_labelled_tile)
        return nullptr;
    TTF_Font* font = TTF_OpenFont(font_file().c_str(), font_size_at_32 * tile / 32);
    if (!font)
        std::fprintf(stderr, "tessaria-maptool: no labels: %s\n", TTF_GetError());
    return font;
}

gfx_config read_gfx_config(const std::string& ruleset) {
    gfx_config config;
    load_gfx_config(ruleset, config);
    return config;
}

// The graphics set of the ruleset, with the font when labels are drawn; the renderer
// draws it at the picture's tile size (zoomed_art.hpp).
class render_art {
public:
    render_art(const std::string& ruleset, const ruleset_tables& rules, int tile)
        : font_(open_font(tile)), config_(read_gfx_config(ruleset)),
          res_(make_gui_resources(font_, config_)) {
        std::vector<color> colors;
        for (const civilization* c : rules.civs)
            colors.push_back(c ? c->col : color());
        load_tile_images(res_, config_, rules.units, colors);
    }
    ~render_art() {
        free_tile_images(res_);
        if (font_)
            TTF_CloseFont(font_);
    }
    render_art(const render_art&) = delete;
    render_art& operator=(const render_art&) = delete;
    gui_resources& resources() { return res_; }
    bool labels() const { return font_ != nullptr; }

private:
    TTF_Font* font_;
    gfx_config config_;
    gui_resources res_;
};

} // namespace

int run_render(const tool_options& options) {
    if (options.files.size() != 1)
        return tool_failure("render needs one map file");
    if (options.output.empty())
        return tool_failure("render needs -o OUT.png");
    if (!valid_tile(options.tile))
        return tool_failure("render: --tile must be 1, 4, 8, 16 or 32, not %d", options.tile);
    if (names_an_input(options.output_path, options.paths))
        return tool_failure("render: %s is the input map; it is never written over",
                            options.output.c_str());
    ruleset_tables rules;
    map m;
    if (!load_tool_ruleset(options.ruleset, rules) || !load_tool_map(options.paths[0], m))
        return status_failed;
    if (m.size_x() <= 0 || m.size_y() <= 0)
        return tool_failure("render: %s holds an empty map", options.files[0].c_str());

    const offscreen_sdl sdl;
    if (!sdl.ok())
        return tool_failure("render: cannot start SDL: %s", sdl.error().c_str());
    render_art art(options.ruleset, rules, options.tile);
    game_container game(rules.units, rules.advances, rules.improvements, rules.governments, &m,
                        road_moves, food_per_citizen, anarchy_period, round_limit);
    game.civs = rules.civs; // borrowed: the ruleset deletes them

    char what[128];
    std::snprintf(what, sizeof what, "rendering %lld x %lld pixels", picture_width(m, options.tile),
                  picture_height(m, options.tile));
    std::string reason;
    bool written;
    {
        progress_line progress(what);
        written = write_file_atomically(
            options.output_path,
            [&](std::FILE* file, std::string& why) {
                png_rows png;
                if (!png.begin(file, int(picture_width(m, options.tile)),
                               int(picture_height(m, options.tile)), why))
                    return false;
                const picture_rows rows = [&png](const std::uint8_t* rgb, std::string& r) {
                    return png.write_row(rgb, r);
                };
                const bool drawn =
                    options.tile == 1
                        ? write_map_overview(m, art.resources(), rows, why)
                        : write_map_picture(
                              m, game, art.resources(), options.tile, art.labels(), rows,
                              [&](long long done, long long total) {
                                  progress.update(done, total);
                              },
                              why);
                return drawn && png.finish(why);
            },
            reason);
    }
    game.civs.clear();
    if (!written)
        return tool_failure("could not write %s: %s", options.output.c_str(), reason.c_str());
    std::printf("%s: %lld x %lld pixels\n", options.output.c_str(), picture_width(m, options.tile),
                picture_height(m, options.tile));
    return status_ok;
}

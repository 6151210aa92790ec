// The map picture tile by tile: runs of plain tiles from terrain strips, the
// layers of every other tile, borders, units, cities and their labels, and
// the start names over them.
#include "graphics/map_renderer.hpp"

#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "graphics/draw.hpp"
#include "graphics/gui_resources.hpp"
#include "graphics/surface_lock.hpp"
#include "graphics/terrain_tile.hpp"
#include "graphics/unit_tile.hpp"
#include "world/city.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <cstdio>

namespace {

const color white(255, 255, 255);
const color black(0, 0, 0);

bool inside_grid(const map& m, int x, int y) {
    return x >= 0 && y >= 0 && x < m.size_x() && y < m.size_y();
}

} // namespace

// What one call of draw works on, so that its steps need not pass it around.
class map_renderer::frame {
public:
    frame(map_renderer& r, SDL_Surface* target_, const map& m_, const game_container& game_,
          gui_resources& res_, const render_view& view_, const map_sight& sight_)
        : renderer(r), target(target_), m(m_), game(game_), res(res_), view(view_), sight(sight_) {}

    int draw_map();

private:
    map_renderer& renderer;
    SDL_Surface* target;
    const map& m;
    const game_container& game;
    gui_resources& res;
    const render_view& view;
    const map_sight& sight;

    // v is the tile's visibility (map_sight), asked once per tile.
    bool covers_tile(int x, int y, int v) const;
    bool plain_tile(int x, int y, int v) const;
    int fail_rest(int px, int py);
    int draw_tile(int x, int y, int px, int py, int v);
    int draw_start_positions();
    int draw_unit(const unit& u);
    int draw_city(const city& c);
    void draw_borders(int x, int y, int px, int py);
    bool civ_color(int civ, color& c) const;
};

map_renderer::~map_renderer() {
    for (const strip& s : strips)
        SDL_FreeSurface(s.tiles);
}

int map_renderer::draw(SDL_Surface* target, const map& m, const game_container& game,
                       gui_resources& res, const render_view& view, const map_sight& sight) {
    fit_strips(target, view);
    const int result = frame(*this, target, m, game, res, view, sight).draw_map();
    labels.end_frame();
    return result;
}

bool map_renderer::strip_shape::operator==(const strip_shape& o) const {
    return w == o.w && h == o.h && bits == o.bits && rmask == o.rmask && gmask == o.gmask &&
           bmask == o.bmask;
}

void map_renderer::fit_strips(const SDL_Surface* target, const render_view& view) {
    const SDL_PixelFormat* f = target->format;
    const strip_shape now = {
        view.cols() * view.tile_w, view.tile_h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask};
    if (now == shape)
        return;
    for (const strip& s : strips)
        SDL_FreeSurface(s.tiles);
    strips.clear();
    shape = now;
}

SDL_Surface* map_renderer::terrain_strip(SDL_Surface* image, int t, const SDL_Surface* target,
                                         const render_view& view) {
    if (strips.size() <= std::size_t(t))
        strips.resize(std::size_t(t) + 1, strip{nullptr, nullptr});
    strip& s = strips[std::size_t(t)];
    if (s.source == image && s.tiles)
        return s.tiles;
    SDL_FreeSurface(s.tiles);
    s.source = image;
    s.tiles = nullptr;
    SDL_Surface* tile = SDL_ConvertSurface(image, target->format, SDL_SWSURFACE);
    if (!tile)
        return nullptr;
    SDL_SetAlpha(tile, 0, SDL_ALPHA_OPAQUE);
    const int w = view.tile_w, h = view.tile_h;
    SDL_Surface* tiles =
        SDL_CreateRGBSurface(SDL_SWSURFACE, view.cols() * w, h, tile->format->BitsPerPixel,
                             tile->format->Rmask, tile->format->Gmask, tile->format->Bmask, 0);
    for (int i = 0; tiles && i < view.cols(); ++i) {
        SDL_Rect from = {0, 0, Uint16(w), Uint16(h)};
        SDL_Rect to = {Sint16(i * w), 0, 0, 0};
        if (SDL_BlitSurface(tile, &from, tiles, &to) != 0) {
            SDL_FreeSurface(tiles);
            tiles = nullptr;
        }
    }
    SDL_FreeSurface(tile);
    s.tiles = tiles;
    return tiles;
}

bool map_renderer::frame::civ_color(int civ, color& c) const {
    const auto& civs = game.civs;
    if (civ < 0 || static_cast<std::size_t>(civ) >= civs.size() || !civs[std::size_t(civ)])
        return false;
    c = civs[std::size_t(civ)]->col;
    return true;
}

// Whether drawing tile (x, y) paints every pixel of it: an opaque terrain
// image of at least the tile's size. Other tiles are cleared to black first,
// which gives the picture of clearing the whole area before drawing it.
bool map_renderer::frame::covers_tile(int x, int y, int v) const {
    if (!inside_grid(m, x, y) || v == 0)
        return false;
    const int t = m.get_terrain(x, y);
    const auto& images = res.terrain_images;
    if (t < 0 || static_cast<std::size_t>(t) >= images.size())
        return false;
    const SDL_Surface* image = images[std::size_t(t)];
    return image && !(image->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) && image->w >= view.tile_w &&
           image->h >= view.tile_h;
}

// A tile that shows nothing but its opaque terrain (no river, improvement,
// resource, border, unit or city, fully in sight): runs of them in a row are
// drawn with one blit from a strip of that terrain.
bool map_renderer::frame::plain_tile(int x, int y, int v) const {
    if (v != 2 || !covers_tile(x, y, v))
        return false;
    if (m.has_river(x, y) || m.get_improvements(x, y) != 0 || !m.units_on_spot(x, y).empty() ||
        m.city_on_spot(x, y))
        return false;
    const int r = m.get_resource(x, y);
    if (r != 0 && res.resource_images.count(r))
        return false;
    const int owner = m.get_land_owner(x, y);
    return m.get_land_owner(x - 1, y) == owner && m.get_land_owner(x + 1, y) == owner &&
           m.get_land_owner(x, y - 1) == owner && m.get_land_owner(x, y + 1) == owner;
}

// Bottom row first, so that a city's labels, which hang below its tile, lie
// over the row beneath instead of being painted over by it.
int map_renderer::frame::draw_map() {
    const int tile_w = view.tile_w, tile_h = view.tile_h;
    const int cols = view.cols();
    for (int row = view.rows() - 1; row >= 0; --row) {
        const int y = m.wrap_y(view.origin_y + row);
        const int py = view.top + row * tile_h;
        // A run of plain tiles of one terrain waiting to be drawn.
        int run_col = 0, run_len = 0;
        SDL_Surface* run = nullptr;
        auto flush = [&]() {
            if (run_len == 0)
                return 0;
            SDL_Rect from = {0, 0, Uint16(run_len * tile_w), Uint16(tile_h)};
            SDL_Rect to = {Sint16(view.left + run_col * tile_w), Sint16(py), 0, 0};
            run_len = 0;
            if (SDL_BlitSurface(run, &from, target, &to) == 0)
                return 0;
            std::fprintf(stderr, "Unable to blit surface: %s\n", SDL_GetError());
            return 1;
        };
        for (int col = 0; col < cols; ++col) {
            const int x = m.wrap_x(view.origin_x + col);
            const int px = view.left + col * tile_w;
            const int v = inside_grid(m, x, y) ? sight.tile_visibility(x, y) : 0;
            if (plain_tile(x, y, v)) {
                const int t = m.get_terrain(x, y);
                SDL_Surface* tiles =
                    renderer.terrain_strip(res.terrain_images[std::size_t(t)], t, target, view);
                if (tiles && run_len > 0 && tiles == run) {
                    ++run_len;
                    continue;
                }
                if (tiles) {
                    if (flush() != 0)
                        return fail_rest(px, py);
                    run = tiles;
                    run_col = col;
                    run_len = 1;
                    continue;
                }
            }
            if (flush() != 0)
                return fail_rest(px, py);
            if (!covers_tile(x, y, v))
                draw_rect(target, px, py, tile_w, tile_h, black);
            // A map smaller than the view leaves the rest of the area black.
            if (!inside_grid(m, x, y) || draw_tile(x, y, px, py, v) == 0)
                continue;
            return fail_rest(px + tile_w, py);
        }
        if (flush() != 0)
            return fail_rest(view.left + cols * tile_w, py);
    }
    return sight.start_positions ? draw_start_positions() : 0;
}

// After a failed layer the tiles not drawn yet stay black: the rest of the
// row from pixel px on and every row above it.
int map_renderer::frame::fail_rest(int px, int py) {
    const int right = view.left + view.width;
    draw_rect(target, px, py, right - px, view.tile_h, black);
    draw_rect(target, view.left, view.top, view.width, py - view.top, black);
    return 1;
}

int map_renderer::frame::draw_start_positions() {
    const auto& civs = game.civs;
    for (int row = view.rows() - 1; row >= 0; --row)
        for (int col = 0; col < view.cols(); ++col) {
            const int x = view.origin_x + col, y = view.origin_y + row;
            const int owner = m.start_position_owner(x, y);
            if (owner < 0 || static_cast<std::size_t>(owner) >= civs.size() ||
                !civs[std::size_t(owner)])
                continue;
            if (renderer.labels.draw(target, res.font, civs[std::size_t(owner)]->civname,
                                     view.tile_x(m, x) + view.tile_w / 2,
                                     view.tile_y(m, y) + view.tile_h / 2, white, true) != 0)
                return 1;
        }
    return 0;
}

int map_renderer::frame::draw_tile(int x, int y, int px, int py, int v) {
    if (v == 0)
        return 0;
    if (draw_terrain_tile(x, y, px, py, v == 1, m, res, res.resource_images, true, true,
                          sight.known_advances, target) != 0)
        return 1;
    draw_borders(x, y, px, py);
    const auto& units = m.units_on_spot(x, y);
    if (!units.empty() && v == 2) {
        const unit* u = units.front();
        if (u && sight.show_unit(*u) && draw_unit(*u) != 0)
            return 1;
    }
    if (const city* c = m.city_on_spot(x, y))
        return draw_city(*c);
    return 0;
}

// A line along each side where the neighbour has another owner, in the tile
// owner's colour (or the neighbour's, when the tile has none).
void map_renderer::frame::draw_borders(int x, int y, int px, int py) {
    const int tile_w = view.tile_w, tile_h = view.tile_h;
    const int owner = m.get_land_owner(x, y);
    const int nx[4] = {x - 1, x + 1, x, x};
    const int ny[4] = {y, y, y - 1, y + 1};
    const int x0[4] = {px, px + tile_w, px, px};
    const int y0[4] = {py, py, py, py + tile_h};
    const int x1[4] = {px, px + tile_w, px + tile_w, px + tile_w};
    const int y1[4] = {py + tile_h, py + tile_h, py, py + tile_h};
    for (int i = 0; i < 4; ++i) {
        const int other = m.get_land_owner(nx[i], ny[i]);
        if (other == owner)
            continue;
        color c;
        if (!civ_color(owner != -1 ? owner : other, c))
            continue;
        const surface_lock lock(target);
        if (lock.ok())
            draw_line(target, x0[i], y0[i], x1[i], y1[i], c);
    }
}

int map_renderer::frame::draw_unit(const unit& u) {
    if (!view.in_view(m, u.xpos, u.ypos))
        return 0;
    color c;
    if (!civ_color(u.civ_id, c))
        return 0;
    // A unit type the loaded images do not know is drawn as nothing.
    if (u.uconf_id < 0 || static_cast<std::size_t>(u.uconf_id) >= res.unit_images.size())
        return 0;
    SDL_Surface* image = get_unit_tile(res, u, c);
    if (!image)
        return 0;
    return draw_image(view.tile_x(m, u.xpos), view.tile_y(m, u.ypos), image, target);
}

int map_renderer::frame::draw_city(const city& c) {
    if (!view.in_view(m, c.xpos, c.ypos))
        return 0;
    color owner;
    if (!civ_color(c.civ_id, owner))
        return 0;
    const int tile_w = view.tile_w, tile_h = view.tile_h;
    const int sx = view.tile_x(m, c.xpos), sy = view.tile_y(m, c.ypos);
    const auto& images = res.city_images;
    SDL_Surface* image = static_cast<std::size_t>(c.civ_id) < images.size()
                             ? images[std::size_t(c.civ_id)]
                             : nullptr;
    if (image && draw_image(sx, sy, image, target) != 0)
        return 1;
    if (!view.in_view(m, c.xpos + 1, c.ypos) || !view.in_view(m, c.xpos - 1, c.ypos) ||
        !view.in_view(m, c.xpos, c.ypos + 1))
        return 0; // no labels near the view's edges
    const bool details = sight.show_city_details(c);
    char text[64];
    if (details) {
        const int n = game.city_growth_turns(c);
        if (n != 0)
            std::snprintf(text, sizeof text, "%d %s (%d)", c.city_size, c.cityname.c_str(), n);
        else
            std::snprintf(text, sizeof text, "%d %s (-)", c.city_size, c.cityname.c_str());
    } else {
        std::snprintf(text, sizeof text, "%d %s", c.city_size, c.cityname.c_str());
    }
    label_cache& labels = renderer.labels;
    if (labels.draw(target, res.font, text, sx + tile_w / 2, sy + tile_h, white, true) != 0)
        return 1;
    if (!details)
        return 0;
    const int id = c.production.current_production_id;
    std::snprintf(text, sizeof text, "(-)");
    if (id >= 0) {
        const char* name = nullptr;
        int n = 0;
        if (c.production.current_production_unit) {
            const auto it = game.unit_confs.find(id);
            if (it != game.unit_confs.end()) {
                name = it->second.unit_name.c_str();
                n = game.city_production_turns(c, it->second);
            }
        } else {
            const auto it = game.city_improvements.find(static_cast<unsigned int>(id));
            if (it != game.city_improvements.end()) {
                name = it->second.improv_name.c_str();
                n = game.city_production_turns(c, it->second);
            }
        }
        if (name && n != 0)
            std::snprintf(text, sizeof text, "%s (%d)", name, n);
        else if (name)
            std::snprintf(text, sizeof text, "%s (-)", name);
    }
    if (labels.draw(target, res.font, text, sx + tile_w / 2, sy + tile_h * 3 / 2, white, true) !=
        0) {
        std::fprintf(stderr, "Could not draw production text.\n");
        return 1;
    }
    return 0;
}

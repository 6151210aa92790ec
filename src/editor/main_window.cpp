// Draws the world map tile by tile, the sidebar's minimap, and translates the
// arrow keys and mouse into scrolling and the tracked tile.
#include "editor/main_window.hpp"

#include "editor/game_data.hpp"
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

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const color white(255, 255, 255);
const color black(0, 0, 0);

bool inside_grid(const map& m, int x, int y) {
    return x >= 0 && y >= 0 && x < m.size_x() && y < m.size_y();
}

// The minimap colour of a terrain image: its pixel at (16, 16), or its centre
// pixel when it is smaller than that.
color sample_color(SDL_Surface* image) {
    int x = 16, y = 16;
    if (image->w <= x || image->h <= y) {
        x = image->w / 2;
        y = image->h / 2;
    }
    return sdl_get_pixel(image, x, y);
}

// Puts pixels of a locked surface, mapping each colour once: a 32-bit
// surface is written directly, others through sdl_put_pixel.
class pixel_writer {
public:
    explicit pixel_writer(SDL_Surface* s) : surface(s) {}
    void operator()(int x, int y, const color& c) {
        if (surface->format->BytesPerPixel != 4) {
            sdl_put_pixel(surface, x, y, c);
            return;
        }
        if (!(c == last)) {
            last = c;
            mapped = SDL_MapRGB(surface->format, Uint8(c.r), Uint8(c.g), Uint8(c.b));
        }
        if (x >= 0 && y >= 0 && x < surface->w && y < surface->h)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                      y * surface->pitch)[x] = mapped;
    }

private:
    SDL_Surface* surface;
    color last{-1, -1, -1};
    Uint32 mapped = 0;
};

} // namespace

main_window::main_window(SDL_Surface* screen_, game_data* game_, gui_resources* resources_,
                         int sidebar_size_)
    : tessaria_window(screen_, game_, resources_), tile_w(tile_width), tile_h(tile_height),
      view_cols((screen_->w + tile_width - 1) / tile_width),
      view_rows((screen_->h + tile_height - 1) / tile_height), view_x(0), view_y(0),
      mouse_down_x(-1), mouse_down_y(-1), sidebar_size(sidebar_size_) {}

main_window::~main_window() {
    for (const strip& s : strips)
        SDL_FreeSurface(s.tiles);
    SDL_FreeSurface(black_sidebar);
}

map& main_window::world() const {
    return *game->game_map;
}

int main_window::tile_screen_x(int x) const {
    return world().wrap_x(sidebar_size + x - view_x) * tile_w;
}

int main_window::tile_screen_y(int y) const {
    return world().wrap_y(y - view_y) * tile_h;
}

bool main_window::in_view(int x, int y) const {
    if (y < view_y || y > view_y + view_rows)
        return false;
    const int sx = world().size_x();
    return (view_x <= x && x <= view_x + view_cols) ||
           (view_x <= x + sx && x + sx <= view_x + view_cols);
}

void main_window::tile_at(int px, int py, int& x, int& y) const {
    const int a = px - tile_w * sidebar_size;
    if (a < 0) {
        x = -1;
        y = -1;
        return;
    }
    x = world().wrap_x(a / tile_w + view_x);
    y = world().wrap_y(py / tile_h + view_y);
}

int main_window::visible_cols() const {
    const int area = screen->w - sidebar_size * tile_w;
    return area > 0 ? (area + tile_w - 1) / tile_w : 0;
}

void main_window::clamp_view() {
    const map& m = world();
    if (m.x_wrapping())
        view_x = m.size_x() > 0 ? m.wrap_x(view_x) : 0;
    else
        view_x = std::max(0, std::min(view_x, m.size_x() - visible_cols()));
    if (m.y_wrapping())
        view_y = m.size_y() > 0 ? m.wrap_y(view_y) : 0;
    else
        view_y = std::max(0, std::min(view_y, m.size_y() - view_rows));
}

bool main_window::civ_color(int civ, color& c) const {
    const auto& civs = game->game_state->civs;
    if (civ < 0 || static_cast<std::size_t>(civ) >= civs.size() || !civs[std::size_t(civ)])
        return false;
    c = civs[std::size_t(civ)]->col;
    return true;
}

int main_window::draw() {
    const int sidebar_px = sidebar_size * tile_w;
    if (sidebar_size > 0) {
        clear_sidebar(sidebar_px);
        draw_sidebar();
    }
    draw_map(); // a failure only cuts this frame's map short
    draw_overlay();
    labels.end_frame();
    if (SDL_Flip(screen) != 0) {
        std::fprintf(stderr, "Unable to flip: %s\n", SDL_GetError());
        return 1;
    }
    return 0;
}

// Black over the sidebar. Copied from a black surface rather than filled:
// the copy writes whole cache lines without reading them first, which counts
// when the screen is memory shared with the display server.
void main_window::clear_sidebar(int width) {
    if (!black_sidebar || black_sidebar->w != width || black_sidebar->h != screen->h) {
        SDL_FreeSurface(black_sidebar);
        const SDL_PixelFormat* f = screen->format;
        black_sidebar = SDL_CreateRGBSurface(SDL_SWSURFACE, width, screen->h, f->BitsPerPixel,
                                             f->Rmask, f->Gmask, f->Bmask, f->Amask);
        if (black_sidebar)
            SDL_FillRect(black_sidebar, nullptr, SDL_MapRGB(black_sidebar->format, 0, 0, 0));
    }
    SDL_Rect to = {0, 0, 0, 0};
    if (!black_sidebar || SDL_BlitSurface(black_sidebar, nullptr, screen, &to) != 0)
        draw_rect(screen, 0, 0, width, screen->h, black);
}

// Whether drawing tile (x, y) paints every pixel of it: an opaque terrain
// image of at least the tile's size. Other tiles are cleared to black first,
// which gives the picture of clearing the whole map area before drawing it.
bool main_window::covers_tile(int x, int y) const {
    const map& m = world();
    if (!inside_grid(m, x, y) || tile_visibility(x, y) == 0)
        return false;
    const int t = m.get_terrain(x, y);
    const auto& images = resources->terrain_images;
    if (t < 0 || static_cast<std::size_t>(t) >= images.size())
        return false;
    const SDL_Surface* image = images[std::size_t(t)];
    return image && !(image->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) && image->w >= tile_w &&
           image->h >= tile_h;
}

bool main_window::plain_tile(int x, int y) const {
    if (!covers_tile(x, y) || tile_visibility(x, y) != 2)
        return false;
    const map& m = world();
    if (m.has_river(x, y) || m.get_improvements(x, y) != 0 || !m.units_on_spot(x, y).empty() ||
        m.city_on_spot(x, y))
        return false;
    const int r = m.get_resource(x, y);
    if (r != 0 && resources->resource_images.count(r))
        return false;
    const int owner = m.get_land_owner(x, y);
    return m.get_land_owner(x - 1, y) == owner && m.get_land_owner(x + 1, y) == owner &&
           m.get_land_owner(x, y - 1) == owner && m.get_land_owner(x, y + 1) == owner;
}

// view_cols copies of terrain image t side by side, in the screen's format;
// null when it cannot be made (the tiles are then drawn one by one).
SDL_Surface* main_window::terrain_strip(int t) {
    SDL_Surface* image = resources->terrain_images[std::size_t(t)];
    if (strips.size() <= std::size_t(t))
        strips.resize(std::size_t(t) + 1, strip{nullptr, nullptr});
    strip& s = strips[std::size_t(t)];
    if (s.source == image && s.tiles)
        return s.tiles;
    SDL_FreeSurface(s.tiles);
    s.source = image;
    s.tiles = nullptr;
    SDL_Surface* tile = SDL_DisplayFormat(image);
    if (!tile)
        return nullptr;
    SDL_SetAlpha(tile, 0, SDL_ALPHA_OPAQUE);
    SDL_Surface* tiles =
        SDL_CreateRGBSurface(SDL_SWSURFACE, view_cols * tile_w, tile_h, tile->format->BitsPerPixel,
                             tile->format->Rmask, tile->format->Gmask, tile->format->Bmask, 0);
    for (int i = 0; tiles && i < view_cols; ++i) {
        SDL_Rect from = {0, 0, Uint16(tile_w), Uint16(tile_h)};
        SDL_Rect to = {Sint16(i * tile_w), 0, 0, 0};
        if (SDL_BlitSurface(tile, &from, tiles, &to) != 0) {
            SDL_FreeSurface(tiles);
            tiles = nullptr;
        }
    }
    SDL_FreeSurface(tile);
    s.tiles = tiles;
    return tiles;
}

// Bottom row first, so that a city's labels, which hang below its tile, lie
// over the row beneath instead of being painted over by it.
int main_window::draw_map() {
    const map& m = world();
    const int left = sidebar_size * tile_w;
    for (int row = view_rows - 1; row >= 0; --row) {
        const int y = m.wrap_y(view_y + row);
        const int py = row * tile_h;
        // A run of plain tiles of one terrain waiting to be drawn.
        int run_col = 0, run_len = 0;
        SDL_Surface* run = nullptr;
        auto flush = [&]() {
            if (run_len == 0)
                return 0;
            SDL_Rect from = {0, 0, Uint16(run_len * tile_w), Uint16(tile_h)};
            SDL_Rect to = {Sint16(left + run_col * tile_w), Sint16(py), 0, 0};
            run_len = 0;
            if (SDL_BlitSurface(run, &from, screen, &to) == 0)
                return 0;
            std::fprintf(stderr, "Unable to blit surface: %s\n", SDL_GetError());
            return 1;
        };
        for (int col = 0; col < view_cols; ++col) {
            const int x = m.wrap_x(view_x + col);
            const int px = left + col * tile_w;
            if (plain_tile(x, y)) {
                SDL_Surface* tiles = terrain_strip(m.get_terrain(x, y));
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
            if (!covers_tile(x, y))
                draw_rect(screen, px, py, tile_w, tile_h, black);
            // A map smaller than the view leaves the rest of the area black.
            if (!inside_grid(m, x, y) || draw_tile(x, y, px, py) == 0)
                continue;
            return fail_rest(px + tile_w, py);
        }
        if (flush() != 0)
            return fail_rest(left + view_cols * tile_w, py);
    }
    return show_start_positions() ? draw_start_positions() : 0;
}

// After a failed layer the tiles not drawn yet stay black: the rest of the
// row from pixel px on and every row above it.
int main_window::fail_rest(int px, int py) {
    const int left = sidebar_size * tile_w;
    draw_rect(screen, px, py, screen->w - px, tile_h, black);
    draw_rect(screen, left, 0, screen->w - left, py, black);
    return 1;
}

int main_window::draw_start_positions() {
    const map& m = world();
    const auto& civs = game->game_state->civs;
    for (int row = view_rows - 1; row >= 0; --row)
        for (int col = 0; col < view_cols; ++col) {
            const int x = view_x + col, y = view_y + row;
            const int owner = m.start_position_owner(x, y);
            if (owner < 0 || static_cast<std::size_t>(owner) >= civs.size() ||
                !civs[std::size_t(owner)])
                continue;
            if (labels.draw(screen, resources->font, civs[std::size_t(owner)]->civname,
                            tile_screen_x(x) + tile_w / 2, tile_screen_y(y) + tile_h / 2, white,
                            true) != 0)
                return 1;
        }
    return 0;
}

int main_window::draw_tile(int x, int y, int px, int py) {
    const int v = tile_visibility(x, y);
    if (v == 0)
        return 0;
    const map& m = world();
    if (draw_terrain_tile(x, y, px, py, v == 1, m, *resources, resources->resource_images, true,
                          true, known_advances(), screen) != 0)
        return 1;
    draw_borders(x, y, px, py);
    const auto& units = m.units_on_spot(x, y);
    if (!units.empty() && v == 2) {
        const unit* u = units.front();
        if (u && show_unit(*u) && draw_unit(*u) != 0)
            return 1;
    }
    if (const city* c = m.city_on_spot(x, y))
        return draw_city(*c);
    return 0;
}

// A line along each side where the neighbour has another owner, in the tile
// owner's colour (or the neighbour's, when the tile has none).
void main_window::draw_borders(int x, int y, int px, int py) {
    const map& m = world();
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
        const surface_lock lock(screen);
        if (lock.ok())
            draw_line(screen, x0[i], y0[i], x1[i], y1[i], c);
    }
}

int main_window::draw_unit(const unit& u) {
    if (!in_view(u.xpos, u.ypos))
        return 0;
    color c;
    if (!civ_color(u.civ_id, c))
        return 0;
    // A unit type the loaded images do not know is drawn as nothing.
    if (u.uconf_id < 0 || static_cast<std::size_t>(u.uconf_id) >= resources->unit_images.size())
        return 0;
    SDL_Surface* image = get_unit_tile(*resources, u, c);
    if (!image)
        return 0;
    return draw_image(tile_screen_x(u.xpos), tile_screen_y(u.ypos), image, screen);
}

int main_window::draw_city(const city& c) {
    if (!in_view(c.xpos, c.ypos))
        return 0;
    color owner;
    if (!civ_color(c.civ_id, owner))
        return 0;
    const int sx = tile_screen_x(c.xpos), sy = tile_screen_y(c.ypos);
    const auto& images = resources->city_images;
    SDL_Surface* image = static_cast<std::size_t>(c.civ_id) < images.size()
                             ? images[std::size_t(c.civ_id)]
                             : nullptr;
    if (image && draw_image(sx, sy, image, screen) != 0)
        return 1;
    if (!in_view(c.xpos + 1, c.ypos) || !in_view(c.xpos - 1, c.ypos) ||
        !in_view(c.xpos, c.ypos + 1))
        return 0; // no labels near the view's edges
    game_container& g = *game->game_state;
    const bool details = show_city_details(c);
    char text[64];
    if (details) {
        const int n = g.city_growth_turns(c);
        if (n != 0)
            std::snprintf(text, sizeof text, "%d %s (%d)", c.city_size, c.cityname.c_str(), n);
        else
            std::snprintf(text, sizeof text, "%d %s (-)", c.city_size, c.cityname.c_str());
    } else {
        std::snprintf(text, sizeof text, "%d %s", c.city_size, c.cityname.c_str());
    }
    if (labels.draw(screen, resources->font, text, sx + tile_w / 2, sy + tile_h, white, true) != 0)
        return 1;
    if (!details)
        return 0;
    const int id = c.production.current_production_id;
    std::snprintf(text, sizeof text, "(-)");
    if (id >= 0) {
        const char* name = nullptr;
        int n = 0;
        if (c.production.current_production_unit) {
            const auto it = g.unit_confs.find(id);
            if (it != g.unit_confs.end()) {
                name = it->second.unit_name.c_str();
                n = g.city_production_turns(c, it->second);
            }
        } else {
            const auto it = g.city_improvements.find(static_cast<unsigned int>(id));
            if (it != g.city_improvements.end()) {
                name = it->second.improv_name.c_str();
                n = g.city_production_turns(c, it->second);
            }
        }
        if (name && n != 0)
            std::snprintf(text, sizeof text, "%s (%d)", name, n);
        else if (name)
            std::snprintf(text, sizeof text, "%s (-)", name);
    }
    if (labels.draw(screen, resources->font, text, sx + tile_w / 2, sy + tile_h * 3 / 2, white,
                    true) != 0) {
        std::fprintf(stderr, "Could not draw production text.\n");
        return 1;
    }
    return 0;
}

void main_window::draw_minimap() {
    const int w = sidebar_size * tile_w;
    const int h = sidebar_size * tile_h / 2;
    if (h <= 0 || w <= 0)
        return;
    const map& m = world();
    const int size_x = m.size_x(), size_y = m.size_y();
    if (size_x <= 0 || size_y <= 0)
        return;
    // One colour per terrain id, read once per frame; a missing image is
    // reported once per frame, not once per pixel.
    const auto& images = resources->terrain_images;
    std::vector<color> terrain_colors(images.size(), black);
    for (std::size_t t = 0; t < images.size(); ++t)
        if (images[t])
            terrain_colors[t] = sample_color(images[t]);
    std::vector<char> reported(images.size(), 0);
    char reported_unknown = 0;

    // The view's outline: its first and last rows and columns, the columns
    // continuing on the map's left side when the view runs over the seam.
    const int first_col = view_x, last_col = view_x + visible_cols() - 1;
    const int first_row = view_y, last_row = view_y + view_rows - 1;
    const int last_wrapped = m.wrap_x(last_col);
    const bool seam = last_wrapped < first_col;
    const std::size_t columns = static_cast<std::size_t>(w);
    std::vector<int> col_x(columns);
    std::vector<char> in_cols(columns), edge_col(columns);
    for (int j = 0; j < w; ++j) {
        const int mx = static_cast<int>(static_cast<long long>(size_x) * j / w);
        const bool in_view_cols = first_col <= mx && mx <= last_col;
        const bool wrapped_cols = seam && mx <= last_wrapped;
        col_x[std::size_t(j)] = mx;
        in_cols[std::size_t(j)] = in_view_cols || wrapped_cols;
        edge_col[std::size_t(j)] = (in_view_cols && (mx == first_col || mx == last_col)) ||
                                   (wrapped_cols && mx == last_wrapped);
    }

    const surface_lock lock(screen);
    if (!lock.ok())
        return;
    pixel_writer put(screen);
    for (int i = 0; i < h; ++i) {
        const int my = static_cast<int>(static_cast<long long>(size_y) * i / h);
        const bool in_rows = first_row <= my && my <= last_row;
        const bool edge_row = my == first_row || my == last_row;
        for (int j = 0; j < w; ++j) {
            const std::size_t k = std::size_t(j);
            const int mx = col_x[k];
            if (in_rows && in_cols[k] && (edge_row || edge_col[k])) {
                put(j, i, white);
                continue;
            }
            if (tile_visibility(mx, my) <= 0)
                continue;
            const int* cell = m.terrain.get(mx, my); // inside the grid: no folding needed
            const int t = cell ? *cell : -1;
            const bool known = t >= 0 && static_cast<std::size_t>(t) < images.size();
            if (!known || !images[std::size_t(t)]) {
                char& once = known ? reported[std::size_t(t)] : reported_unknown;
                if (!once)
                    std::fprintf(stderr, "Terrain at %d not loaded at (%d, %d)\n", t, mx, my);
                once = 1;
            }
            put(j, i, known ? terrain_colors[std::size_t(t)] : black);
        }
    }
    // No update of the rectangle of its own: the frame's flip shows it, and an
    // update waits for the display server once more on every frame.
}

void main_window::scroll(int dx, int dy) {
    map& m = world();
    bool moved = false;
    if (dx < 0 && (view_x > 0 || m.x_wrapping())) {
        view_x = m.wrap_x(view_x - 1);
        moved = true;
    } else if (dx > 0 && (view_x < m.size_x() - visible_cols() || m.x_wrapping())) {
        view_x = m.wrap_x(view_x + 1);
        moved = true;
    } else if (dy < 0 && (view_y > 0 || m.y_wrapping())) {
        view_y = m.wrap_y(view_y - 1);
        moved = true;
    } else if (dy > 0 && (view_y < m.size_y() - view_rows || m.y_wrapping())) {
        view_y = m.wrap_y(view_y + 1);
        moved = true;
    }
    if (moved)
        draw_stack();
}

int main_window::handle_input(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
        case SDLK_LEFT:
            scroll(-1, 0);
            break;
        case SDLK_RIGHT:
            scroll(1, 0);
            break;
        case SDLK_UP:
            scroll(0, -1);
            break;
        case SDLK_DOWN:
            scroll(0, 1);
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        tile_at(event.button.x, event.button.y, mouse_down_x, mouse_down_y);
        break;
    case SDL_MOUSEMOTION:
        if (mouse_down_x >= 0)
            tile_at(event.motion.x, event.motion.y, mouse_down_x, mouse_down_y);
        break;
    case SDL_MOUSEBUTTONUP:
        mouse_down_x = -1;
        mouse_down_y = -1;
        break;
    default:
        break;
    }
    return 0;
}

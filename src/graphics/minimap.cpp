// The minimap, written pixel by pixel into the locked target.
#include "graphics/minimap.hpp"

#include "graphics/draw.hpp"
#include "graphics/gui_resources.hpp"
#include "graphics/surface_lock.hpp"
#include "world/map.hpp"

#include <cstdio>
#include <vector>

namespace {

const color white(255, 255, 255);
const color black(0, 0, 0);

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

void draw_minimap(SDL_Surface* target, const SDL_Rect& area, const map& m, const gui_resources& res,
                  const tile_rect& shown, const map_sight& sight) {
    const int w = area.w, h = area.h;
    if (h <= 0 || w <= 0)
        return;
    const int size_x = m.size_x(), size_y = m.size_y();
    if (size_x <= 0 || size_y <= 0)
        return;
    // One colour per terrain id, read once per frame; a missing image is
    // reported once per frame, not once per pixel.
    const auto& images = res.terrain_images;
    std::vector<color> terrain_colors(images.size(), black);
    for (std::size_t t = 0; t < images.size(); ++t)
        if (images[t])
            terrain_colors[t] = sample_color(images[t]);
    std::vector<char> reported(images.size(), 0);
    char reported_unknown = 0;

    // The outline: the first and last rows and columns, the columns
    // continuing on the map's left side when the block runs over the seam.
    const int first_col = shown.x, last_col = shown.x + shown.cols - 1;
    const int first_row = shown.y, last_row = shown.y + shown.rows - 1;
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

    const surface_lock lock(target);
    if (!lock.ok())
        return;
    pixel_writer put(target);
    for (int i = 0; i < h; ++i) {
        const int my = static_cast<int>(static_cast<long long>(size_y) * i / h);
        const bool in_rows = first_row <= my && my <= last_row;
        const bool edge_row = my == first_row || my == last_row;
        for (int j = 0; j < w; ++j) {
            const std::size_t k = std::size_t(j);
            const int mx = col_x[k];
            if (in_rows && in_cols[k] && (edge_row || edge_col[k])) {
                put(area.x + j, area.y + i, white);
                continue;
            }
            if (sight.tile_visibility(mx, my) <= 0)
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
            put(area.x + j, area.y + i, known ? terrain_colors[std::size_t(t)] : black);
        }
    }
    // No update of the rectangle of its own: the caller's flip shows it, and
    // an update waits for the display server once more on every frame.
}

// The minimap, written pixel by pixel into the locked target: the sampled
// terrain and the view's outline, white with a black line inside it.
#include "graphics/minimap.hpp"

#include "graphics/draw.hpp"
#include "graphics/gui_resources.hpp"
#include "graphics/placeholder_tile.hpp"
#include "graphics/surface_lock.hpp"
#include "graphics/terrain_tile.hpp"
#include "world/map.hpp"

#include <algorithm>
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

// Puts pixels of a locked surface: a 32-bit surface is written directly with
// the colour already mapped to its format, others through sdl_put_pixel.
class pixel_writer {
public:
    explicit pixel_writer(SDL_Surface* s) : surface(s) {}
    Uint32 map(const color& c) const {
        return SDL_MapRGB(surface->format, Uint8(c.r), Uint8(c.g), Uint8(c.b));
    }
    void operator()(int x, int y, const color& c, Uint32 mapped) {
        if (surface->format->BytesPerPixel != 4) {
            sdl_put_pixel(surface, x, y, c);
            return;
        }
        if (x >= 0 && y >= 0 && x < surface->w && y < surface->h)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                      y * surface->pitch)[x] = mapped;
    }

private:
    SDL_Surface* surface;
};

// The view's outline along one axis of the minimap: the pixels whose tiles
// the view shows, from first to last (on a wrapping map last may run past
// the minimap's end and continue at its start), made at least min_length
// pixels long around its middle so that it stays visible on large maps.
class outline_run {
public:
    static constexpr int min_length = 6;

    outline_run(int tile, int count, int size, int pixels, bool wrapping) : n(pixels) {
        if (count <= 0)
            return; // no view: no outline
        // Pixel p shows tile size * p / n: the pixels of tiles tile ..
        // tile + count - 1 start at the first p with p * size >= tile * n.
        auto first_pixel = [&](long long t) { return int((t * n + size - 1) / size); };
        if (count >= size) {
            first = 0;
            last = n - 1;
            return;
        }
        first = first_pixel(tile);
        last = first_pixel(static_cast<long long>(tile) + count) - 1;
        if (!wrapping)
            last = std::min(last, n - 1);
        const int length = std::min(min_length, n);
        if (last - first + 1 < length) {
            first = (first + last + 1) / 2 - length / 2;
            last = first + length - 1;
        }
        if (!wrapping) {
            const int shift = first < 0 ? -first : last >= n ? n - 1 - last : 0;
            first += shift;
            last += shift;
        } else if (first < 0) {
            first += n;
            last += n;
        }
    }
    // 0 on the run's ends, 1 next to them inside, more further in; -1 outside.
    int depth(int p) const {
        int d = p - first;
        if (d < 0)
            d += n;
        if (d > last - first)
            return -1;
        return std::min(d, last - first - d);
    }

private:
    int n;
    int first = 0;
    int last = -1;
};

} // namespace

void draw_minimap(SDL_Surface* target, const SDL_Rect& area, const map& m, const gui_resources& res,
                  const tile_rect& shown, const map_sight& sight, minimap_samples* kept) {
    const int w = area.w, h = area.h;
    if (h <= 0 || w <= 0)
        return;
    const int size_x = m.size_x(), size_y = m.size_y();
    if (size_x <= 0 || size_y <= 0)
        return;
    minimap_samples fresh;
    minimap_samples& samples = kept ? *kept : fresh;
    samples.update(m, w, h, !kept);
    // One colour per terrain id, read once per frame; a terrain without image
    // shows the placeholder's colour and is reported once.
    const auto& images = res.terrain_images;
    std::vector<color> terrain_colors(images.size(), placeholder_light);
    for (std::size_t t = 0; t < images.size(); ++t)
        if (images[t])
            terrain_colors[t] = sample_color(images[t]);

    const outline_run cols(shown.x, shown.w, size_x, w, m.x_wrapping());
    const outline_run rows(shown.y, shown.h, size_y, h, m.y_wrapping());
    const std::size_t columns = static_cast<std::size_t>(w);
    std::vector<int> col_depth(columns);
    for (int j = 0; j < w; ++j)
        col_depth[std::size_t(j)] = cols.depth(j);

    const surface_lock lock(target);
    if (!lock.ok())
        return;
    pixel_writer put(target);
    std::vector<Uint32> terrain_pixels(terrain_colors.size());
    for (std::size_t t = 0; t < terrain_colors.size(); ++t)
        terrain_pixels[t] = put.map(terrain_colors[t]);
    const Uint32 white_pixel = put.map(white), black_pixel = put.map(black);
    const Uint32 placeholder_pixel = put.map(placeholder_light);
    for (int i = 0; i < h; ++i) {
        const int row_depth = rows.depth(i);
        for (int j = 0; j < w; ++j) {
            const int col = col_depth[std::size_t(j)];
            const int depth = std::min(row_depth, col);
            if (row_depth >= 0 && col >= 0 && depth <= 1) {
                put(area.x + j, area.y + i, depth == 0 ? white : black,
                    depth == 0 ? white_pixel : black_pixel);
                continue;
            }
            const minimap_samples::sample& s = samples.at(j, i);
            if (sight.tile_visibility(s.x, s.y) <= 0)
                continue;
            const int t = s.terrain;
            const bool known = t >= 0 && static_cast<std::size_t>(t) < images.size();
            if (!known || !images[std::size_t(t)])
                note_missing_terrain(res, t, s.x, s.y);
            if (known)
                put(area.x + j, area.y + i, terrain_colors[std::size_t(t)],
                    terrain_pixels[std::size_t(t)]);
            else
                put(area.x + j, area.y + i, placeholder_light, placeholder_pixel);
        }
    }
    // No update of the rectangle of its own: the caller's flip shows it, and
    // an update waits for the display server once more on every frame.
}

// Drawing the picture block by block and handing its rows to the PNG writer.
#include "maptool/map_picture.hpp"

#include "graphics/gui_resources.hpp"
#include "graphics/map_renderer.hpp"
#include "graphics/minimap.hpp"
#include "graphics/render_view.hpp"
#include "graphics/surface_ptr.hpp"
#include "world/map.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// SDL 1.2 keeps a surface's pitch in 16 bits and its coordinates in 15: blocks stay far
// below both. A band of rows is a few megabytes even on the widest map.
constexpr int block_pixels = 2048;
constexpr int band_pixels = 256;
// A start name reaches this far sideways beyond its tile; the blocks of a band overlap by
// as much, so that a label across a block's edge is drawn whole. Downwards, labels (of
// cities) reach less than a row: each band also draws the row above it.
constexpr int label_reach = 128;

SDL_Surface* make_block(int w, int h) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0);
}

// Copies the w by h pixels at (sx, sy) of a surface made by make_block into rows of RGB
// bytes, starting at pixel column dx of each.
void copy_rgb(const SDL_Surface* from, int sx, int sy, int w, int h, std::uint8_t* rows,
              std::size_t row_bytes, long long dx) {
    for (int j = 0; j < h; ++j) {
        const auto* src =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from->pixels) +
                                                   std::size_t(sy + j) * from->pitch) +
            sx;
        std::uint8_t* dst = rows + std::size_t(j) * row_bytes + std::size_t(dx) * 3;
        for (int i = 0; i < w; ++i) {
            const std::uint32_t p = src[i];
            dst[3 * i] = std::uint8_t(p >> 16);
            dst[3 * i + 1] = std::uint8_t(p >> 8);
            dst[3 * i + 2] = std::uint8_t(p);
        }
    }
}

bool write_rows(const picture_rows& out, const std::vector<std::uint8_t>& rows,
                std::size_t row_bytes, int count, std::string& reason) {
    for (int j = 0; j < count; ++j)
        if (!out(rows.data() + std::size_t(j) * row_bytes, reason))
            return false;
    return true;
}

} // namespace

long long picture_width(const map& m, int tile) {
    return (long long)m.size_x() * tile;
}

long long picture_height(const map& m, int tile) {
    return (long long)m.size_y() * tile;
}

bool write_map_picture(const map& m, const game_container& game, gui_resources& res, int tile,
                       bool labels, const picture_rows& png, const picture_progress& progress,
                       std::string& reason) {
    const int w = m.size_x(), h = m.size_y();
    const int block_cols = std::max(1, block_pixels / tile);
    const int band_rows = std::max(1, band_pixels / tile);
    const int margin = std::max(1, label_reach / tile);
    surface_ptr block(make_block((block_cols + 2 * margin) * tile, (band_rows + 1) * tile));
    if (!block) {
        reason = std::string("cannot make a drawing surface: ") + SDL_GetError();
        return false;
    }
    const std::size_t row_bytes = std::size_t(w) * std::size_t(tile) * 3;
    std::vector<std::uint8_t> band(row_bytes * std::size_t(band_rows) * std::size_t(tile));
    map_renderer renderer;
    map_sight sight;
    sight.start_positions = labels;
    for (int r0 = 0; r0 < h; r0 += band_rows) {
        const int rows = std::min(band_rows, h - r0);
        // Only the picture's inner edges get margins: its outer edges clip as a view does.
        const int top = r0 > 0 ? 1 : 0;
        for (int c0 = 0; c0 < w; c0 += block_cols) {
            const int cols = std::min(block_cols, w - c0);
            const int left = c0 > 0 ? margin : 0, right = c0 + cols < w ? margin : 0;
            render_view view;
            view.origin_x = c0 - left;
            view.origin_y = r0 - top;
            view.width = (left + cols + right) * tile;
            view.height = (top + rows) * tile;
            view.tile_w = view.tile_h = tile;
            SDL_FillRect(block.get(), nullptr, 0);
            if (renderer.draw(block.get(), m, game, res, view, sight) != 0) {
                reason = "a layer of the map could not be drawn (see above)";
                return false;
            }
            copy_rgb(block.get(), left * tile, top * tile, cols * tile, rows * tile, band.data(),
                     row_bytes, (long long)c0 * tile);
        }
        if (!write_rows(png, band, row_bytes, rows * tile, reason))
            return false;
        if (progress)
            progress(r0 + rows, h);
    }
    return true;
}

bool write_map_overview(const map& m, const gui_resources& res, const picture_rows& png,
                        std::string& reason) {
    const int w = m.size_x(), h = m.size_y();
    surface_ptr picture(make_block(w, h));
    if (!picture) {
        reason = std::string("cannot make a drawing surface: ") + SDL_GetError();
        return false;
    }
    SDL_FillRect(picture.get(), nullptr, 0);
    SDL_Rect area = {0, 0, Uint16(w), Uint16(h)};
    draw_minimap(picture.get(), area, m, res, tile_rect{0, 0, 0, 0});
    const std::size_t row_bytes = std::size_t(w) * 3;
    std::vector<std::uint8_t> rows(row_bytes * std::size_t(h));
    copy_rgb(picture.get(), 0, 0, w, h, rows.data(), row_bytes, 0);
    return write_rows(png, rows, row_bytes, h, reason);
}

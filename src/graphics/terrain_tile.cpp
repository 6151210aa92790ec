// Paints one map tile's ground layers from the map and the loaded images.
#include "graphics/terrain_tile.hpp"

#include "graphics/draw.hpp"
#include "graphics/gui_resources.hpp"
#include "graphics/placeholder_tile.hpp"
#include "graphics/surface_lock.hpp"
#include "world/map.hpp"
#include "world/neighbours.hpp"

#include <cstdio>

namespace {

// SDL's blit of the whole image at (px, py); -1 with SDL's error text on failure.
int blit(SDL_Surface* image, int px, int py, SDL_Surface* surface) {
    // SDL reads only the position and writes the clipped rectangle back, which is why this is a
    // local. The size is ignored.
    SDL_Rect r;
    r.x = static_cast<Sint16>(px);
    r.y = static_cast<Sint16>(py);
    r.w = 0;
    r.h = 0;
    return SDL_BlitSurface(image, nullptr, surface, &r);
}

// Gives null for an index past the end, so a short image list is handled like an empty entry; the
// river and road code skips both.
SDL_Surface* slot(const std::vector<SDL_Surface*>& images, std::size_t i) {
    return i < images.size() ? images[i] : nullptr;
}

// A river joins its neighbours north, west, east and south that carry a river
// or are water; a river that joins nothing is drawn as a lone spring.
int draw_rivers(int x, int y, int px, int py, const map& m, const gui_resources& res,
                SDL_Surface* surface) {
    // The order north, west, east, south is also the order of river_images 0 to 3; entry 4 is the
    // lone spring.
    static const int dx[4] = {0, -1, 1, 0};
    static const int dy[4] = {-1, 0, 0, 1};
    bool joined = false;
    for (int i = 0; i < 4; ++i) {
        const int nx = x + dx[i], ny = y + dy[i];
        if (!m.has_river(nx, ny) && !m.resconf.is_water(m.get_terrain(nx, ny)))
            continue;
        // Set before the image is looked up, so a joined river whose image is missing does not
        // turn into a spring.
        joined = true;
        SDL_Surface* image = slot(res.river_images, i);
        if (image && blit(image, px, py, surface) != 0) {
            std::fprintf(stderr, "Unable to blit river surface: %s\n", SDL_GetError());
            return 1;
        }
    }
    SDL_Surface* lone = slot(res.river_images, 4);
    if (!joined && lone && blit(lone, px, py, surface) != 0) {
        std::fprintf(stderr, "Unable to blit river surface: %s\n", SDL_GetError());
        return 1;
    }
    return 0;
}

// Road image k for each tile of the 3 by 3 block (offset k) that has a road; the
// tile's own image (4) always, since the tile has one.
int draw_roads(int x, int y, int px, int py, const map& m, const gui_resources& res,
               SDL_Surface* surface) {
    for (std::size_t k = 0; k < 9; ++k) {
        // block_3x3 and road_images share the index k, so reordering one without the other would
        // point roads the wrong way.
        if (!(m.get_improvements(x + block_3x3[k].x, y + block_3x3[k].y) & improv_road))
            continue;
        SDL_Surface* image = slot(res.road_images, k);
        if (image && blit(image, px, py, surface) != 0) {
            std::fprintf(stderr, "Unable to blit surface: %s\n", SDL_GetError());
            return 1;
        }
    }
    return 0;
}

int draw_improvements(int x, int y, int px, int py, const map& m, const gui_resources& res,
                      SDL_Surface* surface) {
    const int bits = m.get_improvements(x, y);
    // Irrigation wins when both bits are set; the mine is then not drawn.
    SDL_Surface* work = (bits & improv_irrigation) ? res.irrigation_image
                        : (bits & improv_mine)     ? res.mine_image
                                                   : nullptr;
    if (work && blit(work, px, py, surface) != 0) {
        std::fprintf(stderr, "Unable to blit surface: %s\n", SDL_GetError());
        return 1;
    }
    // Roads come after the irrigation or mine image and so lie on top of it.
    if (bits & improv_road)
        return draw_roads(x, y, px, py, m, res, surface);
    return 0;
}

// A checkerboard of black over every other pixel of the tile.
void shade(int px, int py, const gui_resources& res, SDL_Surface* surface) {
    // Held to the end of the function, so no blit to this surface may be added below. If the lock
    // is refused the tile just stays unshaded.
    const surface_lock lock(surface);
    if (!lock.ok())
        return;
    const color black(0, 0, 0);
    // Parity is taken from target coordinates, not from the tile's corner, so the pattern runs on
    // across neighbouring tiles even when their size is odd. Pixel (5, 3) turns black, (4, 3)
    // keeps its colour.
    for (int row = py; row < py + res.tile_h; ++row)
        for (int col = px; col < px + res.tile_w; ++col)
            if (col % 2 == row % 2)
                sdl_put_pixel(surface, col, row, black);
}

} // namespace

// A null set switches the check off and every resource counts as known. With a set, a resource
// without an entry in rmap is unknown, and one whose needed advance is 0 is known from the start.
bool resource_known(const map& m, int r, const std::set<unsigned int>* known_advances) {
    if (!known_advances)
        return true;
    const auto it = m.rmap.find(r);
    if (it == m.rmap.end())
        return false;
    const int needed = it->second.needed_advance;
    return needed == 0 || known_advances->count(static_cast<unsigned int>(needed)) > 0;
}

void note_missing_terrain(const gui_resources& res, int t, int x, int y) {
    // insert reports true only for a number not yet in the set, so each missing terrain is printed
    // once, with the first tile that met it, and not on every redraw.
    if (res.missing_terrain_noted.insert(t).second)
        std::fprintf(stderr, "Terrain at %d not loaded at (%d, %d)\n", t, x, y);
}

SDL_Surface* terrain_image(const gui_resources& res, int t, int x, int y, const SDL_Surface* like) {
    // A negative t is mapped to the list's size, which slot answers with null; a t past the end
    // ends the same way.
    SDL_Surface* image =
        slot(res.terrain_images, t < 0 ? res.terrain_images.size() : std::size_t(t));
    if (image)
        return image;
    note_missing_terrain(res, t, x, y);
    // Made on first need in the format of that call's surface, then kept in res and shared by all
    // missing terrains. If making it fails it stays null, and the next call tries again.
    if (!res.placeholder)
        res.placeholder = make_placeholder_tile(like, res.tile_w, res.tile_h);
    return res.placeholder;
}

// Paints from the bottom up: ground, river, improvements, resource, shade. Each layer covers the
// ones before, so the order decides the picture. The first failed blit ends the tile with 1 and
// leaves the layers already painted on the surface.
int draw_terrain_tile(int x, int y, int px, int py, bool shaded, const map& m,
                      const gui_resources& res, const std::map<int, SDL_Surface*>& resource_images,
                      bool draw_improvements_layer, bool draw_resources,
                      const std::set<unsigned int>* known_advances, SDL_Surface* surface) {
    SDL_Surface* image = terrain_image(res, m.get_terrain(x, y), x, y, surface);
    // The image is null only when the placeholder could not be made either; the other layers are
    // still drawn then.
    if (image && blit(image, px, py, surface) != 0) {
        std::fprintf(stderr, "Unable to blit surface: %s\n", SDL_GetError());
        return 1;
    }
    if (m.has_river(x, y) && draw_rivers(x, y, px, py, m, res, surface) != 0)
        return 1;
    if (draw_improvements_layer && draw_improvements(x, y, px, py, m, res, surface) != 0)
        return 1;
    // 0 stands for no resource, so switching the layer off takes the same path as an empty tile.
    const int r = draw_resources ? m.get_resource(x, y) : 0;
    if (r != 0) {
        // A resource without an image, or one not yet known, is passed over silently and is no
        // error.
        const auto it = resource_images.find(r);
        if (it != resource_images.end() && resource_known(m, r, known_advances) &&
            blit(it->second, px, py, surface) != 0) {
            std::fprintf(stderr, "Unable to blit resource surface: %s\n", SDL_GetError());
            return 1;
        }
    }
    // Comes last so that the black pixels also cover the river, roads and resource.
    if (shaded)
        shade(px, py, res, surface);
    return 0;
}

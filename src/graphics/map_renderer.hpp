// Draws a view of the map onto any surface, the screen or an off-screen one:
// terrain, rivers, roads and other improvements, resources, borders, units,
// cities with their labels and the civilizations' start positions. It knows
// no window or event; it keeps only what it renders from one frame to the next.
#pragma once

#include "graphics/ground_cache.hpp"
#include "graphics/label_cache.hpp"
#include "graphics/map_sight.hpp"
#include "graphics/render_view.hpp"
#include "graphics/resident_tiles.hpp"
#include "graphics/tile_writer.hpp"

#include <SDL.h>
#include <cstdint>
#include <vector>

class game_container;
class map;
struct gui_resources;

class map_renderer {
public:
    label_cache labels;       // city labels and start names, kept while frames draw them
    ground_cache grounds;     // composed tiles of the latest frames' tile size
    resident_tiles residents; // composed tiles of units and cities on their ground
    tile_writer writer;       // copies tiles into the target's pixels
    bool compose = true;      // false: every tile drawn layer by layer (for checks)

    map_renderer() = default;
    ~map_renderer();
    map_renderer(const map_renderer&) = delete;
    map_renderer& operator=(const map_renderer&) = delete;

    // Draws every tile of the view, bottom row first, then the start names
    // when the sight asks for them; game gives the civilizations' colours and
    // names and the cities' forecasts, res the loaded images (drawn as their
    // copies at the view's tile size, zoomed_art.hpp). 0, or 1 when a layer
    // failed (after its message): the tiles not drawn yet are black.
    int draw(SDL_Surface* target, const map& m, const game_container& game, gui_resources& res,
             const render_view& view, const map_sight& sight = map_sight());

private:
    class frame; // one call of draw
    struct strip {
        SDL_Surface* source; // the terrain image it was made from (borrowed)
        SDL_Surface* tiles;  // copies side by side, in the target's format (owned)
    };
    std::vector<strip> strips; // by terrain id
    // The key and slot each map tile showed last (key << 18 | slot + 2, 0
    // for none), valid while grounds keeps the generation they were noted
    // in: an unchanged tile finds its slot without a search, also after the
    // view moved. Positions are folded into a table of powers of two at
    // least the view's size, so the tiles of one view never share a note.
    std::vector<std::uint64_t> tile_slots;
    int tile_slots_w = 0, tile_slots_h = 0;
    unsigned tile_slots_generation = 0;
    // What the strips were made for: the row's size and the target's format.
    struct strip_shape {
        int w, h, bits;
        Uint32 rmask, gmask, bmask;
        bool operator==(const strip_shape& o) const;
    } shape = {0, 0, 0, 0, 0, 0};
    // Drops the strips when this frame's row or target differs from theirs.
    void fit_strips(const SDL_Surface* target, const render_view& view);
    // A row of view.cols() copies of terrain image t; null when it cannot be
    // made (the tiles are then drawn one by one).
    SDL_Surface* terrain_strip(SDL_Surface* image, int t, const SDL_Surface* target,
                               const render_view& view);
};

// The land owners and cities at the end of a play-test drawn over a view of the map: each
// owned tile tinted in its owner's colour, each city a framed square in it, at any tile size.
#pragma once

#include "engine/playtest_figures.hpp"
#include "graphics/render_view.hpp"
#include "graphics/surface_ptr.hpp"
#include "world/color.hpp"

#include <SDL.h>
#include <vector>

class map;

class territory_overlay {
public:
    static constexpr Uint8 tint_alpha = 128; // of 255: half, which SDL blends fastest

    // Tiles outside the territory's grid and owners without a colour stay untinted.
    void draw(SDL_Surface* target, const map& m, const render_view& v,
              const playtest_territory& territory, const std::vector<color>& civ_colours);

private:
    // One strip per colour as wide as the view and a tile high, blitted in part for each run
    // of tiles of one owner in a row.
    std::vector<surface_ptr> strips;
    std::vector<color> strip_colours; // each strip's colour, made again when it changes
    int strip_w = 0, strip_h = 0;
    SDL_Surface* strip(const SDL_Surface* like, std::size_t civ, const color& c);
};

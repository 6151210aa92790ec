// Tiles worked by two cities of one civilization: the later city is re-assigned to free
// tiles until no tile is claimed twice.
#include "engine/civilization.hpp"
#include "world/city.hpp"
#include "world/map.hpp"

#include <cstdio>
#include <vector>

void civilization::resolve_city_conflicts(std::FILE* out) {
    tile_claims.clear();
    if (!game_map)
        return;
    // Every pass adds claims (see below), so the tiles of the map bound the passes; the
    // bound only guards against a damaged game.
    const std::size_t max_passes = game_map->land_map.cells() + 2;
    for (std::size_t pass = 0; pass < max_passes; ++pass) {
        for (const auto& entry : cities)
            tile_claims.insert(std::make_pair(
                coord(game_map->wrap_x(entry.second->xpos), game_map->wrap_y(entry.second->ypos)),
                entry.first));
        std::vector<city*> conflicting;
        for (const auto& entry : cities) {
            city* c = entry.second;
            for (const coord& offset : c->worked_tiles) {
                const coord tile(game_map->wrap_x(c->xpos + offset.x),
                                 game_map->wrap_y(c->ypos + offset.y));
                auto claim = tile_claims.insert(std::make_pair(tile, entry.first)).first;
                if (claim->second != entry.first) {
                    if (out)
                        std::fprintf(out, "Conflict %d <=> %d at (%d, %d)\n", int(entry.first),
                                     int(claim->second), tile.x, tile.y);
                    conflicting.push_back(c);
                    break;
                }
            }
        }
        if (conflicting.empty())
            return;
        // Claims stay, so a re-assigned city takes only tiles nobody has claimed yet.
        for (city* c : conflicting)
            assign_workers(*c);
    }
}

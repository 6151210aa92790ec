// The unit and road neighbour rules, the unit step cost and the searches built on them.
#include "engine/pathfinding.hpp"

#include "engine/civilization.hpp"
#include "world/map.hpp"
#include "world/neighbours.hpp"
#include "world/unit.hpp"

#include <cstdlib>

namespace {

// Puts together A* searches from small function objects that supply neighbours, step cost,
// estimate and goal. Paths to a known target use the unit's move costs and a distance estimate;
// searches for the nearest match count each step as 1 and have no estimate. Positions are folded
// by the map before they are compared, so one tile has one coordinate. Without a map the searches
// return an empty path.
bool always(const coord&) {
    return true;
}

} // namespace

// From (2, 3) to (5, 7) this gives 3 + 4 = 7. Within the map a step lowers it by at most 2, less
// than the 4 of a road step.
int manhattan_heuristic::operator()(const coord& c) const {
    return std::abs(c.x - target.x) + std::abs(c.y - target.y);
}

int unit_step_cost::operator()(const coord& from, const coord& to) const {
    bool road = false;
    int base = game_map->get_move_cost(moving, from.x, from.y, to.x, to.y, &road);
    // -1 marks a tile the unit may not enter. For an attack the target may be such a tile, and a
    // cost of -10 would make that step a gain.
    if (base == -1 && attack_target)
        base = 1;
    // The factor 10 lets a road step cost less than a plain one in whole numbers: two road steps
    // cost 8, one plain step 10.
    return road ? 4 : base * 10;
}

neighbour_set unit_neighbours::operator()(const coord& c) const {
    neighbour_set result;
    const map* m = civ->game_map;
    for (const coord& d : eight_neighbours) {
        const coord n(m->wrap_x(c.x + d.x), m->wrap_y(c.y + d.y));
        // Comes before the filter and the entry rules, so an attack can end on a tile the unit
        // could not otherwise step to.
        if (attack_target && n == target) {
            result.insert(n);
            continue;
        }
        // The filter sees c, not n: if c fails, no neighbour but an attack target is added.
        if (filter(c) && enterable(n))
            result.insert(n);
    }
    return result;
}

bool unit_neighbours::enterable(const coord& n) const {
    const map* m = civ->game_map;
    // Never seen first: the cheapest of the tests, which all must pass.
    const int fog = civ->fog_at(n.x, n.y);
    if (fog == 0)
        return false;
    const int t = m->get_terrain(n.x, n.y);
    // The terrain is -1 where there is no tile, so that is ruled out before the unit's own rules
    // are asked.
    if (t == -1 || !m->can_move_to(moving, n.x, n.y))
        return false;
    if (!ignore_restrictions) {
        // Peace closes foreign land but not foreign waters.
        if (!m->resconf.is_water(t) && civ->at_peace_with_owner(n.x, n.y))
            return false;
        // Asked just for fog value 2. A tile with another nonzero value passes, so a path may
        // cross a tile that turns out to be closed once it is in sight.
        if (fog == 2 && !civ->can_enter_tile(n.x, n.y))
            return false;
    }
    return !roads_only || (m->get_improvements(n.x, n.y) & improv_road);
}

neighbour_set road_neighbours::operator()(const coord& c) const {
    neighbour_set result;
    const map* m = civ->game_map;
    for (const coord& d : eight_neighbours) {
        // Folded, so that a road running round a wrapping world ends the search.
        const coord n(m->wrap_x(c.x + d.x), m->wrap_y(c.y + d.y));
        // Tests the tile stepped to, not c, so a search may begin on a tile without a road.
        if (!(m->get_improvements(n.x, n.y) & improv_road))
            continue;
        if (seen_only && civ->fog_at(n.x, n.y) == 0)
            continue;
        if (not_enemy_land) {
            const int owner = m->get_land_owner(n.x, n.y);
            // Unowned land (-1) and the civilization's own pass first, so the relationship is
            // looked up for foreign owners alone.
            if (owner != -1 && owner != int(civ->civ_id) &&
                civ->get_relationship(owner) == relationship_war)
                continue;
        }
        result.insert(n);
    }
    return result;
}

coord_path find_unit_path(const civilization& civ, const unit* u, bool ignore_restrictions,
                          const coord& start, const coord& target, bool attack_target,
                          bool roads_only, const tile_test& filter) {
    const map* m = civ.game_map;
    if (!m || !u)
        return coord_path();
    const coord from(m->wrap_x(start.x), m->wrap_y(start.y));
    // Neighbours come out folded, so an unfolded target would never equal one. On a world 80 wide
    // that wraps, x = -1 becomes 79.
    const coord to(m->wrap_x(target.x), m->wrap_y(target.y));
    unit_neighbours neighbours{&civ, u, ignore_restrictions, to, attack_target, roads_only, filter};
    return astar_search(neighbours, unit_step_cost{m, u, attack_target}, manhattan_heuristic{to},
                        coord_equals{to}, from);
}

coord_path find_unit_path(const civilization& civ, const unit* u, bool ignore_restrictions,
                          const coord& start, const coord& target, bool attack_target,
                          bool roads_only) {
    return find_unit_path(civ, u, ignore_restrictions, start, target, attack_target, roads_only,
                          tile_test(always));
}

// With equal step costs and no estimate the search spreads by number of steps, so roads and costly
// terrain do not affect which match is nearest.
coord_path find_nearest(const civilization& civ, const unit* u, bool ignore_restrictions,
                        const coord& start, const tile_test& goal) {
    const map* m = civ.game_map;
    if (!m || !u)
        return coord_path();
    // No target: a position off every map, so the attack shortcut never applies.
    unit_neighbours neighbours{&civ,  u,     ignore_restrictions, coord(-1, -1),
                               false, false, tile_test(always)};
    return astar_search(neighbours, unit_step_cost_one(), zero_heuristic(), goal,
                        coord(m->wrap_x(start.x), m->wrap_y(start.y)));
}

coord_path find_road_path(const coord& start, const civilization& civ, bool not_enemy_land,
                          bool seen_only, const tile_test& goal) {
    const map* m = civ.game_map;
    if (!m)
        return coord_path();
    return astar_search(road_neighbours{&civ, not_enemy_land, seen_only}, unit_step_cost_one(),
                        zero_heuristic(), goal, coord(m->wrap_x(start.x), m->wrap_y(start.y)));
}

// An empty path prints the heading and the line end alone.
void print_path(std::FILE* out, const coord_path& path) {
    std::fprintf(out, "Found path: ");
    for (const coord& c : path)
        std::fprintf(out, "(%d, %d) ", c.x, c.y);
    std::fprintf(out, "\n");
}

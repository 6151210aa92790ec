// Breadth first over offsets from the start: each tile asked once whether the unit may
// enter it, its steps the first time it is reached.
#include "engine/playtest_reach.hpp"

#include "engine/civilization.hpp"
#include "engine/pathfinding.hpp"
#include "world/map.hpp"
#include "world/neighbours.hpp"

#include <cstddef>

namespace {

// Searches outwards from a start tile on a square of flat cells, 25 by 25 for a radius of 12,
// indexed by offset from the start and not by map position. A tile enters the queue at most once,
// and tiles are appended to the caller's list in queue order. The cells are kept per thread and
// reused, a generation number telling this search's cells from older ones.
constexpr int side = 2 * playtest_steps_radius + 1;

struct offsets_state {
    struct cell {
        unsigned generation = 0;
        int steps = -1; // -1: refused
        int from = -1;  // the output index of the tile it was reached from
    };
    std::vector<cell> cells = std::vector<cell>(std::size_t(side) * side);
    std::vector<int> queue; // cell indices, in the order they were reached
    unsigned generation = 0;

    // Raising the generation makes every cell stale without writing to it; the cells are reset
    // only when the counter wraps round to 0.
    void begin() {
        queue.clear();
        if (++generation == 0) {
            for (cell& k : cells)
                k.generation = 0;
            generation = 1;
        }
    }
};

} // namespace

int steps_within(const unit_neighbours& rule, const coord& start, int reach,
                 std::vector<reached_tile>& out, const tile_test* stop) {
    const map& m = *rule.civ->game_map;
    // With reach 12 on a wrapping side of 24 tiles, offsets -12 and 12 would fold onto the same
    // tile, so such a side needs at least 25.
    if (reach < 0 || reach > playtest_steps_radius || (m.x_wrapping() && m.size_x() <= 2 * reach) ||
        (m.y_wrapping() && m.size_y() <= 2 * reach))
        return playtest_steps_unfit;
    thread_local offsets_state state;
    state.begin();
    const int middle = playtest_steps_radius;
    auto tile_at = [&](int index) {
        return coord(m.wrap_x(start.x + index % side - middle),
                     m.wrap_y(start.y + index / side - middle));
    };
    const int first = middle + middle * side;
    state.cells[std::size_t(first)] = offsets_state::cell{state.generation, 0, -1};
    state.queue.push_back(first);
    const int base = int(out.size());
    for (std::size_t next = 0; next < state.queue.size(); ++next) {
        const int at = state.queue[next];
        const offsets_state::cell& here = state.cells[std::size_t(at)];
        const int steps = here.steps;
        out.push_back(reached_tile{tile_at(at), steps, here.from});
        if (stop && (*stop)(out.back().tile))
            return int(out.size()) - 1;
        // Not expanding tiles at the full reach also keeps n inside the square, as an expanded
        // tile lies at most radius - 1 from the middle.
        if (steps == reach)
            continue;
        const int ox = at % side, oy = at / side;
        for (const coord& d : eight_neighbours) {
            const int n = (ox + d.x) + (oy + d.y) * side;
            offsets_state::cell& k = state.cells[std::size_t(n)];
            if (k.generation == state.generation)
                continue;
            // Marked before the answer is known, so a refused tile is not asked again from another
            // neighbour.
            k.generation = state.generation;
            k.steps = rule.enterable(tile_at(n)) ? steps + 1 : -1;
            // The tile at queue position next was appended at base + next, which holds even when
            // out already had entries.
            k.from = base + int(next);
            if (k.steps > 0)
                state.queue.push_back(n);
        }
    }
    return -1;
}

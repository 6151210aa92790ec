// The whole-map transforms: each builds the moved layers and start positions beside the
// map, and only when nothing refuses puts them in place, so a refusal changes nothing.
#include "world/map_transform.hpp"

#include "world/map.hpp"
#include "world/map_limits.hpp"
#include "world/seeded_map.hpp"
#include "world/tile_layers.hpp"
#include "world/tile_moves.hpp"

#include <cstdio>

namespace {

// In the order of resize_anchor, three to a row: the enum value is the index here, and
// anchor_offset splits the same value into column and row.
const char* const anchor_names[] = {"nw", "n", "ne", "w", "c", "e", "sw", "s", "se"};

transform_result refused(const std::string& why) {
    transform_result r;
    r.refusal = why;
    return r;
}

// The civilizations of before without a start in after.
std::vector<int> lost_starts(const std::map<int, coord>& before,
                             const std::map<int, coord>& after) {
    // Walking the map by key gives the civilizations in ascending order.
    std::vector<int> lost;
    for (const auto& s : before)
        if (!after.count(s.first))
            lost.push_back(s.first);
    return lost;
}

// Puts the new layers and starts in place. A new size goes through the map's own resize
// first, which gives the unit and city grids that size (they are empty: transform_refusal).
// Tiles that were only moved about on a grid of the same size leave the owned land as it
// was counted; otherwise it is counted anew.
void install(map& m, tile_layers&& layers, std::map<int, coord>&& starts, bool moved_only) {
    // Read before the resize below, after which the sizes would agree and the recount at the end
    // would be missed.
    const bool resized = layers.size_x() != m.size_x() || layers.size_y() != m.size_y();
    if (resized)
        m.resize(layers.size_x(), layers.size_y());
    m.terrain = std::move(layers.terrain);
    m.land_map = std::move(layers.land_map);
    m.improv_map = std::move(layers.improv_map);
    m.res_map = std::move(layers.res_map);
    m.river = std::move(layers.river);
    m.start_positions = std::move(starts);
    // A quarter turn of a 4 by 6 map keeps every tile but changes the grid to 6 by 4, so it is
    // recounted; the same turn of a 4 by 4 map is not.
    if (resized || !moved_only)
        m.recount_land();
}

const char* const every_start_dropped = "it would remove every start position";

// Moves every tile of m by move; refused when every start would fall off the new grid.
transform_result move_map(map& m, const tile_move& move) {
    // Checked before the starts and layers are worked out, since those read the map on the
    // assumption that its layers agree.
    const std::string why = transform_refusal(m);
    if (!why.empty())
        return refused(why);
    transform_result result;
    std::map<int, coord> starts = moved_starts(m.start_positions, move, &result.removed_starts);
    // A map that had no starts to begin with passes; only losing all of the existing ones refuses.
    if (!m.start_positions.empty() && starts.empty())
        return refused(every_start_dropped);
    // The new layers are complete before install begins to change m, so they are read from the old
    // tiles throughout.
    install(m, moved_layers(m, move, new_map_ocean(m)), std::move(starts), move.keeps_every_tile());
    if (move.swaps_sides()) {
        // Saved first because the next line overwrites it. The flags go with the sides: a map that
        // wraps only in x wraps only in y after a quarter turn.
        const bool x_wrap = m.x_wrapping();
        m.set_x_wrap(m.y_wrapping());
        m.set_y_wrap(x_wrap);
    }
    return result;
}

} // namespace

const char* anchor_name(resize_anchor a) {
    return anchor_names[int(a)];
}

bool parse_anchor(const std::string& name, resize_anchor& out) {
    // The bound is the length of anchor_names. On no match out is left as it was.
    for (int i = 0; i < 9; ++i)
        if (name == anchor_names[i]) {
            out = resize_anchor(i);
            return true;
        }
    return false;
}

coord anchor_offset(resize_anchor a, int w, int h, int new_w, int new_h) {
    auto along = [](int place, int old_side, int new_side) {
        const int grown = new_side - old_side;
        if (place == 0)
            return 0;
        if (place == 2)
            return grown;
        // Plain division rounds toward zero, which would put a shrinking side one tile off the
        // floor: for grown = -3 it gives -1, while this gives -((3 + 1) / 2) = -2.
        return grown >= 0 ? grown / 2 : -((-grown + 1) / 2); // floor of grown / 2
    };
    // The remainder by 3 is the column of the anchor and the quotient its row. anchor_e is 5, so
    // column 2 and row 1: going from 10x8 to 14x5 gives x = 4 and y = -2.
    return coord(along(int(a) % 3, w, new_w), along(int(a) / 3, h, new_h));
}

std::string describe_transform(const map_transform& t) {
    char text[96];
    switch (t.kind) {
    case transform_resize:
        std::snprintf(text, sizeof text, "resize %dx%d about %s", t.x, t.y, anchor_name(t.anchor));
        return text;
    case transform_shift:
        std::snprintf(text, sizeof text, "shift %d,%d", t.x, t.y);
        return text;
    case transform_flip_x:
        return "flip-x";
    case transform_flip_y:
        return "flip-y";
    case transform_rotate:
        std::snprintf(text, sizeof text, "rotate %d", t.x);
        return text;
    case transform_symmetrize:
        return std::string("symmetrize ") + symmetry_name(t.symmetry);
    }
    return std::string();
}

std::string transform_refusal(const map& m) {
    if (m.size_x() < 1 || m.size_y() < 1)
        return "the map has no tiles";
    // The sizes are compared before the loop below asks for units and cities at every position of
    // the map.
    if (!layers_agree(m) || m.unit_map.size_x != m.size_x() || m.unit_map.size_y != m.size_y() ||
        m.city_map.size_x != m.size_x() || m.city_map.size_y != m.size_y())
        return "the map's layers differ in size";
    for (int y = 0; y < m.size_y(); ++y)
        for (int x = 0; x < m.size_x(); ++x)
            if (!m.units_on_spot(x, y).empty() || m.city_on_spot(x, y))
                return "the map holds units or cities, which transforms do not move";
    return std::string();
}

transform_result transform_map(map& m, const map_transform& t, int civ_count) {
    switch (t.kind) {
    case transform_resize:
        return resize_map(m, t.x, t.y, t.anchor);
    case transform_shift:
        return shift_map(m, t.x, t.y);
    case transform_flip_x:
        return flip_map_x(m);
    case transform_flip_y:
        return flip_map_y(m);
    case transform_rotate:
        return rotate_map(m, t.x);
    case transform_symmetrize:
        return symmetrize_map(m, t.symmetry, civ_count);
    }
    // Reached only by a kind outside the enum; the map has not been touched.
    return refused("unknown transform");
}

transform_result resize_map(map& m, int w, int h, resize_anchor a) {
    // The size is judged before the map itself, so a bad size is the reason given even when the
    // map could not be transformed either.
    const std::string size = generation_size_refusal(w, h);
    if (!size.empty())
        return refused(size);
    // A negative offset cuts tiles off at the west or north: 10x10 to 6x6 about c gives (-2, -2),
    // and the old columns and rows 2 to 7 remain.
    const coord o = anchor_offset(a, m.size_x(), m.size_y(), w, h);
    return move_map(m, tile_move::offset(m.size_x(), m.size_y(), w, h, o.x, o.y));
}

transform_result shift_map(map& m, int dx, int dy) {
    return move_map(m, tile_move::shift(m.size_x(), m.size_y(), dx, dy));
}

transform_result flip_map_x(map& m) {
    return move_map(m, tile_move::flip_x(m.size_x(), m.size_y()));
}

transform_result flip_map_y(map& m) {
    return move_map(m, tile_move::flip_y(m.size_x(), m.size_y()));
}

transform_result rotate_map(map& m, int degrees) {
    // 0, 360 and negative angles are refused too, so the division below hands tile_move::turn 1, 2
    // or 3 quarter turns.
    if (degrees != 90 && degrees != 180 && degrees != 270) {
        char text[80];
        std::snprintf(text, sizeof text, "the rotation must be 90, 180 or 270 degrees, not %d",
                      degrees);
        return refused(text);
    }
    return move_map(m, tile_move::turn(m.size_x(), m.size_y(), degrees / 90));
}

transform_result symmetrize_map(map& m, symmetry_mode mode, int civ_count) {
    if (mode == symmetry_off)
        return refused("symmetrize needs lr, tb, quad or rot180");
    const std::string why = transform_refusal(m);
    if (!why.empty())
        return refused(why);
    const int w = m.size_x();
    const int h = m.size_y();
    std::map<int, coord> starts;
    // A start lies in the kept part exactly when symmetry_source gives its own tile back.
    for (const auto& s : m.start_positions)
        if (symmetry_source(mode, w, h, s.second) == s.second)
            starts.insert(s);
    if (!m.start_positions.empty() && starts.empty())
        return refused(every_start_dropped);

    transform_result result;
    // Looks through the starts as they grow, so a mirrored start can land neither on a kept one
    // nor on one added earlier.
    auto taken = [&](coord c) {
        for (const auto& s : starts)
            if (s.second == c)
                return true;
        return false;
    };
    // The loop adds to starts, so it walks a copy; otherwise a civilization just given a mirrored
    // start could be visited and mirrored in turn.
    const std::map<int, coord> kept = starts;
    for (const auto& s : kept)
        for (const mirrored_start& image : mirrored_starts(m, mode, s.first, s.second, civ_count))
            if (!starts.count(image.civ) && !taken(image.tile)) {
                starts.emplace(image.civ, image.tile);
                result.mirrored_starts.push_back(image.civ);
            }
    // Compared with the final starts: a civilization whose start was overwritten but which
    // received a mirrored one counts as mirrored, not as removed.
    result.removed_starts = lost_starts(m.start_positions, starts);
    // The function answers for each new tile which old tile it copies, so one kept tile can fill
    // several places.
    tile_layers layers = rearranged(
        m, w, h, [&](int x, int y) { return symmetry_source(mode, w, h, coord(x, y)); },
        new_map_ocean(m));
    // Passes false because tiles are duplicated and overwritten, which changes the owned land even
    // though the size stays.
    install(m, std::move(layers), std::move(starts), false);
    return result;
}

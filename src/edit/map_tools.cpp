// The editor's painting rules, applied to the map with every change recorded.
#include "edit/map_tools.hpp"

#include "rules/sentence_forms.hpp"
#include "world/map.hpp"

#include <set>

namespace {

// Drops writes that changed nothing, and folds the coordinates so that a tile painted across a
// seam is recorded under its place on the map.
void note(map_changes& out, change_kind kind, const map& m, int x, int y, int before, int after) {
    if (before != after)
        out.push_back(map_change{kind, m.wrap_x(x), m.wrap_y(y), before, after});
}

void set_resource(map& m, int x, int y, int id, map_changes& out) {
    const int before = m.get_resource(x, y);
    m.set_resource(x, y, id);
    // The value is read back from the map, so the record shows what the tile holds now, whatever
    // id was asked for.
    note(out, change_resource, m, x, y, before, m.get_resource(x, y));
}

void set_river(map& m, int x, int y, bool r, map_changes& out) {
    const int before = m.has_river(x, y);
    m.set_river(x, y, r);
    note(out, change_river, m, x, y, before, m.has_river(x, y));
}

void refuse(std::string* refusal, const std::string& why) {
    if (refusal)
        *refusal = why;
}

} // namespace

// A civilization that moved from A to B gives two changes: it leaves A, then takes B. The
// departures are listed before the arrivals, so when two civilizations swap tiles, replaying the
// changes in order empties both tiles before either is taken again.
void note_start_positions(const map& m, const std::map<int, coord>& before, map_changes& out) {
    const std::map<int, coord> after = m.get_start_positions();
    for (const auto& b : before) {
        const auto a = after.find(b.first);
        if (a == after.end() || a->second != b.second)
            out.push_back(map_change{change_start_position, b.second.x, b.second.y, b.first, -1});
    }
    for (const auto& a : after) {
        const auto b = before.find(a.first);
        if (b == before.end() || b->second != a.second)
            out.push_back(map_change{change_start_position, a.second.x, a.second.y, -1, a.first});
    }
}

// Returns false when coast protection held the tile back. Protection applies if either the old or
// the new terrain is water, so it also blocks turning one kind of water into another.
bool paint_tile(map& m, int x, int y, int t, bool protect_coasts, map_changes& out) {
    const int before = m.get_terrain(x, y);
    if (protect_coasts && (m.resconf.is_water(before) || m.resconf.is_water(t)))
        return before == t; // painting a tile with what it holds keeps nothing back
    m.set_terrain(x, y, t);
    note(out, change_terrain, m, x, y, before, m.get_terrain(x, y));
    const int r = m.get_resource(x, y);
    // Resource 0 means none. An id missing from the rules is left on the tile, since nothing tells
    // where it may grow.
    if (r != 0) {
        const auto it = m.rmap.find(r);
        if (it != m.rmap.end() && !it->second.allowed_on(t))
            set_resource(m, x, y, 0, out);
    }
    // Water carries no river, so one left from the land before is removed and recorded with the
    // terrain change.
    if (m.resconf.is_water(t))
        set_river(m, x, y, false, out);
    return true;
}

std::vector<coord> brush_tiles(int x, int y, int size) {
    std::vector<coord> tiles;
    // Integer division makes the brush odd in width: size 1 gives one tile, sizes 2 and 3 both
    // give 3 by 3.
    const int h = size / 2;
    for (int dx = -h; dx <= h; ++dx)
        for (int dy = -h; dy <= h; ++dy)
            tiles.emplace_back(x + dx, y + dy);
    return tiles;
}

bool paint_terrain_tile(map& m, int x, int y, int t, int sea, bool protect_coasts,
                        map_changes& out) {
    const bool kept = !paint_tile(m, x, y, t, protect_coasts, out);
    if (m.resconf.is_water(t))
        return !kept;
    // New land turns ocean tiles around it into sea. A neighbour held back by protection is not
    // reported: the result speaks for the tile at (x, y) alone.
    for (int kx = -1; kx <= 1; ++kx)
        for (int ky = -1; ky <= 1; ++ky)
            if (m.resconf.is_ocean(m.get_terrain(x + kx, y + ky)))
                paint_tile(m, x + kx, y + ky, sea, protect_coasts, out);
    return !kept;
}

map_changes paint_terrain(map& m, int x, int y, int t, int brush_size, bool protect_coasts,
                          std::string* refusal) {
    return paint_terrain_tiles(m, brush_tiles(x, y, brush_size), t, protect_coasts, refusal);
}

map_changes paint_terrain_tiles(map& m, const std::vector<coord>& tiles, int t, bool protect_coasts,
                                std::string* refusal, coast_refusal when) {
    map_changes out;
    out.reserve(tiles.size());
    const int sea = m.resconf.first_of_class(class_sea);
    bool kept = false;
    // The paint call stands left of the ||, so it runs for each tile; the other way round,
    // painting would stop after the first one kept.
    for (const coord& c : tiles)
        kept = !paint_terrain_tile(m, c.x, c.y, t, sea, protect_coasts, out) || kept;
    // In the other mode the refusal is given only when the whole call changed nothing.
    if (kept && (when == refuse_if_any_kept || out.empty()))
        refuse(refusal, protected_coasts_refusal());
    return out;
}

std::string protected_coasts_refusal() {
    return cannot("Coasts", "be painted", "while Protect coasts is on");
}

map_changes place_resource(map& m, int x, int y, int id, std::string* refusal) {
    map_changes out;
    const auto it = m.rmap.find(id);
    // An unknown id changes nothing and gives no reason.
    if (it == m.rmap.end())
        return out;
    const int t = m.get_terrain(x, y);
    if (!it->second.allowed_on(t)) {
        refuse(refusal, cannot(it->second.resource_name, "grow", on_terrain(m.resconf, t)));
        return out;
    }
    set_resource(m, x, y, id, out);
    return out;
}

map_changes erase_resource(map& m, int x, int y, int id) {
    map_changes out;
    if (m.get_resource(x, y) == id)
        set_resource(m, x, y, 0, out);
    return out;
}

namespace {

// Why no city may be founded on the tile.
std::string city_refusal(const map& m, int x, int y) {
    // Meant for a tile that can_found_city_on has already turned down: if the terrain would allow
    // a city, a neighbouring city is taken as the cause.
    const int t = m.get_terrain(x, y);
    return m.resconf.can_found_city(t) ? cannot("Cities", "be founded", "next to another city")
                                       : cannot("Cities", "be founded", on_terrain(m.resconf, t));
}

} // namespace

map_changes place_start_position(map& m, int x, int y, int civ, std::string* refusal) {
    map_changes out;
    if (!m.can_found_city_on(x, y)) {
        refuse(refusal, city_refusal(m, x, y));
        return out;
    }
    const std::map<int, coord> before = m.get_start_positions();
    const int owner = m.start_position_owner(x, y);
    // Works as a toggle: a free tile gets civ, while a taken one loses its owner, even if that is
    // another civilization. Comparing the positions before and after also records the tile civ
    // leaves if it stood elsewhere.
    if (owner == -1)
        m.set_civ_start_position(coord(x, y), civ);
    else
        m.remove_civ_start_position(owner);
    note_start_positions(m, before, out);
    return out;
}

map_changes move_start_position(map& m, int civ, coord to, std::string* refusal) {
    const auto from = m.start_positions.find(civ);
    if (from == m.start_positions.end())
        return map_changes();
    // Folded before comparing, so dropping a start on its own tile from across the seam counts as
    // no move.
    const coord folded(m.wrap_x(to.x), m.wrap_y(to.y));
    if (folded == from->second)
        return map_changes();
    return move_start_positions(m, {{civ, folded}}, refusal);
}

map_changes move_start_positions(map& m, const std::vector<start_move>& moves,
                                 std::string* refusal) {
    map_changes out;
    std::set<int> moving;
    // The movers are collected first, so a tile that another mover is leaving does not count as
    // taken. Civilizations 1 and 2 can therefore swap tiles in one call.
    for (const start_move& s : moves)
        moving.insert(s.civ);
    // The targets are all checked before the map is touched, so one refused move leaves every
    // start where it was.
    for (const start_move& s : moves) {
        const int x = m.wrap_x(s.to.x), y = m.wrap_y(s.to.y);
        if (!m.can_found_city_on(x, y)) {
            refuse(refusal, city_refusal(m, x, y));
            return out;
        }
        const int owner = m.start_position_owner(x, y);
        if (owner != -1 && !moving.count(owner)) {
            refuse(refusal, cannot("Start positions", "be moved", "onto another start position"));
            return out;
        }
    }
    const std::map<int, coord> before = m.get_start_positions();
    // Removing the movers first means that in a swap neither arrives on a tile the other still
    // holds.
    for (const start_move& s : moves)
        m.remove_civ_start_position(s.civ);
    for (const start_move& s : moves)
        m.set_civ_start_position(s.to, s.civ);
    note_start_positions(m, before, out);
    return out;
}

map_changes erase_start_position(map& m, int x, int y, int civ) {
    map_changes out;
    // Erases only the given civilization's start; a tile that is empty or held by another is left
    // alone without a refusal.
    if (m.start_position_owner(x, y) != civ)
        return out;
    const std::map<int, coord> before = m.get_start_positions();
    m.remove_civ_start_position(civ);
    note_start_positions(m, before, out);
    return out;
}

map_changes place_river(map& m, int x, int y, std::string* refusal) {
    map_changes out;
    const int t = m.get_terrain(x, y);
    if (m.resconf.is_water(t))
        refuse(refusal, cannot("Rivers", "run", on_terrain(m.resconf, t)));
    else
        set_river(m, x, y, true, out);
    return out;
}

map_changes erase_river(map& m, int x, int y) {
    map_changes out;
    // Where there is no river, set_river records nothing and the result is empty.
    set_river(m, x, y, false, out);
    return out;
}

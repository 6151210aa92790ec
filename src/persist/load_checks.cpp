// The checks a loaded map or game passes before the program relies on it.
#include "persist/load_checks.hpp"

#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "persist/checked_iarchive.hpp"
#include "rules/rule_limits.hpp"
#include "world/city.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <algorithm>
#include <set>

namespace persist {

namespace {

// Verifies a freshly loaded map or game against the objects the archive created, and throws at the
// first mismatch. check_game settles the map pointer and the civilization list first, then the
// layers, the rule numbers, each civilization, the units and last the cities. That order matters,
// because later checks index and follow what earlier ones have established. Pointers are looked up
// before they are followed, and comparing counts afterwards finds objects that nobody owns.
// Refusals go through fail, which does not return, so the code after a check can rely on it.
[[noreturn]] void fail(const char* reason) {
    throw damaged_file(std::string("file is damaged: ") + reason);
}

template <class A, class B> bool same_size(const A& a, const B& b) {
    return a.size_x == b.size_x && a.size_y == b.size_y;
}

bool on_map(const map& m, int x, int y) {
    return x >= 0 && y >= 0 && x < m.size_x() && y < m.size_y();
}

// The rule numbers the readers hold to the bounds of rule_limits.hpp; the running totals
// of a game (treasury, stores, culture, score) may hold any int, since the engine's sums
// saturate.
bool within(int v, int limit) {
    // Comparing with both ends avoids taking the absolute value of v, which would overflow for the
    // smallest int.
    return v >= -limit && v <= limit;
}

void check_yields(const map& m) {
    const resource_configuration& rc = m.resconf;
    // Walks the whole table, including terrain types that no tile of this map uses.
    for (int t = 0; t < max_terrain_types; ++t)
        if (!within(rc.food[t], max_rule_yield) || !within(rc.prod[t], max_rule_yield) ||
            !within(rc.comm[t], max_rule_yield))
            fail("a terrain yields out of range");
    if (!within(rc.city_food_bonus, max_rule_yield) ||
        !within(rc.city_prod_bonus, max_rule_yield) || !within(rc.city_comm_bonus, max_rule_yield))
        fail("a city tile bonus is out of range");
    for (const auto& entry : m.rmap)
        if (!within(entry.second.food, max_rule_yield) ||
            !within(entry.second.prod, max_rule_yield) ||
            !within(entry.second.comm, max_rule_yield))
            fail("a resource yields out of range");
}

void check_unit_type(const unit_configuration& u) {
    // Negative costs and strengths pass too, as long as their size stays within the limit.
    if (!within(u.production_cost, max_rule_cost))
        fail("a unit type costs out of range");
    if (!within(u.max_strength, max_rule_strength))
        fail("a unit type's strength is out of range");
}

void check_improvements(const city_improvement_map& table) {
    for (const auto& entry : table)
        if (!within(entry.second.cost, max_rule_cost))
            fail("an improvement costs out of range");
}

// The game's tables and the records of its own that units and civilizations point to.
void check_rule_numbers(const game_container& g, const created_objects& created) {
    for (const auto& entry : g.unit_confs)
        check_unit_type(entry.second);
    for (const unit_configuration* u : created.unit_types())
        check_unit_type(*u);
    check_improvements(g.city_improvements);
    for (const city_improvement_map* t : created.improvement_tables())
        check_improvements(*t);
    for (const auto& entry : g.advances)
        if (!within(entry.second.cost, max_rule_cost))
            fail("a discovery costs out of range");
}

// Tests the flat cell array, so ok sees a value without its position. A grid without cells passes.
template <class Check> void each_cell(const buf2d<int>& g, const char* reason, Check ok) {
    for (std::size_t i = 0; i < g.cells(); ++i)
        if (!ok(g.data[i]))
            fail(reason);
}

// Whether p is the address of one of a table's values.
template <class Table, class T> bool in_table(const Table& table, const T* p) {
    // Compares addresses, not contents: an equal copy elsewhere is refused. p itself is never
    // followed, so it may point anywhere.
    for (const auto& entry : table)
        if (&entry.second == p)
            return true;
    return false;
}

// Works in three passes: the units of each civilization, the lists of the tiles, then carriers and
// cargo. The first pass fills owned, which must come in empty; the other two look a pointer up
// there before reading through it.
void check_units(const game_container& g, const created_objects& created,
                 std::set<const unit*>& owned) {
    const map& m = *g.game_map;
    for (std::size_t i = 0; i < g.civs.size(); ++i)
        for (const auto& entry : g.civs[i]->units) {
            const unit* u = entry.second;
            // The order counts: u must be a created object before the next check reads its fields.
            // The insert fails for a unit met before, in this civilization or another.
            if (!u || !created.holds(u) || !owned.insert(u).second)
                fail("a unit is not owned by exactly one civilization");
            // The sign is tested before the cast, since -1 would turn into 4294967295 and could
            // match a key that large.
            if (u->unit_id < 0 || unsigned(u->unit_id) != entry.first || u->civ_id != int(i))
                fail("a unit's identifier or owner does not match");
            // Its entry of the table, or a type of its own stored with the game.
            const auto type = g.unit_confs.find(u->uconf_id);
            // A table type must be the very entry that uconf_id names, not just any entry. A null
            // type fails both alternatives.
            if (!(type != g.unit_confs.end() && &type->second == u->uconf) &&
                !(u->uconf && created.holds(u->uconf)))
                fail("a unit's type is not its entry of the unit-type table");
            if (!on_map(m, u->xpos, u->ypos))
                fail("a unit stands outside the map");
            if (u->road_moves < 1)
                fail("a unit has no road moves");
            // Strength may reach ten times the limit of a type's max_strength. With road_moves 3,
            // fract_moves may be 0 to 3.
            if (!within(u->strength, 10 * max_rule_strength) || u->fract_moves < 0 ||
                u->fract_moves > u->road_moves)
                fail("a unit's strength or moves are out of range");
        }
    // Duplicates were refused above, so equal counts mean every created unit was met: 5 created
    // and 4 owned leaves one without an owner.
    if (owned.size() != created.unit_count())
        fail("a unit is not owned by any civilization");

    std::set<const unit*> standing;
    for (const auto& cell : m.unit_map.in_order()) {
        const std::size_t i = cell.first;
        // Cells are numbered row by row: on a map 80 wide, cell 165 is x = 165 % 80 = 5 and y =
        // 165 / 80 = 2.
        const int x = int(i % std::size_t(m.size_x())), y = int(i / std::size_t(m.size_x()));
        for (const unit* u : *cell.second) {
            // The lookup in owned comes first so that an unknown pointer is not read. A carried
            // unit may not be listed on a tile, and the insert catches a unit listed twice.
            if (!owned.count(u) || u->xpos != x || u->ypos != y || u->carrying_unit ||
                !standing.insert(u).second)
                fail("a tile lists a unit that does not stand there");
        }
    }
    for (const unit* u : owned) {
        if (const unit* carrier = u->carrying_unit) {
            // A carrier may not be carried itself, so carrying is one level deep and cannot form a
            // ring. The count must be exactly 1, which also refuses cargo listed twice.
            if (!owned.count(carrier) || carrier == u || carrier->carrying_unit ||
                carrier->civ_id != u->civ_id ||
                std::count(carrier->carried_units.begin(), carrier->carried_units.end(), u) != 1)
                fail("a carried unit and its carrier do not agree");
        } else if (!standing.count(u)) {
            fail("a unit is missing from the list of its tile");
        }
        // The opposite direction: without it a carrier could list a unit that names another
        // carrier or none.
        for (const unit* cargo : u->carried_units)
            if (!owned.count(cargo) || cargo->carrying_unit != u)
                fail("a carrier lists a unit it does not carry");
    }
}

// Ownership is settled as in check_units, by a set and a final count. Here the tile grid holds one
// city per cell, so each city is looked up at its own position.
void check_cities(const game_container& g, const created_objects& created) {
    const map& m = *g.game_map;
    std::set<const city*> owned;
    for (std::size_t i = 0; i < g.civs.size(); ++i)
        for (const auto& entry : g.civs[i]->cities) {
            const city* c = entry.second;
            if (!c || !created.holds(c) || !owned.insert(c).second)
                fail("a city is not owned by exactly one civilization");
            if (c->city_id < 0 || unsigned(c->city_id) != entry.first || c->civ_id != int(i))
                fail("a city's identifier or owner does not match");
            // on_map has to come first, because it keeps the grid lookup within the map.
            if (!on_map(m, c->xpos, c->ypos) || m.city_map.value(c->xpos, c->ypos) != c)
                fail("a city is not on its tile");
            if (c->city_size < 0 || c->city_size > max_city_size || c->idle_citizens < 0 ||
                c->idle_citizens > max_city_size)
                fail("a city's size is out of range");
            // The radius of the land the city claims, walked every round.
            if (c->culture_level < 0 || c->culture_level > max_culture_level)
                fail("a city's culture level is out of range");
            // Worked tiles are offsets from the city, not map positions. The set refuses an offset
            // listed twice, and (0, 0), the city's own tile, is accepted apart from the work area.
            std::set<coord> worked;
            for (const coord& offset : c->worked_tiles)
                if (!(offset == coord(0, 0) || in_city_work_area(offset)) ||
                    !worked.insert(offset).second)
                    fail("a city works a tile outside its area");
        }
    // As with units, a difference means that the file created a city no civilization lists.
    if (owned.size() != created.city_count())
        fail("a city is not owned by any civilization");
    for (const auto& cell : m.city_map.in_order())
        if (!owned.count(*cell.second))
            fail("a tile holds a city nobody owns");
}

// Relies on check_map_layers having run, since the terrain grid serves as the measure for the
// views. Null pointers to the map, government and improvement table are accepted.
void check_civilization(const game_container& g, const civilization& c,
                        const created_objects& created) {
    const map* m = g.game_map;
    const int civ_count = int(g.civs.size());
    if (c.game_map && c.game_map != m)
        fail("a civilization refers to another map");
    if (c.fog.game_map && c.fog.game_map != m)
        fail("a civilization's fog refers to another map");
    // A view is either wholly empty or exactly as large as the map; a partly sized grid is
    // refused.
    const bool fog_ok =
        (c.fog.cells.cells() == 0 && c.fog.cells.size_x == 0) || same_size(c.fog.cells, m->terrain);
    const bool known_ok = (c.known_land_owners.cells() == 0 && c.known_land_owners.size_x == 0) ||
                          same_size(c.known_land_owners, m->terrain);
    if (!fog_ok || !known_ok)
        fail("a civilization's view does not fit the map");
    // With 4 civilizations the values -1 to 3 pass.
    each_cell(c.known_land_owners, "a civilization knows of an unknown owner",
              [&](int v) { return v >= -1 && v < civ_count; });
    // The game's own tables, or records of its own stored with the game.
    if (c.gov && !in_table(g.governments, c.gov) && !created.holds(c.gov))
        fail("a civilization's government is not a loaded one");
    // A pointer to the game's own table is valid only while g stays in place; read_game redirects
    // it when the tables move.
    if (c.improvement_table && c.improvement_table != &g.city_improvements &&
        !created.holds(c.improvement_table))
        fail("a civilization's improvement table is not a loaded one");
    // The index may equal the length: with 10 names, 0 to 10 pass, and 10 means that no name is
    // left. An empty list allows only 0.
    if (c.next_city_name < 0 || std::size_t(c.next_city_name) > c.city_names.size())
        fail("a civilization's next city name is out of range");
}

} // namespace

// read_map calls this with -1, as a map file has no civilizations to count; check_game passes
// their number. Sizes are compared before contents, so the layers can later be indexed by the same
// position.
void check_map_layers(const map& m, int civ_limit) {
    if (m.size_x() < 1 || m.size_y() < 1)
        fail("the map has no tiles");
    if (!same_size(m.terrain, m.unit_map) || !same_size(m.terrain, m.city_map) ||
        !same_size(m.terrain, m.land_map) || !same_size(m.terrain, m.improv_map) ||
        !same_size(m.terrain, m.res_map) || !same_size(m.terrain, m.river))
        fail("the map's layers differ in size");
    each_cell(m.terrain, "unknown terrain type",
              [](int t) { return t >= 0 && t < max_terrain_types; });
    each_cell(m.land_map, "unknown land owner",
              [&](int o) { return o >= -1 && (civ_limit < 0 || o < civ_limit); });
    // The three flags can be combined, and they fill the values 0 to 7 without a gap, so a range
    // test covers each combination.
    each_cell(m.improv_map, "unknown terrain improvement",
              [](int b) { return b >= 0 && b <= (improv_road | improv_irrigation | improv_mine); });
    each_cell(m.res_map, "negative resource id", [](int r) { return r >= 0; });
    check_yields(m);
    // Only the sign of the id is judged; it is not compared with civ_limit.
    for (const auto& entry : m.start_positions) {
        if (entry.first < 0)
            fail("a start position belongs to a negative civilization id");
        if (!on_map(m, entry.second.x, entry.second.y))
            fail("a start position lies outside the map");
    }
}

void check_game(const game_container& g, const created_objects& created) {
    // The count rules out a second map that was loaded but that the game does not point to.
    if (!g.game_map || !created.holds(g.game_map) || created.map_count() != 1)
        fail("the game has no map of its own");
    std::set<const civilization*> civs;
    for (std::size_t i = 0; i < g.civs.size(); ++i) {
        const civilization* c = g.civs[i];
        if (!c || !created.holds(c) || !civs.insert(c).second)
            fail("the civilization list is inconsistent");
        // Units and cities are later compared with the list index, which works because the
        // identifier equals it.
        if (c->civ_id != i)
            fail("a civilization's identifier is not its place in the list");
    }
    if (civs.size() != created.civ_count())
        fail("a civilization is missing from the list");
    check_map_layers(*g.game_map, int(g.civs.size()));
    check_rule_numbers(g, created);
    for (const civilization* c : g.civs)
        check_civilization(g, *c, created);
    std::set<const unit*> units;
    check_units(g, created, units);
    check_cities(g, created);
    // The size is cast to int so that -1, no winner, stays below it; compared as unsigned, -1
    // would be huge and refused.
    if (g.winning_civ < -1 || g.winning_civ >= int(g.civs.size()))
        fail("the winner is not a civilization of the game");
    if (g.victory_type < 0 || g.victory_type > 3)
        fail("unknown victory type");
    if (g.road_moves < 1)
        fail("the game has no road moves");
}

} // namespace persist

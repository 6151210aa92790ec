// A civilization's units: creation, removal with cargo, unloading, moving and the
// permission tests, plus the start-of-round refill.
#include "engine/civilization.hpp"

#include "engine/identifiers.hpp"
#include "engine/saturating.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

unit* civilization::add_unit(int uconf_id, int x, int y, const unit_configuration* uconf,
                             int road_moves) {
    // A loaded game may hold a stale counter.
    unit* u =
        new unit(take_free_id(next_unit_id, units), uconf_id, x, y, int(civ_id), uconf, road_moves);
    units[static_cast<unsigned int>(u->unit_id)] = u;
    // The first unit of a type creates its entry at zero before the addition.
    add_saturated(built_units[static_cast<unsigned int>(uconf_id)], 1);
    if (game_map)
        game_map->add_unit(u);
    fog.reveal(x, y, 1);
    update_known_land_owners(x, y, 1);
    return u;
}

namespace {

// The pointer is compared as well as the id, because every civilization counts its own unit ids
// and a foreign unit may have the same number.
bool owns(const std::map<unsigned int, unit*>& units, const unit* u) {
    auto it = units.find(static_cast<unsigned int>(u->unit_id));
    return it != units.end() && it->second == u;
}

} // namespace

void civilization::remove_unit(unit* u) {
    if (!u || !owns(units, u))
        return;
    // A carried unit holds no sight of its own, so only a unit standing on the map shades its
    // surroundings.
    if (u->carrying_unit) {
        u->carrying_unit->carried_units.remove(u);
        u->carrying_unit = nullptr;
    } else {
        fog.shade(u->xpos, u->ypos, 1);
    }
    // Each entry leaves the list before anything else happens to it, so the loop ends even with
    // null entries. Cargo that carries units itself is emptied by the recursive call.
    while (!u->carried_units.empty()) {
        unit* c = u->carried_units.front();
        u->carried_units.remove(c);
        if (c && owns(units, c)) {
            c->carrying_unit = u; // removed as carried: no sight to give back
            remove_unit(c);
        } else if (c) {
            c->carrying_unit = nullptr; // not ours: it only forgets the carrier
        }
    }
    if (game_map)
        game_map->remove_unit(u);
    add_saturated(lost_units[static_cast<unsigned int>(u->uconf_id)], 1);
    units.erase(static_cast<unsigned int>(u->unit_id));
    // Deletion comes last, since the loss count and the erase above still read from the unit.
    delete u;
}

// Besides leaving the carrier, the unit drops its fortify, sentry and terrain work state. It
// appears at its own stored position, which move_unit keeps equal to that of the carrier.
void civilization::unload_unit(unit* u) {
    if (!u || !u->carrying_unit)
        return; // a unit on the map is already on its tile
    u->carrying_unit->carried_units.remove(u);
    u->carrying_unit = nullptr;
    u->fortifying = false;
    u->fortified = false;
    u->sentried = false;
    u->turns_improving = 0;
    u->improving = 0;
    if (game_map)
        game_map->add_unit(u);
    fog.reveal(u->xpos, u->ypos, 1);
    update_known_land_owners(u->xpos, u->ypos, 1);
}

void civilization::move_unit(unit* u, int dx, int dy, bool after_fight) {
    if (!u || !game_map)
        return;
    // The target is wrapped first, so a step over the map edge ends on a valid tile.
    int nx = game_map->wrap_x(u->xpos + dx);
    int ny = game_map->wrap_y(u->ypos + dy);
    // Unloading puts the unit on the map with sight of its own, so the removal and shading below
    // suit carried and uncarried units alike.
    if (u->is_carried())
        unload_unit(u);
    // The map entry, the sight and the road test all depend on the old position, so they must be
    // dealt with before move_to changes it.
    game_map->remove_unit(u);
    fog.shade(u->xpos, u->ypos, 1);
    bool road = !after_fight && game_map->road_between(u->xpos, u->ypos, nx, ny);
    u->move_to(nx, ny, road);
    fog.reveal(nx, ny, 1);
    update_known_land_owners(nx, ny, 1);
    game_map->add_unit(u);
    // Cargo is neither on the map nor sighted, so copying the coordinates is enough. A later
    // unload_unit relies on them.
    for (unit* c : u->carried_units) {
        if (c) {
            c->xpos = nx;
            c->ypos = ny;
        }
    }
}

bool civilization::can_enter_tile(int x, int y) const {
    if (!game_map)
        return false;
    const std::list<unit*>& here = game_map->units_on_spot(x, y);
    // Looking at the front unit is enough as long as a tile holds units of one civilization. A
    // resident with civ_id -1 does not block entry.
    if (!here.empty() && here.front()) {
        int resident = here.front()->civ_id;
        if (resident != -1 && resident != int(civ_id))
            return false;
    }
    // Land of a civilization we are at peace with is closed; unowned land and that of any other
    // relationship stays open.
    int owner = game_map->get_land_owner(x, y);
    if (owner >= 0 && owner != int(civ_id) && std::size_t(owner) < relationships.size() &&
        relationships[owner] == relationship_peace)
        return false;
    return true;
}

bool civilization::can_move_unit(const unit* u, int dx, int dy) const {
    // A fraction of a move is enough to try a step, so a unit is refused only when both counters
    // are zero. A zero step is no move.
    if (!u || !game_map || (u->moves == 0 && u->fract_moves == 0) || (dx == 0 && dy == 0))
        return false;
    int x = u->xpos + dx;
    int y = u->ypos + dy;
    return game_map->can_move_to(u, x, y) && can_enter_tile(x, y);
}

void civilization::refill_moves() {
    for (auto& entry : units) {
        unit* u = entry.second;
        int finished = 0;
        // The unit reports completed terrain work through finished; zero means there is nothing to
        // write to the map.
        u->refill_moves(finished);
        if (finished != 0 && game_map)
            game_map->improve_terrain(u->xpos, u->ypos, int(civ_id), finished);
    }
}

bool civilization::can_load(const unit* u, const unit* carrier) const {
    if (!u || !carrier || u->is_carried() || !u->can_board())
        return false;
    int room = carrier->uconf ? carrier->uconf->carry_units : 0;
    // A negative capacity is held at zero, because cast to an unsigned size it would become huge
    // and let everything aboard. With room for 2, one unit aboard leaves space and two do not.
    return carrier->carried_units.size() < std::size_t(room < 0 ? 0 : room);
}

// One-step movement of the game state: moving, attacking, capturing, landing the first
// cargo unit and boarding a carrier.
#include "engine/action_listener.hpp"
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <cstdlib>

// Carries out one step of a unit and whatever the step turns into. If the map lets the unit onto
// the tile, a foreign resident is fought and its city captured before the move itself; if not, a
// carrier tries to land its first cargo unit, and another unit tries to board a carrier there.
// Listeners are told of an outcome before the unit is moved, loaded or removed, so they still find
// it in its old place. The result is true when the step had an effect, which includes the
// attacker's death and a blocked attack.
bool game_container::try_move_unit(unit* u, int change_x, int change_y) {
    if (!u || !game_map || std::abs(change_x) > 1 || std::abs(change_y) > 1)
        return false;
    civilization* own = civ_at(u->civ_id);
    if (!own)
        return false;
    map& m = *game_map;
    // Folds the target at the map's edge; the later move calls take the unfolded change instead.
    const int nx = m.wrap_x(u->xpos + change_x);
    const int ny = m.wrap_y(u->ypos + change_y);

    if (m.can_move_to(u, nx, ny)) {
        const int e = m.get_spot_resident(nx, ny);
        const bool enemy = e >= 0 && e != u->civ_id;
        bool fought = false;
        if (enemy) {
            // A unit aboard a carrier cannot attack, and foreign units or cities are attacked only
            // in war.
            if (u->is_carried() || !at_war(u->civ_id, e))
                return false;
            if (!m.units_on_spot(nx, ny).empty()) {
                unit* defender = m.units_on_spot(nx, ny).front();
                // Both must be at most one tile apart, and a unit whose greatest strength is 0
                // cannot attack.
                if (m.xdist(u->xpos, defender->xpos) > 1 || m.ydist(u->ypos, defender->ypos) > 1 ||
                    u->max_strength() == 0)
                    return false;
                combat(u, defender);
                // The step ends with the attacker's removal; everything below still needs u.
                if (u->strength == 0) {
                    broadcast_action(
                        visible_move_action(u, change_x, change_y, move_outcome_lost, defender));
                    own->remove_unit(u);
                    return true;
                }
                if (defender->strength == 0) {
                    broadcast_action(
                        visible_move_action(u, change_x, change_y, move_outcome_won, defender));
                    if (civilization* other = civ_at(e))
                        other->remove_unit(defender);
                }
                fought = true;
            }
            // Asked again because the fight may have cleared the tile. An undefended city comes
            // here without a fight, while remaining defenders put the capture off.
            if (m.units_on_spot(nx, ny).empty()) {
                capture_city(nx, ny, u->civ_id);
                check_civ_destroyed(e);
            }
        }
        if (own->can_move_unit(u, change_x, change_y)) {
            broadcast_action(
                visible_move_action(u, change_x, change_y, move_outcome_plain, nullptr));
            own->move_unit(u, change_x, change_y, fought);
            // Runs after the move, so the neighbours are those of the new position. The meeting is
            // entered on both sides.
            for (int met : own->meet_neighbours(u->xpos, u->ypos, 1))
                if (civilization* other = civ_at(met))
                    other->discover(u->civ_id);
            if (enemy) {
                capture_city(nx, ny, u->civ_id);
                check_civ_destroyed(e);
            }
            return true;
        }
        // Without an enemy nothing has happened yet, so false reports an unused step. An attack
        // that cannot advance, for instance because more defenders remain, goes on below.
        if (!enemy)
            return false;
        u->use_moves(); // a blocked attack still costs a movement point
        return true;
    }
    // The tile is closed to the carrier itself, so the step is handed to its cargo. A unit with
    // cargo does not go on to try boarding.
    if (u->carrying())
        return unload_first_cargo(u, change_x, change_y);
    if (!can_load_at(u, nx, ny))
        return false;
    broadcast_action(visible_move_action(u, change_x, change_y, move_outcome_plain, nullptr));
    load_at(u, nx, ny);
    return true;
}

namespace {

// The first unit on (x, y) of u's civilization that takes u aboard, or null.
unit* carrier_for(const map& m, const civilization& civ, const unit* u, int x, int y) {
    for (unit* carrier : m.units_on_spot(x, y))
        if (carrier && carrier != u && carrier->civ_id == u->civ_id && civ.can_load(u, carrier))
            return carrier;
    return nullptr;
}

} // namespace

// Turns away units already aboard, so a unit has at most one carrier. load_at does not repeat this
// test or the one for land units, so ask here first.
bool game_container::can_load_at(const unit* u, int x, int y) const {
    if (!u || !game_map || !u->is_land_unit() || u->is_carried())
        return false;
    const civilization* own = civ_at(u->civ_id);
    return own && carrier_for(*game_map, *own, u, x, y);
}

// Looks the carrier up again instead of being handed it, and does nothing when there is none.
void game_container::load_at(unit* u, int x, int y) {
    if (!u || !game_map)
        return;
    civilization* own = civ_at(u->civ_id);
    unit* carrier = own ? carrier_for(*game_map, *own, u, x, y) : nullptr;
    if (!carrier)
        return;
    // Must come before the position is overwritten below, as it needs the tile the unit is
    // leaving.
    own->fog.shade(u->xpos, u->ypos, 1);
    game_map->remove_unit(u);
    // One half of a link whose other half is carrying_unit; the two have to agree.
    carrier->carried_units.push_back(u);
    u->xpos = carrier->xpos;
    u->ypos = carrier->ypos;
    // Boarding uses up whatever movement the unit had left.
    u->moves = 0;
    u->fract_moves = 0;
    u->sentried = true;
    u->carrying_unit = carrier;
}

// True means the list was not empty, not that a unit in it was asleep.
bool game_container::wake_cargo(unit* carrier) {
    if (!carrier || carrier->carried_units.empty())
        return false;
    for (unit* cargo : carrier->carried_units)
        if (cargo)
            cargo->wake_up();
    return true;
}

// Tries just the front unit: if that one cannot make the step, those behind it are not asked.
bool game_container::unload_first_cargo(unit* carrier, int change_x, int change_y) {
    if (!carrier || carrier->carried_units.empty())
        return false;
    civilization* own = civ_at(carrier->civ_id);
    unit* cargo = carrier->carried_units.front();
    if (!own || !cargo || !own->can_move_unit(cargo, change_x, change_y))
        return false;
    broadcast_action(visible_move_action(cargo, change_x, change_y, move_outcome_plain, nullptr));
    own->move_unit(cargo, change_x, change_y, false);
    return true;
}

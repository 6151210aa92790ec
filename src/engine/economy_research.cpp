// Research and what a civilization may build: advances it can study, the research goal,
// the sea advance, requirement checks and the road connection to needed resources.
#include "engine/civilization.hpp"
#include "engine/pathfinding.hpp"
#include "world/city.hpp"
#include "world/map.hpp"

// Decides what a civilization may study and build, mostly by looking advances up in
// researched_advances. Research picks its next goal with can_research, while units, improvements
// and resources share one requirement check built on has_advance. Units must also pass tests of
// the coast and of a road link to each resource they need. The checks change nothing; only the
// choice of a goal and the sea advance test write to the civilization.
bool civilization::can_research(const advance& a) const {
    if (researched_advances.count(a.advance_id))
        return false;
    // An id of 0 is an unused slot and is skipped; one missing prerequisite is enough to refuse.
    for (unsigned int needed : a.needed_advances)
        if (needed != 0 && !researched_advances.count(needed))
            return false;
    return true;
}

void civilization::choose_research_goal(const advance_map& advances) {
    // The goal stays 0 when nothing can be studied; otherwise the first match in table order wins,
    // whatever it costs.
    research_goal = 0;
    for (const auto& entry : advances)
        if (can_research(entry.second)) {
            research_goal = entry.first;
            return;
        }
}

void civilization::check_sea_advance(const unit_configuration_map& uconfs,
                                     unsigned int advance_id) {
    // Once set, the flag is not cleared here, so later advances skip the search.
    if (sea_advance)
        return;
    // The sign is tested before the cast, since -1 as unsigned would become a huge id.
    for (const auto& entry : uconfs)
        if (entry.second.ocean_unit && entry.second.needed_advance >= 0 &&
            unsigned(entry.second.needed_advance) == advance_id) {
            sea_advance = true;
            return;
        }
}

bool civilization::has_advance(unsigned int advance_id) const {
    return advance_id == 0 || researched_advances.count(advance_id) != 0;
}

namespace {

// A required advance from a rule file: 0 means none, a negative one can never be met.
bool requirement_met(const civilization& civ, int needed) {
    return needed >= 0 && civ.has_advance(unsigned(needed));
}

} // namespace

bool civilization::has_advance_for(const unit_configuration& uc) const {
    return requirement_met(*this, uc.needed_advance);
}

bool civilization::has_advance_for(const city_improvement& ci) const {
    return requirement_met(*this, ci.needed_advance);
}

bool civilization::can_build_improvement(const city_improvement& ci, const city& c) const {
    return has_advance_for(ci) && !c.built_improvements.count(ci.improv_id);
}

// Every condition must hold, and the road search comes last, so it runs only for a resource that
// is in the map's table and whose advance is known.
bool civilization::can_build_unit(const unit_configuration& uc, const city& c) const {
    if (!has_advance_for(uc) || !game_map)
        return false;
    if ((uc.sea_unit || uc.ocean_unit) && !game_map->is_coastal(c.xpos, c.ypos))
        return false;
    for (int needed : uc.needed_resources) {
        if (needed == 0)
            continue;
        auto it = game_map->rmap.find(needed);
        if (it == game_map->rmap.end() || !requirement_met(*this, it->second.needed_advance) ||
            !resource_connected(c, needed))
            return false;
    }
    return true;
}

bool civilization::resource_connected(const city& c, int resource_id) const {
    if (!game_map)
        return false;
    // The search starts at the city's tile and uses the resource check as its goal; an empty path
    // means no connection.
    return !find_road_path(coord(c.xpos, c.ypos), *this, true, true,
                           check_resource(game_map, int(civ_id), resource_id))
                .empty();
}

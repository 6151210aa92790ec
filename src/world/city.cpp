// City size, citizens on tiles, stores and the improvement tests.
#include "world/city.hpp"

#include <algorithm>

// Keeps a city's size, its citizens and its stores in step. In a city made by the second
// constructor, the size equals the idle citizens plus the worked tiles beyond the city tile, and
// the methods that move citizens preserve that sum. The city tile stays at the front of the list,
// which lets citizens be taken from the back. The default constructor leaves the list empty, so a
// loader must fill it along with the counts.
city::city()
    : xpos(-1337), ypos(-1337), civ_id(-1337), city_id(-1337), stored_food(0), stored_prod(0),
      culture(0), culture_level(0), city_size(0), idle_citizens(0) {}

city::city(const std::string& name, int x, int y, int civ_id_, int city_id_)
    : cityname(name), xpos(x), ypos(y), civ_id(civ_id_), city_id(city_id_), stored_food(0),
      stored_prod(0), culture(0), culture_level(1), city_size(1), idle_citizens(1),
      worked_tiles(1, coord(0, 0)) {}

void city::increment_city_size() {
    city_size++;
    idle_citizens++;
}

void city::decrement_city_size() {
    // A city of size 0 is left wholly unchanged, its stored food included.
    if (city_size <= 0)
        return;
    city_size--;
    stored_food = 0;
    if (idle_citizens > 0) {
        // With no idle citizen left, the most recently placed worker goes; the size test spares
        // the city tile.
        idle_citizens--;
    } else if (worked_tiles.size() > 1) {
        worked_tiles.pop_back();
    }
}

bool city::add_worker(const coord& offset) {
    // The work area excludes the centre, so (0, 0) can't be added a second time.
    if (!in_city_work_area(offset) || idle_citizens <= 0)
        return false;
    if (std::find(worked_tiles.begin(), worked_tiles.end(), offset) != worked_tiles.end())
        return false;
    idle_citizens--;
    worked_tiles.push_back(offset);
    return true;
}

void city::remove_worker(const coord& offset) {
    if (!in_city_work_area(offset))
        return;
    // The area test above has already refused (0, 0), so this search can't find the city tile.
    auto it = std::find(worked_tiles.begin(), worked_tiles.end(), offset);
    if (it == worked_tiles.end())
        return;
    worked_tiles.erase(it);
    idle_citizens++;
}

bool city::free_worker() {
    if (worked_tiles.size() <= 1)
        return false;
    worked_tiles.pop_back();
    idle_citizens++;
    return true;
}

void city::free_all_workers() {
    while (free_worker()) {
    }
}

void city::clear_stored() {
    stored_food = 0;
    stored_prod = 0;
}

namespace {

template <typename Pred>
bool has_improvement_where(const city& c, const city_improvement_map& improvements, Pred pred) {
    // Ids without an entry in the rules map are passed over.
    for (unsigned int id : c.built_improvements) {
        auto it = improvements.find(id);
        if (it != improvements.end() && pred(it->second))
            return true;
    }
    return false;
}

} // namespace

bool city::has_granary(const city_improvement_map& improvements) const {
    return has_improvement_where(*this, improvements,
                                 [](const city_improvement& ci) { return ci.granary; });
}

bool city::has_barracks(const city_improvement_map& improvements) const {
    return has_improvement_where(*this, improvements,
                                 [](const city_improvement& ci) { return ci.barracks; });
}

void city::set_default_production(const unit_configuration_map& uconfs) {
    for (const auto& entry : uconfs) {
        // The map runs in id order, so strengths 0, 0, 2 for units 0, 1, 2 choose unit 2.
        if (entry.second.max_strength != 0) {
            production.set_unit_production(entry.first);
            return;
        }
    }
}

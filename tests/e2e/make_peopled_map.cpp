// Writes ./saves/peopled.map for the end-to-end test of the notices: a map of
// the default ruleset's terrain holding units and a city, which the editor
// leaves out when it loads the file. Run in the data directory.
#include "persist/map_files.hpp"
#include "persist/ruleset_loader.hpp"
#include "world/city.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <cstdio>
#include <memory>
#include <vector>

int main() {
    resource_configuration terrain;
    resource_map resources;
    unit_configuration_map units;
    parse_ruleset("default", nullptr, &units, nullptr, nullptr, &terrain, nullptr, &resources);
    if (units.empty()) {
        std::fprintf(stderr, "make_peopled_map: the default ruleset has no unit types\n");
        return 1;
    }
    map m(80, 60, terrain, resources);
    const int land = 2;
    for (int x = 5; x < 15; ++x)
        for (int y = 5; y < 12; ++y)
            m.set_terrain(x, y, land);
    const unit_configuration* type = &units.begin()->second;
    std::vector<std::unique_ptr<unit>> people;
    for (int i = 0; i < 3; ++i) {
        people.emplace_back(new unit(i + 1, units.begin()->first, 6 + i, 6, 0, type, 3));
        m.add_unit(people.back().get());
    }
    city town("Harbour", 10, 8, 0, 1);
    m.add_city(&town, 10, 8);
    const bool saved = save_map("peopled", "default", m);
    for (auto& u : people)
        m.remove_unit(u.get());
    m.remove_city(&town);
    return saved ? 0 : 1;
}

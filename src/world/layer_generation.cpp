// Running one phase of the generator on the current map.
#include "world/layer_generation.hpp"

#include "world/climate.hpp"
#include "world/generator_phases.hpp"
#include "world/map.hpp"
#include "world/sea_distance.hpp"
#include "world/seeded_map.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

void make_resources(map& m, bool replace) {
    if (replace) {
        std::fill_n(m.res_map.data.get(), m.res_map.cells(), 0);
        place_resources(m);
        return;
    }
    // The phase draws for every tile as it would on a bare map; tiles that had a
    // resource get it back.
    const buf2d<int> before = m.res_map;
    place_resources(m);
    for (std::size_t i = 0; i < before.cells(); ++i)
        if (before.data[i] != 0)
            m.res_map.data[i] = before.data[i];
}

void make_rivers(map& m, bool replace) {
    if (replace)
        std::fill_n(m.river.data.get(), m.river.cells(), false);
    sea_distance_field distances(m, climate_distance_cap);
    run_rivers(m, distances);
}

} // namespace

int generate_layer(const layer_generation_request& request, map& m) {
    std::srand(request.seed);
    switch (request.layer) {
    case layer_resources:
        make_resources(m, request.replace);
        return 0;
    case layer_rivers:
        make_rivers(m, request.replace);
        return 0;
    case layer_start_positions:
        m.start_positions.clear();
        return request.start_count > 0 ? place_start_positions(m, request.start_count) : 0;
    }
    return 0;
}

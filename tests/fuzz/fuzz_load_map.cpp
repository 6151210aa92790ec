// Fuzz target: loading a map from untrusted bytes must fail cleanly or give a sound map.
#include "fuzz_input.hpp"
#include "persist/archive_bytes.hpp"
#include "world/map.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    map m;
    if (load_map_bytes(reinterpret_cast<const char*>(data), size,
                       fuzz_input_is_compressed(data, size), m)) {
        // What the editor does with a loaded map: read every tile.
        long sum = 0;
        for (int y = 0; y < m.size_y(); ++y)
            for (int x = 0; x < m.size_x(); ++x)
                // Any int may stand in a resource cell, so sum in a wider type.
                sum += long(m.get_terrain(x, y)) + m.get_resource(x, y) + m.get_land_owner(x, y) +
                       long(m.units_on_spot(x, y).size()) + (m.city_on_spot(x, y) != nullptr);
        (void)sum;
    }
    return 0;
}

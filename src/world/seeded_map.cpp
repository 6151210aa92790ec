// Seeded generation of a whole map, with the size limits the generator can handle.
#include "world/seeded_map.hpp"

#include "world/map.hpp"
#include "world/map_limits.hpp"
#include "world/start_sites.hpp"

#include <cstdio>
#include <cstdlib>

namespace {

// The generator seeds continents from rand() % (rows - 20) + 10: the editor's smallest
// map is large enough for it.
static_assert(min_map_side > 20, "the generator needs more than 20 rows");

std::string side_refusal(const char* side, int value) {
    char text[160];
    std::snprintf(text, sizeof text, "the %s must be between %d and %d tiles, not %d", side,
                  min_map_side, max_map_side, value);
    return text;
}

} // namespace

// Empty also when no starts were wanted, since 0 placed is not below 0 wanted.
std::string map_generation_result::shortfall() const {
    if (!made() || starts_placed >= starts_wanted)
        return std::string();
    char text[160];
    std::snprintf(
        text, sizeof text, "placed %d of %d start positions: %s", starts_placed, starts_wanted,
        starts_reason.empty() ? "the map has too few good city sites" : starts_reason.c_str());
    return text;
}

std::string generation_size_refusal(int width, int height) {
    // Both limits are themselves allowed. Width is tested first, so a map wrong on both sides is
    // refused for its width alone.
    if (width < min_map_side || width > max_map_side)
        return side_refusal("width", width);
    if (height < min_map_side || height > max_map_side)
        return side_refusal("height", height);
    return std::string();
}

int place_start_positions(map& m, int count, std::string* reason) {
    const std::vector<coord> sites =
        m.find_start_positions(count, start_search_demanding, start_min_distance);
    // Sites go to civilizations by index: on a map without starts, with count 8 and 5 sites,
    // civilizations 0 to 4 are served here and the fill below looks for 5, 6 and 7.
    for (std::size_t civ = 0; civ < sites.size(); ++civ)
        m.set_civ_start_position(sites[civ], int(civ));
    const start_fill fill = fill_start_positions(m, count);
    if (reason)
        *reason = fill.reason;
    // With 5 sites and 2 filled this is 7. A start that m already held for a civilization beyond
    // the first sites is kept by the fill and not counted.
    return int(sites.size()) + fill.placed;
}

map_generation_result generate_seeded_map(const map_generation_request& request,
                                          const resource_configuration& terrain,
                                          const resource_map& resources, map& m) {
    map_generation_result result;
    result.refusal = generation_size_refusal(request.width, request.height);
    // made() holds while refusal is empty, so the options are checked only once the size has
    // passed and cannot overwrite a size refusal.
    if (result.made())
        result.refusal = generator_options_refusal(request.options);
    if (!result.made())
        return result;
    // A negative count becomes 0, which skips the start search in both branches.
    result.starts_wanted = request.start_count > 0 ? request.start_count : 0;
    map fresh(request.width, request.height, terrain, resources);
    fresh.set_x_wrap(request.wrap_x);
    fresh.set_y_wrap(request.wrap_y);
    // rand has one global state, so an extra draw between here and the end of the terrain
    // generation can change the map a seed gives.
    std::srand(request.seed);
    if (request.options.style == style_continents) {
        generate_continents_terrain(fresh, request.options, request.seed, request.progress);
        if (result.starts_wanted > 0) {
            const start_fill fill = fill_start_positions(fresh, result.starts_wanted);
            result.starts_placed = fill.placed;
            result.starts_reason = fill.reason;
        }
    } else {
        fresh.generate_terrain();
        if (request.progress)
            request.progress(1, 2);
        if (result.starts_wanted > 0)
            result.starts_placed =
                place_start_positions(fresh, result.starts_wanted, &result.starts_reason);
    }
    if (request.progress)
        request.progress(1, 1);
    // Last step on purpose: until here all work went into fresh, so an early return or an
    // exception leaves m untouched.
    m = std::move(fresh);
    return result;
}

// `generate --width W --height H [--wrap-x] [--wrap-y] --seed S [--starts] -o MAP`: the
// seeded generator, byte for byte the map the editor makes from the same request.
#include "maptool/commands.hpp"
#include "maptool/tool_output.hpp"
#include "maptool/tool_ruleset.hpp"

#include "persist/map_files.hpp"
#include "world/map.hpp"
#include "world/seeded_map.hpp"

#include <cstdio>

int run_generate(const tool_options& options) {
    if (!options.files.empty())
        return tool_failure("generate takes no map file, but got %s", options.files[0].c_str());
    if (!options.width_given || !options.height_given)
        return tool_failure("generate needs --width and --height");
    if (!options.seed_given)
        return tool_failure("generate needs --seed");
    if (options.output.empty())
        return tool_failure("generate needs -o MAP");
    const std::string refusal = generation_size_refusal(options.width, options.height);
    if (!refusal.empty())
        return tool_failure("cannot generate: %s", refusal.c_str());
    ruleset_tables rules;
    if (!load_tool_ruleset(options.ruleset, rules))
        return status_failed;

    map_generation_request request;
    request.width = options.width;
    request.height = options.height;
    request.wrap_x = options.wrap_x;
    request.wrap_y = options.wrap_y;
    request.seed = options.seed;
    request.start_count = options.starts ? int(rules.civs.size()) : 0;
    map m;
    map_generation_result result;
    {
        char what[96];
        std::snprintf(what, sizeof what, "generating a %d x %d map", options.width, options.height);
        progress_line progress(what);
        result = generate_seeded_map(request, rules.terrain, rules.resources, m);
    }
    if (!result.made())
        return tool_failure("cannot generate: %s", result.refusal.c_str());
    if (!result.shortfall().empty())
        std::fprintf(stderr, "tessaria-maptool: %s\n", result.shortfall().c_str());
    std::string reason;
    if (!write_map_file(options.output_path, m, reason))
        return tool_failure("Could not save map %s: %s.", options.output.c_str(), reason.c_str());
    std::printf("%s: %d x %d, seed %u, %d start positions\n", options.output.c_str(), options.width,
                options.height, options.seed, result.starts_placed);
    return status_ok;
}

// `generate --width W --height H [--wrap-x] [--wrap-y] --seed S [--starts] [--style ...]
// -o MAP`: the seeded generator, byte for byte the map the editor makes from the same
// request.
#include "maptool/commands.hpp"
#include "maptool/tool_output.hpp"
#include "maptool/tool_ruleset.hpp"

#include "persist/map_files.hpp"
#include "world/map.hpp"
#include "world/seeded_map.hpp"

#include <cstdio>

// Checks a generation request, runs the seeded generator and writes the map file. The checks that
// need nothing but the command line come first, so a bad request is refused before the ruleset is
// loaded. A map with a shortfall is still written.
int run_generate(const tool_options& options) {
    if (!options.files.empty())
        return tool_failure("generate takes no map file, but got %s", options.files[0].c_str());
    // Separate flags, because a typed 0 should reach the size check and get its reason.
    if (!options.width_given || !options.height_given)
        return tool_failure("generate needs --width and --height");
    if (!options.seed_given)
        return tool_failure("generate needs --seed");
    if (options.output.empty())
        return tool_failure("generate needs -o MAP");
    // Continents parameters are refused under the classic style, naming the first one typed, as in
    // "--land needs --style continents".
    if (options.generator.style == style_classic && !options.continents_parameter_seen.empty())
        return tool_failure("generate: %s needs --style continents",
                            options.continents_parameter_seen.c_str());
    std::string refusal = generation_size_refusal(options.width, options.height);
    // Asked only when the size is fine, so the size reason wins if both are wrong.
    if (refusal.empty())
        refusal = generator_options_refusal(options.generator);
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
    // One start position for each civilization of the ruleset, or none without --starts.
    request.start_count = options.starts ? int(rules.civs.size()) : 0;
    request.options = options.generator;
    map m;
    map_generation_result result;
    {
        char what[96];
        std::snprintf(what, sizeof what, "generating a %d x %d map", options.width, options.height);
        // The callback holds a reference to progress, so generation has to run inside this block.
        // Leaving it ends the progress line before later messages are printed.
        progress_line progress(what);
        request.progress = [&progress](int done, int total) { progress.update(done, total); };
        result = generate_seeded_map(request, rules.terrain, rules.resources, m);
    }
    if (!result.made())
        return tool_failure("cannot generate: %s", result.refusal.c_str());
    // A warning on stderr, which keeps stdout to the summary line.
    if (!result.shortfall().empty())
        std::fprintf(stderr, "tessaria-maptool: %s\n", result.shortfall().c_str());
    std::string reason;
    if (!write_map_file(options.output_path, m, reason))
        return tool_failure("Could not save map %s: %s.", options.output.c_str(), reason.c_str());
    // The summary names the style only when it is not classic, between the seed and the start
    // positions.
    const bool classic = options.generator.style == style_classic;
    std::printf("%s: %d x %d, seed %u, %s%s%d start positions\n", options.output.c_str(),
                options.width, options.height, options.seed,
                classic ? "" : style_name(options.generator.style), classic ? "" : ", ",
                result.starts_placed);
    return status_ok;
}

// `transform IN -o OUT [--resize WxH [--anchor A]] [--shift DX,DY] [--flip-x] [--flip-y]
// [--rotate 90|180|270] [--symmetrize lr|tb|quad|rot180]`: the whole-map transforms in the
// order given, then one summary line. A refused transform ends the command before anything
// is written.
#include "maptool/commands.hpp"
#include "maptool/tool_map.hpp"
#include "maptool/tool_output.hpp"
#include "maptool/tool_ruleset.hpp"

#include "persist/map_files.hpp"
#include "world/map.hpp"
#include "world/map_transform.hpp"

#include <cstdio>

namespace {

// Joins the names with commas in the order given, repeats included; an empty list gives an empty
// string, which the summary line relies on.
std::string civ_names(const ruleset_tables& rules, const std::vector<int>& civs) {
    std::string out;
    for (int civ : civs)
        out += (out.empty() ? "" : ", ") + civ_name(rules, civ);
    return out;
}

} // namespace

// Checks the command line before reading anything, then changes the map in memory only and writes
// it once at the end. Each early return before that write therefore leaves the output path
// untouched.
int run_transform(const tool_options& options) {
    if (options.files.size() != 1)
        return tool_failure("transform needs one map file, but got %zu", options.files.size());
    if (options.output.empty())
        return tool_failure("transform needs -o OUT");
    if (options.transforms.empty())
        return tool_failure("transform needs at least one of --resize, --shift, --flip-x, "
                            "--flip-y, --rotate, --symmetrize");
    ruleset_tables rules;
    map m;
    if (!load_tool_ruleset(options.ruleset, rules) || !load_tool_map(options.paths[0], m))
        return status_failed;

    std::string done;
    std::vector<int> removed;
    std::vector<int> mirrored;
    // Each transform works on the result of the one before, so the order matters: a 10 x 20 map
    // resized to 30 x 20 and then rotated by 90 differs from one rotated first.
    for (const map_transform& t : options.transforms) {
        const std::string what = describe_transform(t);
        const transform_result r = transform_map(m, t, int(rules.civs.size()));
        // Steps that already succeeded are dropped with m when a later one is refused.
        if (!r.done())
            return tool_failure("cannot %s %s: %s", what.c_str(), options.files[0].c_str(),
                                r.refusal.c_str());
        done += (done.empty() ? "" : ", ") + what;
        // Collected over all steps without removing duplicates, so a civilization affected by two
        // steps is named twice.
        removed.insert(removed.end(), r.removed_starts.begin(), r.removed_starts.end());
        mirrored.insert(mirrored.end(), r.mirrored_starts.begin(), r.mirrored_starts.end());
    }
    std::string reason;
    if (!write_map_file(options.output_path, m, reason))
        return tool_failure("Could not save map %s: %s.", options.output.c_str(), reason.c_str());
    // Size and start count are those after the last step. The strings from civ_names are
    // temporaries that live until the printf call ends, so their c_str() pointers stay valid;
    // empty lists print nothing.
    std::printf("%s: %d x %d after %s; %zu start positions%s%s%s%s\n", options.output.c_str(),
                m.size_x(), m.size_y(), done.c_str(), m.start_positions.size(),
                removed.empty() ? "" : "; removed: ", civ_names(rules, removed).c_str(),
                mirrored.empty() ? "" : "; mirrored to: ", civ_names(rules, mirrored).c_str());
    return status_ok;
}

// The generate dialog's work on the worker thread: the whole generated map replaces the map on
// screen as one step of the history, so Ctrl+Z brings the old map back; a layer made again
// is worked out on a copy and its changes written as one step. The generator cannot stop
// halfway, so the progress window offers no cancel.
#include "edit/layer_edit.hpp"
#include "edit/map_edit.hpp"
#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "world/map.hpp"
#include "world/seeded_map.hpp"

#include <memory>

namespace {

struct generated_map {
    map world;
    map_generation_result result;
};

struct layer_made {
    map_changes changes;
    int placed = 0;
};

} // namespace

std::string editor_window::generate_whole_map(const map_generation_request& request) {
    const resource_configuration terrain = ruleset_terrain;
    const resource_map resources = ruleset_resources;
    // Whether the work ended while the dialog waited, and then why nothing was made.
    auto at_once = std::make_shared<bool>(true);
    auto refusal = std::make_shared<std::string>();
    const bool ended = run_long_work(start_job<generated_map>(
        "Generating the map", false,
        [request, terrain, resources](job_progress& p) {
            generated_map g;
            map_generation_request r = request;
            r.progress = [&p](int done, int total) { p.set(done, total); };
            g.result = generate_seeded_map(r, terrain, resources, g.world);
            return g;
        },
        [this, at_once, refusal](generated_map& g, const job_outcome& o) {
            if (!o.error.empty())
                *refusal = "Cannot generate: " + o.error + ".";
            else if (!g.result.made())
                *refusal = "Cannot generate: " + g.result.refusal + ".";
            if (!refusal->empty()) {
                if (!*at_once)
                    show_notice(*refusal);
                return;
            }
            document.replace(std::move(g.world), true);
            document.forget_file(); // a generated map is not the loaded file
            if (g.result.shortfall().empty())
                notice.clear();
            else
                show_notice(sentence_case(g.result.shortfall()));
        }));
    *at_once = ended;
    return ended ? *refusal : std::string();
}

void editor_window::generate_layer_in_background(const layer_generation_request& request) {
    auto copy = std::make_shared<map>(world());
    run_long_work(start_job<layer_made>(
        "Generating the layer", false,
        [request, copy](job_progress&) {
            layer_made g;
            g.changes = generate_layer_recorded(request, *copy, &g.placed);
            return g;
        },
        [this, request](layer_made& g, const job_outcome& o) {
            if (!o.error.empty()) {
                show_notice("Cannot generate: " + o.error + ".");
                return;
            }
            document.apply_step([&g](map& m) {
                map_edit(g.changes.data(), g.changes.data() + g.changes.size()).apply(m);
                return std::move(g.changes);
            });
            map_generation_result starts;
            if (request.layer == layer_start_positions) {
                starts.starts_wanted = request.start_count;
                starts.starts_placed = g.placed;
            }
            if (starts.shortfall().empty())
                notice.clear();
            else
                show_notice(sentence_case(starts.shortfall()));
        }));
}

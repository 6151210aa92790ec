// The whole generated map made on the worker thread: it replaces the map on screen as one
// step of the history, so Ctrl+Z brings the old map back. The generator cannot stop halfway,
// so the progress window offers no cancel.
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
            if (g.result.shortfall().empty())
                notice.clear();
            else
                show_notice(sentence_case(g.result.shortfall()));
        }));
    *at_once = ended;
    return ended ? *refusal : std::string();
}

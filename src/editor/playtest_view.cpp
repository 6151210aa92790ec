// The play-test in the editor: Ctrl+P plays it on a copy of the map on the worker thread
// (the progress window shows, Escape cancels), then the panel shows and the territory at the
// end of the last game tints the map until P. The map and its history stay as they were.
#include "edit/game_data.hpp"
#include "editor/editor_window.hpp"
#include "editor/playtest_panel.hpp"
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "graphics/gui_resources.hpp"
#include "world/map.hpp"

namespace {

// What a run needs, copied, so that the worker shares nothing with the screen but the
// civilizations it borrows names and colours from (which the editor never changes).
struct playtest_inputs {
    map world;
    unit_configuration_map units;
    advance_map advances;
    city_improvement_map improvements;
    government_map governments;
    std::vector<civilization*> civs;
    playtest_options options;
};

} // namespace

bool editor_window::handle_playtest_key(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym != SDLK_p)
        return false;
    if (key.keysym.mod & (KMOD_LCTRL | KMOD_RCTRL))
        start_playtest();
    else if (playtest_result)
        territory_shown = !territory_shown;
    else
        return false;
    return true;
}

void editor_window::start_playtest() {
    if (working())
        return;
    const game_container& g = *game->game_state;
    auto in = std::make_shared<playtest_inputs>(playtest_inputs{world(), g.unit_confs, g.advances,
                                                                g.city_improvements, g.governments,
                                                                g.civs, playtest_settings});
    const playtest_options& o = in->options;
    const std::string what = "Playing " + std::to_string(o.games) +
                             (o.games == 1 ? " game" : " games") + " of " +
                             std::to_string(o.rounds) + " rounds";
    run_long_work(start_job<playtest_run_result>(
        what, true,
        [in](job_progress& p) {
            playtest_progress progress;
            progress.on_round = [&p, &progress](int done, int total) {
                p.set(done, total);
                if (p.cancel)
                    progress.cancel = true;
            };
            const playtest_ruleset rules{&in->units, &in->advances, &in->improvements,
                                         &in->governments, &in->civs};
            return run_playtest(in->world, rules, in->options, &progress);
        },
        [this](playtest_run_result& r, const job_outcome& o) {
            if (!o.error.empty())
                show_notice("Cannot play-test: " + o.error + ".");
            else if (!r.error.empty())
                show_notice("Cannot play-test: " + r.error + ".");
            else if (o.cancelled || r.cancelled)
                show_notice("Play-test cancelled.");
            else
                show_playtest(std::move(r));
        }));
}

void editor_window::show_playtest(playtest_run_result result) {
    playtest_result = std::make_unique<playtest_run_result>(std::move(result));
    territory_shown = true;
    notice.clear();
    add_subwindow(new playtest_panel(screen, resources->font, *playtest_result,
                                     [this] { territory_shown = false; }));
    stack_changed = true;
}

void editor_window::draw_territory() {
    if (!territory_shown || !playtest_result)
        return;
    std::vector<color> colours;
    for (const playtest_civ_summary& c : playtest_result->summary.civs)
        colours.push_back(c.col);
    territory.draw(screen, world(), view(), playtest_result->territory, colours);
}

void editor_window::forget_playtest(const change_note& note) {
    if (!note.whole_map)
        return;
    playtest_result.reset();
    territory_shown = false;
}

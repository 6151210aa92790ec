// The start-up assembly of the editor and its teardown, and the adapter that
// lets the event loop drive the editor's view.
#include "app/startup.hpp"

#include "app/screen_mode.hpp"
#include "editor/editorgui.hpp"
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "graphics/gfx_config.hpp"
#include "persist/paths.hpp"
#include "persist/recovery_files.hpp"
#include "persist/ruleset_loader.hpp"
#include "persist/save_temporaries.hpp"
#include "world/map.hpp"

namespace {

// Rule constants of the game state built around the edited map.
const int start_map_width = 80;
const int start_map_height = 60;
const int road_moves = 3;
const int food_per_citizen = standard_food_per_citizen;
const int anarchy_period = 1;
const int round_limit = 300;

} // namespace

int editor_loop_view::draw() {
    return view.draw();
}

void editor_loop_view::keep_work() {
    view.editor.keep_work_now();
}

int editor_loop_view::handle_input(const SDL_Event& event) {
    if (mode && event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
        show_on(mode->toggle_fullscreen());
        return 0;
    }
    return view.handle_input(event);
}

void editor_loop_view::handle_resize(int width, int height) {
    if (mode)
        show_on(mode->resize(width, height));
}

void editor_loop_view::show_on(SDL_Surface* screen) {
    if (screen)
        view.screen_resized(screen);
}

bool editor_loop_view::quit_requested() {
    return view.quit_requested();
}

bool editor_loop_view::tick() {
    return view.tick();
}

Uint32 editor_loop_view::next_timer_ms() {
    return view.next_timer_ms();
}

int editor_loop_view::handle_close() {
    view.request_close();
    return 0;
}

void font_owner::close() {
    if (font)
        TTF_CloseFont(font);
    font = nullptr;
}

editor_session::editor_session(SDL_Surface* screen, TTF_Font* font_, const std::string& ruleset)
    : font(font_) {
    parse_ruleset(ruleset, &tables.civs, &tables.units, &tables.advances, &tables.improvements,
                  &tables.terrain, &tables.governments, &tables.resources);
    world =
        std::make_unique<map>(start_map_width, start_map_height, tables.terrain, tables.resources);
    game = std::make_unique<game_container>(tables.units, tables.advances, tables.improvements,
                                            tables.governments, world.get(), road_moves,
                                            food_per_citizen, anarchy_period, round_limit);
    // Civilizations start with the government of the lowest id, taken from
    // the game state's own table, into which they must point. A ruleset
    // without governments leaves them without one.
    const government* first_government =
        game->governments.empty() ? nullptr : &game->governments.begin()->second;
    for (civilization* c : tables.civs) {
        if (!c)
            continue;
        c->set_map(world.get());
        c->set_government(first_government);
        game->add_civilization(c);
    }
    gfx = std::make_unique<gfx_config>();
    load_gfx_config(ruleset, *gfx);
    view =
        std::make_unique<editorgui>(screen, game->get_map(), game.get(), *gfx, font.font, ruleset);
}

editor_session::~editor_session() {
    teardown();
}

void editor_session::step(const char* name) {
    if (on_teardown_step)
        on_teardown_step(name);
}

void editor_session::teardown() {
    if (torn_down)
        return;
    torn_down = true;
    tables.delete_civilizations();
    step("civilizations");
    font.close();
    step("font");
    view.reset();
    step("view");
    gfx.reset();
    step("graphics set");
    game.reset();
    step("game state");
    world.reset();
    step("map");
    tables.civs.clear();
    tables.governments.clear();
    tables.improvements.clear();
    tables.advances.clear();
    tables.units.clear();
    tables.resources.clear();
    tables.terrain = resource_configuration();
    step("tables");
}

void run_editor(SDL_Surface* screen, TTF_Font* font, const std::string& ruleset_name,
                screen_mode* mode) {
    // The editor sets no SDL timers (SDL_Delay and SDL_GetTicks work without
    // them), and SDL's timer thread wakes a thousand times a second: about 2 %
    // of a core while the editor idles.
    SDL_QuitSubSystem(SDL_INIT_TIMER);
    editor_session session(screen, font, ruleset_name);
    // Saves killed half-way left their temporaries; nothing else removes them.
    persist::remove_stale_save_temporaries(save_dir());
    persist::remove_stale_save_temporaries(recovery_dir());
    session.view->editor.offer_recovery();
    editor_loop_view loop_view(*session.view, mode);
    run_event_loop(loop_view);
    session.teardown();
}

// The start-up assembly and teardown on rulesets built in a scratch working
// directory, and the event loop driving a view with injected SDL events.
#include "app/startup.hpp"
#include "editor/editorgui.hpp"
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "graphics/font_file.hpp"
#include "sdl_test_env.hpp"
#include "sdl_test_events.hpp"
#include "test_support.hpp"
#include "world/map.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace {

// The tests open their own fonts: each session closes the one it is given.
tess_test::sdl_test_env* const sdl = tess_test::add_sdl_test_env(
    {1024, 768, SDL_HWSURFACE | SDL_DOUBLEBUF, /*images=*/false, /*font=*/false});

TTF_Font* open_font() {
    return TTF_OpenFont(font_file().c_str(), 12);
}

std::string default_rules(const std::string& file) {
    return tess_test::read_file(std::string(TESS_DATA_DIR) + "/rulesets/default/rules/" + file);
}

// A copy of the default ruleset under the name given, in the scratch directory,
// with some files replaced; the default art is linked in as ./gfx.
class scratch_ruleset : public ::testing::Test {
protected:
    tess_test::scratch_dir dir{true};

    scratch_ruleset() { EXPECT_EQ(0, symlink(TESS_DATA_DIR "/gfx", "gfx")); }
    // A file not named in replaced is copied from the default ruleset, and one named with some
    // text gets that text. One named with an empty string is not written at all, which is how a
    // test makes a rule file go missing: {"units.txt", ""} leaves nine of the ten files.
    void make(const std::string& name, const std::map<std::string, std::string>& replaced) {
        const char* files[] = {"civs.txt",         "units.txt",       "discoveries.txt",
                               "improvs.txt",      "terrain.txt",     "governments.txt",
                               "resources.txt",    "terrain-gfx.txt", "units-gfx.txt",
                               "resources-gfx.txt"};
        for (const char* f : files) {
            const auto r = replaced.find(f);
            if (r == replaced.end() || !r->second.empty())
                dir.write("rulesets/" + name + "/rules/" + f,
                          r == replaced.end() ? default_rules(f) : r->second);
        }
    }
};

// The names are out of alphabetical order, so a table sorted by name instead of kept in file order
// fails the checks. The three numbers after a name are its colour: Mid must come out as color(70,
// 80, 90).
const char* three_civs = "# three\n"
                         "Zeta  10 20 30  Zed Zor\n"
                         "Alpha 40 50 60  Al\n"
                         "Mid   70 80 90  Mo Mu Ma\n";

} // namespace

TEST_F(scratch_ruleset, three_civilizations_in_file_order_with_the_lowest_government) {
    // The government names disagree with their places in the file: Second stands first and is the
    // one expected under id 1. Picking by name would give First and fail.
    make("three", {{"civs.txt", three_civs},
                   {"governments.txt", "Second 0 0 0 1 1\nFirst 0 2 0 3 1\nThird 0 0 0 1 2\n"}});
    editor_session s(sdl->screen(), open_font(), "three");
    ASSERT_EQ(3u, s.tables.civs.size());
    // Both lists hold pointers, so this asks for the very same civilization objects in the rule
    // tables and in the game state, not for equal copies.
    ASSERT_EQ(s.tables.civs, s.game->civs);
    const char* names[] = {"Zeta", "Alpha", "Mid"};
    for (unsigned int i = 0; i < 3; ++i) {
        const civilization* c = s.game->civs[i];
        EXPECT_EQ(names[i], c->civname);
        EXPECT_EQ(i, c->civ_id);
        EXPECT_EQ(s.world.get(), c->game_map);
        ASSERT_NE(nullptr, c->gov);
        // The government of the lowest id, in the game state's own table.
        EXPECT_EQ(&s.game->governments.at(1), c->gov);
        EXPECT_EQ("Second", c->gov->gov_name);
        EXPECT_EQ(80, c->fog.cells.size_x);
        EXPECT_EQ(60, c->fog.cells.size_y);
    }
    EXPECT_EQ(color(70, 80, 90), s.game->civs[2]->col);
    EXPECT_EQ(80, s.world->size_x());
    EXPECT_EQ(60, s.world->size_y());
    EXPECT_TRUE(s.world->x_wrapping());
    EXPECT_FALSE(s.world->y_wrapping());
    EXPECT_EQ(s.world->resconf.first_of_class(class_ocean), s.world->get_terrain(40, 30));
    EXPECT_EQ(s.world.get(), s.game->get_map());
    EXPECT_EQ(3, s.game->road_moves);
    EXPECT_EQ(2, s.game->food_per_citizen);
    EXPECT_EQ(1, s.game->anarchy_period);
    EXPECT_EQ(300, s.game->round_limit);
    ASSERT_NE(nullptr, s.view);
    EXPECT_EQ(s.world.get(), s.view->game.game_map);
    EXPECT_EQ(s.game.get(), s.view->game.game_state);
    EXPECT_EQ("three", s.view->editor.ruleset);
    EXPECT_EQ(3u, s.view->resources.city_images.size());
    EXPECT_EQ(s.game->unit_confs.size(), s.view->resources.unit_images.size());
}

TEST_F(scratch_ruleset, a_ruleset_without_governments_starts_with_civilizations_without_one) {
    // A file with nothing but a comment line still opens, so it gives an empty table and no
    // exception, unlike a file that is absent.
    make("nogov", {{"civs.txt", three_civs}, {"governments.txt", "# none\n"}});
    editor_session s(sdl->screen(), open_font(), "nogov");
    ASSERT_EQ(3u, s.game->civs.size());
    EXPECT_TRUE(s.game->governments.empty());
    for (const civilization* c : s.game->civs)
        EXPECT_EQ(nullptr, c->gov);
    s.view->draw();
    EXPECT_FALSE(s.view->quit_requested());
}

TEST_F(scratch_ruleset, teardown_deletes_the_civilizations_first_and_the_tables_last) {
    make("three", {{"civs.txt", three_civs}});
    // It must outlive the session, which still calls the callback while it is being destroyed at
    // the end of the block.
    std::vector<std::string> steps;
    {
        editor_session s(sdl->screen(), open_font(), "three");
        s.on_teardown_step = [&](const char* step) {
            steps.push_back(step);
            if (steps.size() == 1) {
                // The civilizations are gone while everything else still stands.
                EXPECT_TRUE(s.tables.civs.empty());
                EXPECT_NE(nullptr, s.font.font);
                EXPECT_NE(nullptr, s.view);
                EXPECT_NE(nullptr, s.world);
            }
        };
    }
    // Holders go before what they point to: the view refers to the game state and the map, and the
    // game state to the map. The first name arrives once its step is done, as the callback finds
    // no civilizations left.
    const std::vector<std::string> expected = {"civilizations", "font", "view",  "graphics set",
                                               "game state",    "map",  "tables"};
    EXPECT_EQ(expected, steps);
}

TEST_F(scratch_ruleset, a_missing_rule_file_throws_and_releases_what_was_built) {
    make("broken", {{"civs.txt", three_civs}, {"units.txt", ""}});
    try {
        editor_session s(sdl->screen(), open_font(), "broken");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string("Could not open file ./rulesets/broken/rules/units.txt"), e.what());
    }
    // The civilizations read before the failure are deleted (the leak checker
    // of the sanitizer build would report them otherwise).
}

namespace {

// A view that records what the loop hands it and can ask to stop.
class recording_view : public view_interface {
public:
    std::vector<Uint8> seen;
    int draws = 0;
    // Below zero there is no limit, and the && in quit_requested then leaves passes uncounted.
    // With 3, the asks count 1, 2, 3 and the third one returns true.
    int stop_after_passes = -1;
    int passes = 0;
    // Event types are Uint8, 0 to 255, so -1 matches none and handle_input returns 0 for whatever
    // it gets.
    int stop_on_type = -1;
    int draw() override {
        ++draws;
        return 0;
    }
    int handle_input(const SDL_Event& e) override {
        seen.push_back(e.type);
        return e.type == stop_on_type ? 1 : 0;
    }
    bool quit_requested() override {
        return stop_after_passes >= 0 && ++passes >= stop_after_passes;
    }
    // Counting passes, its next look is due at once.
    Uint32 next_timer_ms() override { return stop_after_passes >= 0 ? 0 : no_timer; }
};

void push(Uint8 type) {
    SDL_Event e = tess_test::blank_event(type);
    if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
        e.key.type = type;
        e.key.keysym.sym = SDLK_a;
    }
    ASSERT_EQ(0, SDL_PushEvent(&e));
}

// SDL has one event queue for the whole process. Events left by an earlier test would otherwise be
// handed to the next view and spoil its exact counts.
void drain() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

} // namespace

TEST(event_loop, delivers_input_events_only_and_finishes_the_pass_after_a_quit) {
    drain();
    recording_view v;
    push(SDL_KEYUP);
    push(SDL_KEYDOWN);
    push(SDL_ACTIVEEVENT);
    push(SDL_MOUSEMOTION);
    // With neither a pass limit nor a stop type set, the quit is what ends this run. It stands
    // before the button events to show that the rest of the pass is still delivered.
    push(SDL_QUIT);
    push(SDL_MOUSEBUTTONDOWN);
    push(SDL_MOUSEBUTTONUP);
    run_event_loop(v);
    const std::vector<Uint8> expected = {SDL_KEYDOWN, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN,
                                         SDL_MOUSEBUTTONUP};
    EXPECT_EQ(expected, v.seen);
    EXPECT_EQ(1, v.draws);
}

TEST(event_loop, stops_on_a_non_zero_result_or_the_quit_flag) {
    drain();
    recording_view v;
    v.stop_on_type = SDL_MOUSEMOTION;
    push(SDL_MOUSEMOTION);
    push(SDL_KEYDOWN);
    run_event_loop(v);
    // The key queued behind the motion event is still handed over: a non-zero result ends the loop
    // after the pass, not within it.
    EXPECT_EQ(2u, v.seen.size());
    EXPECT_EQ(1, v.draws);

    // The quit flag is asked once a pass; passes without events draw nothing.
    recording_view idle;
    idle.stop_after_passes = 3;
    run_event_loop(idle);
    EXPECT_EQ(3, idle.passes);
    // The first run used up the queue, so this one draw is the one a loop makes when it starts,
    // and passes two and three add none.
    EXPECT_EQ(1, idle.draws);
}

namespace {

// The editor's loop view that also stops after a number of passes, for runs
// that would otherwise wait for the user.
class bounded_view : public editor_loop_view {
public:
    bounded_view(editorgui& v, int passes) : editor_loop_view(v), left(passes) {}
    // With 5, the first four asks count down to 1 and go on to the editor's own answer; the fifth
    // reaches 0 and stops the loop. The limit leaves the editor's own quit flag alone, so a test
    // can ask the view afterwards why the loop ended.
    bool quit_requested() override { return --left <= 0 || editor_loop_view::quit_requested(); }
    Uint32 next_timer_ms() override { return 0; } // counting passes, it looks at once

private:
    int left;
};

void push_key(SDLKey sym, Uint16 unicode) {
    SDL_Event e = tess_test::key_down_event(sym, KMOD_NONE, unicode);
    ASSERT_EQ(0, SDL_PushEvent(&e));
}

} // namespace

TEST_F(scratch_ruleset, confirming_the_quit_dialog_ends_the_loop_of_the_real_view) {
    make("three", {{"civs.txt", three_civs}});
    editor_session s(sdl->screen(), open_font(), "three");
    drain();
    push_key(SDLK_q, 'q');
    push_key(SDLK_y, 'y');
    editor_loop_view v(*s.view);
    run_event_loop(v);
    EXPECT_TRUE(s.view->quit_requested());
    EXPECT_EQ(0u, s.view->editor.subwindows.size());
}

TEST(event_loop, the_close_button_goes_to_the_view_which_may_keep_the_loop_going) {
    drain();
    struct keeps_open : recording_view {
        int closes = 0;
        int handle_close() override {
            ++closes;
            return 0;
        }
    } v;
    v.stop_after_passes = 2; // the close button makes the next pass draw
    push(SDL_QUIT);
    push(SDL_KEYDOWN);
    run_event_loop(v);
    EXPECT_EQ(1, v.closes);
    EXPECT_EQ(2, v.draws);
    // The quit event went to handle_close alone and is not in seen. The 0 returned there keeps the
    // loop going, so the key behind it is delivered and the pass limit ends the run.
    EXPECT_EQ(std::vector<Uint8>{SDL_KEYDOWN}, v.seen);
}

TEST_F(scratch_ruleset, closing_the_window_asks_about_unsaved_changes_and_quits_without) {
    make("three", {{"civs.txt", three_civs}});
    editor_session s(sdl->screen(), open_font(), "three");
    drain();
    // A press and a release on the map make an edit, without which closing would ask nothing.
    SDL_Event e = tess_test::mouse_button_event(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_BUTTON_LEFT);
    ASSERT_EQ(0, SDL_PushEvent(&e));
    e = tess_test::mouse_button_event(SDL_MOUSEBUTTONUP, 400, 300, SDL_BUTTON_LEFT);
    ASSERT_EQ(0, SDL_PushEvent(&e));
    push(SDL_QUIT);
    // The open question would keep the loop waiting for an answer, so the limit ends it at the
    // fifth ask.
    bounded_view v(*s.view, 5);
    run_event_loop(v);
    EXPECT_FALSE(s.view->quit_requested()); // the question is shown, the map kept
    ASSERT_EQ(1u, s.view->editor.subwindows.size());
    EXPECT_TRUE(s.view->editor.history.modified());
    push_key(SDLK_d, 'd');
    editor_loop_view answer(*s.view);
    run_event_loop(answer);
    EXPECT_TRUE(s.view->quit_requested());

    editor_session clean(sdl->screen(), open_font(), "three");
    push(SDL_QUIT);
    // Nothing was edited here, so closing quits without a question. The limit stops a failing run
    // from hanging, and the check on the view below tells a real quit from a run that was cut off.
    bounded_view once(*clean.view, 5);
    run_event_loop(once);
    EXPECT_TRUE(clean.view->quit_requested());
    EXPECT_EQ(0u, clean.view->editor.subwindows.size());
}

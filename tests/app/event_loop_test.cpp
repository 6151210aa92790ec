// The event loop draws only when the picture is out of date: idle passes leave
// the screen alone, and after every kind of change the screen equals what a
// full redraw shows (the real editor on the default ruleset, read back as
// pixels).
#include "app/event_loop.hpp"
#include "editor/editorgui.hpp"
#include "graphics/font_file.hpp"
#include "persist/map_files.hpp"
#include "sdl_test_events.hpp"
#include "test_support.hpp"
#include "world/map.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
#include <vector>

using tess_test::key_down_event;
using tess_test::mouse_button_event;
using tess_test::mouse_motion_event;

namespace {

// Steps an event loop pass by pass and checks when it draws. The first tests give it a view that
// only counts frames, so what they see is the loop's own decision; the later ones run the real
// editor and compare screen pixels with a full redraw. Input goes through SDL's event queue, which
// the whole process shares, so it is drained before a loop is built. Events pushed here take
// effect only when a later pass reads them.
void push(SDL_Event e) {
    ASSERT_EQ(0, SDL_PushEvent(&e));
}

// The table of cases expects a frame for this release but none for a key release without a symbol,
// so the symbol has to be set.
SDL_Event shift_release() {
    SDL_Event e = tess_test::blank_event(SDL_KEYUP);
    e.key.keysym.sym = SDLK_LSHIFT;
    return e;
}

// In SDL 1.2 the state bits tell what changed and gain tells whether it was won or lost:
// SDL_APPACTIVE with gain 1 is a restored window, with gain 0 an iconified one.
SDL_Event active_event(Uint8 gain, Uint8 state) {
    SDL_Event e = tess_test::blank_event(SDL_ACTIVEEVENT);
    e.active.gain = gain;
    e.active.state = state;
    return e;
}

// An event left over from an earlier test would cause a frame that the next test does not expect.
void drain() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

// Counts frames; tick and the next timer answer as told (by default a
// timer always due, so that passes without events do not wait).
class counting_view : public view_interface {
public:
    int draws = 0;
    bool animating = false;
    Uint32 timer = 0;
    Uint32 next_timer_ms() override { return timer; }
    int draw() override {
        ++draws;
        return 0;
    }
    // Ignores the event, so a frame that follows input comes from the loop's judgement of the
    // event and not from anything the view did.
    int handle_input(const SDL_Event&) override { return 0; }
    bool quit_requested() override { return false; }
    bool tick() override { return animating; }
};

} // namespace

TEST(event_loop_frames, input_exposes_and_restores_draw_the_next_pass_and_nothing_else_does) {
    struct case_ {
        const char* what;
        SDL_Event event;
        bool draws;
    };
    const case_ cases[] = {
        {"key press", key_down_event(SDLK_a, KMOD_NONE, 'a'), true},
        {"button press", mouse_button_event(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_BUTTON_LEFT), true},
        {"button release", mouse_button_event(SDL_MOUSEBUTTONUP, 300, 300, SDL_BUTTON_LEFT), true},
        {"motion", mouse_motion_event(300, 300, 0), true},
        {"expose", tess_test::blank_event(SDL_VIDEOEXPOSE), true},
        {"restored", active_event(1, SDL_APPACTIVE), true},
        {"iconified", active_event(0, SDL_APPACTIVE), false},
        {"focus only", active_event(1, SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS), false},
        {"key release", tess_test::blank_event(SDL_KEYUP), false},
        {"shift release", shift_release(), true}, // the outline of the next press changes
        {"resize", tess_test::blank_event(SDL_VIDEORESIZE), true}, // the window is laid out again
    };
    drain();
    counting_view v;
    event_loop loop(v);
    // Takes the first frame out of the way, so that the counts below start from a picture that is
    // up to date.
    ASSERT_TRUE(loop.pass());
    EXPECT_EQ(1, v.draws) << "the first pass draws";
    for (int i = 0; i < 3; ++i)
        loop.pass();
    EXPECT_EQ(1, v.draws) << "idle passes draw nothing";
    for (const case_& c : cases) {
        const int before = v.draws;
        push(c.event);
        // One pass takes the event and a later one draws it; the passes left over would show a
        // second, needless frame.
        for (int i = 0; i < 4; ++i)
            loop.pass();
        EXPECT_EQ(before + (c.draws ? 1 : 0), v.draws) << c.what;
        EXPECT_TRUE(loop.up_to_date()) << c.what;
    }
}

// The 2 is the first pass's frame plus a single one for all eleven queued events, ten motions and
// a key press.
TEST(event_loop_frames, many_events_of_one_pass_make_one_frame) {
    drain();
    counting_view v;
    event_loop loop(v);
    loop.pass();
    for (int i = 0; i < 10; ++i)
        push(mouse_motion_event(200 + i, 300, SDL_BUTTON(SDL_BUTTON_LEFT)));
    push(key_down_event(SDLK_RIGHT, KMOD_NONE, 0));
    for (int i = 0; i < 4; ++i)
        loop.pass();
    EXPECT_EQ(2, v.draws);
}

TEST(event_loop_frames, a_picture_that_changes_with_time_is_drawn_every_pass) {
    drain();
    counting_view v;
    event_loop loop(v);
    loop.pass();
    v.animating = true;
    for (int i = 0; i < 5; ++i)
        loop.pass();
    // Paced to one frame a pass: never more frames than passes.
    EXPECT_GE(v.draws, 5);
    // One frame comes from the first pass and at most five from the animated ones; the lower bound
    // allows for one animated pass without a frame.
    EXPECT_LE(v.draws, 6);
    v.animating = false;
    // Counted after the animation stops, so even one trailing frame would fail the test.
    const int settled = v.draws;
    for (int i = 0; i < 3; ++i)
        loop.pass();
    EXPECT_EQ(settled, v.draws);
}

TEST(event_loop_frames, an_idle_pass_sleeps_until_the_views_timer_or_an_event) {
    drain();
    counting_view v;
    event_loop loop(v);
    loop.pass();
    v.timer = 60;
    const Uint32 start = SDL_GetTicks();
    loop.pass();
    // Asks for 50 of the 60 ms, which leaves room for coarse timers.
    EXPECT_GE(SDL_GetTicks() - start, 50u) << "slept until the timer";
    // No timer: only an event ends the sleep, here one posted by another thread.
    v.timer = view_interface::no_timer;
    // The delay gives the main thread time to fall asleep in its pass first, so that the key has
    // to wake it.
    std::thread poster([] {
        SDL_Delay(50);
        SDL_Event e = key_down_event(SDLK_a, KMOD_NONE, 'a');
        post_event(e);
    });
    const int before = v.draws;
    loop.pass(); // sleeps, takes the key
    // With a timer due again, the next pass cannot block on the queue, which is now empty.
    v.timer = 0;
    loop.pass(); // draws it
    // A std::thread destroyed while joinable ends the program, so no ASSERT that could return
    // early may stand between its start and this join.
    poster.join();
    EXPECT_EQ(before + 1, v.draws);
}

TEST(event_loop_frames, the_wait_ends_at_a_queued_event_and_leaves_it_queued) {
    drain();
    const Uint32 t0 = SDL_GetTicks();
    // An empty queue makes the wait run its full time and report false.
    EXPECT_FALSE(wait_for_event(30));
    EXPECT_GE(SDL_GetTicks() - t0, 30u);
    push(key_down_event(SDLK_b, KMOD_NONE, 'b'));
    // The long limit only bounds a failure: the key is queued already, so the wait can end at
    // once. The poll below then shows that the wait did not consume it.
    EXPECT_TRUE(wait_for_event(10000));
    SDL_Event e;
    ASSERT_EQ(1, SDL_PollEvent(&e));
    EXPECT_EQ(SDL_KEYDOWN, e.type);
}

namespace {

// Copies the screen row by row, because pitch may be larger than the visible width and the padding
// must not enter the comparison. Pixels are read as Uint32, so the surface has to be 32 bits deep.
std::vector<Uint32> screen_pixels() {
    SDL_Surface* s = SDL_GetVideoSurface();
    std::vector<Uint32> out;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)
        return out;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    return out;
}

// The editor on the default ruleset and art, run by the loop pass by pass in a
// scratch directory whose saves/ it may write.
class skipped_frames : public ::testing::Test {
protected:
    // The order of these members matters: they are destroyed from last to first, so the loop goes
    // before the view it refers to, the view before its session, and the scratch folder last.
    tess_test::scratch_dir dir{true};
    std::unique_ptr<editor_session> session;
    std::unique_ptr<editor_loop_view> view;
    std::unique_ptr<event_loop> loop;

    skipped_frames() {
        // The links are relative to the working directory and have to exist before the session
        // below loads the default ruleset and its art.
        EXPECT_EQ(0, symlink(TESS_DATA_DIR "/gfx", "gfx"));
        EXPECT_EQ(0, symlink(TESS_DATA_DIR "/rulesets", "rulesets"));
        drain();
        session = std::make_unique<editor_session>(
            SDL_GetVideoSurface(), TTF_OpenFont(font_file().c_str(), 12), "default");
        view = std::make_unique<editor_loop_view>(*session->view);
        loop = std::make_unique<event_loop>(*view);
        settle();
    }
    editor_window& editor() { return session->view->editor; }

    // Passes until the screen is up to date (and one more), each woken at
    // once (the idle editor has no timer and would sleep until an event),
    // one that has a frame to draw after a pass's time, when a paced frame
    // is due.
    void settle() {
        // Runs at least two passes, so that events just pushed are taken even if the screen
        // counted as up to date before. The limit of ten ends the wait if the picture never
        // settles, and the caller's checks then fail.
        for (int i = 0; i < 10 && (i < 2 || !loop->up_to_date()); ++i) {
            if (!loop->up_to_date())
                SDL_Delay(event_loop::pass_ms);
            tess_test::queue_wake_up();
            loop->pass();
        }
    }
    // The screen as it is equals the screen after a full redraw of the stack.
    void expect_full_redraw_shows_nothing_new(const std::string& what) {
        // Copied before the redraw, which overwrites the screen. The redraw calls the session's
        // view directly and so bypasses the loop that counts frames.
        const std::vector<Uint32> shown = screen_pixels();
        session->view->draw();
        EXPECT_TRUE(shown == screen_pixels()) << what;
    }
    void click(int x, int y) {
        push(mouse_button_event(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_LEFT));
        push(mouse_button_event(SDL_MOUSEBUTTONUP, x, y, SDL_BUTTON_LEFT));
    }
    void key(int sym, SDLMod mod = KMOD_NONE, Uint16 unicode = 0) {
        push(key_down_event(sym, mod, unicode));
    }
};

} // namespace

// The steps form one session and depend on their order: redo needs the undo before it, and the
// load dialog needs the save prompt closed.
TEST_F(skipped_frames, after_every_kind_of_change_the_screen_equals_a_full_redraw) {
    // A saved map of another size and terrain to load.
    {
        // Its width of 50 differs from the editor's 80, so size_x tells whether the load took
        // place. It is saved before the steps run, so that the load dialog can offer it.
        map other(50, 45, session->world->resconf, session->world->rmap);
        for (int x = 0; x < 50; ++x)
            for (int y = 0; y < 45; ++y)
                other.set_terrain(x, y, (x + y) % 5);
        ASSERT_TRUE(save_map("other", "default", other));
    }
    // The same reference serves before and after loading, so the steps rely on the session's map
    // object being changed in place.
    const map& m = *session->world;
    editor_window& ed = editor();
    const int painted_before = m.get_terrain(5, 6);
    struct step {
        const char* what;
        std::function<void()> act;
        std::function<bool()> done; // what the step changed
    };
    // Map clicks assume tiles of 32 pixels starting at x 128: the first click, at (296, 200),
    // falls on tile ((296 - 128) / 32, 200 / 32) = (5, 6). These numbers hold only while the view
    // is unscrolled, so the scrolling steps come after the painting ones.
    const step steps[] = {
        {"paint", [&] { click(128 + 5 * 32 + 8, 6 * 32 + 8); },
         [&] { return m.get_terrain(5, 6) != painted_before; }},
        {"drag",
         [&] {
             push(mouse_button_event(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_BUTTON_LEFT));
             // The last motion is at x 580, on tile (14, 9), which is the one the check reads. The
             // button stays down for the next step.
             for (int x = 400; x < 600; x += 20)
                 push(mouse_motion_event(x, 300, SDL_BUTTON(SDL_BUTTON_LEFT)));
         },
         [&] { return m.get_terrain((580 - 128) / 32, 300 / 32) == ed.tool_value; }},
        {"drag, last motion alone",
         [&] { push(mouse_motion_event(640, 340, SDL_BUTTON(SDL_BUTTON_LEFT))); },
         [&] { return m.get_terrain((640 - 128) / 32, 340 / 32) == ed.tool_value; }},
        {"release", [&] { push(mouse_button_event(SDL_MOUSEBUTTONUP, 640, 340, 1)); },
         [&] { return ed.mouse_down_x == -1; }},
        {"undo", [&] { key(SDLK_z, KMOD_LCTRL, 'z'); },
         [&] { return m.get_terrain((640 - 128) / 32, 340 / 32) != ed.tool_value; }},
        {"redo", [&] { key(SDLK_y, KMOD_LCTRL, 'y'); },
         [&] { return m.get_terrain((640 - 128) / 32, 340 / 32) == ed.tool_value; }},
        // Off the view: only the minimap shows it, once it has caught up.
        {"a change elsewhere",
         [&] {
             // Written straight into the map, past the editor's own tools, so the minimap has to
             // be told to look again.
             session->world->set_terrain(70, 50, 3);
             ed.recheck_minimap();
         },
         [&] { return true; }},
        {"palette", [&] { click(10 + 32 + 5, 80 + 5); }, [&] { return ed.tool_value == 1; }},
        {"scroll right", [&] { key(SDLK_RIGHT); }, [&] { return ed.view_x == 1; }},
        {"scroll down", [&] { key(SDLK_DOWN); }, [&] { return ed.view_y == 1; }},
        {"open the save prompt", [&] { key(SDLK_s, KMOD_LCTRL, 's'); },
         [&] { return ed.subwindows.size() == 1; }},
        {"type a name",
         [&] {
             // The typed text is not checked itself; the frame count and the pixel comparison
             // stand for it.
             key(SDLK_x, KMOD_NONE, 'x');
             key(SDLK_y, KMOD_NONE, 'y');
         },
         [&] { return true; }},
        {"close the save prompt", [&] { key(SDLK_ESCAPE, KMOD_NONE, 27); },
         [&] { return ed.subwindows.empty(); }},
        {"open the load dialog", [&] { key(SDLK_l, KMOD_LCTRL, 'l'); },
         [&] { return ed.subwindows.size() == 1; }},
        {"choose a map", [&] { click(512, 138); },
         [&] { return ed.subwindows.size() == 1 && m.size_x() == 80; }},
        {"discard the changes: load", [&] { key(SDLK_d, KMOD_NONE, 'd'); },
         [&] { return ed.subwindows.empty() && m.size_x() == 50; }},
        {"open the new-map dialog", [&] { key(SDLK_n, KMOD_LCTRL, 'n'); },
         [&] { return ed.subwindows.size() == 1; }},
        {"new map", [&] { click(412 + 50, 334 + 84); },
         [&] { return ed.subwindows.empty() && m.size_x() == 80; }},
    };
    for (const step& s : steps) {
        // Read before the step acts, so that a frame drawn at any time while settling counts.
        const long before = loop->frames();
        s.act();
        settle();
        EXPECT_TRUE(s.done()) << s.what;
        EXPECT_GT(loop->frames(), before) << s.what;
        expect_full_redraw_shows_nothing_new(s.what);
        const long after = loop->frames();
        // No input since the last frame, only wake-ups, so the count has to stand still.
        settle();
        EXPECT_EQ(after, loop->frames()) << s.what << ": idle passes draw nothing";
    }
}

TEST_F(skipped_frames, a_lost_picture_comes_back_on_an_expose_or_a_restore_only) {
    for (const SDL_Event& e :
         {tess_test::blank_event(SDL_VIDEOEXPOSE), active_event(1, SDL_APPACTIVE)}) {
        SDL_Surface* s = SDL_GetVideoSurface();
        // Painted behind the loop's back, as when the window system loses the contents; nothing
        // tells the loop that its picture is gone.
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 0, 255));
        const std::vector<Uint32> lost = screen_pixels();
        settle();
        EXPECT_TRUE(lost == screen_pixels()) << "idle passes leave the screen alone";
        push(e);
        settle();
        EXPECT_FALSE(lost == screen_pixels());
        expect_full_redraw_shows_nothing_new("after the picture was lost");
    }
}

TEST_F(skipped_frames, a_notice_is_drawn_when_it_comes_while_it_fades_and_when_it_goes) {
    editor_window& ed = editor();
    // The picture without a notice, which must come back exactly once the notice has ended.
    const std::vector<Uint32> without = screen_pixels();
    // Shown by time-driven work, without an event.
    long frames = loop->frames();
    ed.show_notice("Nothing to paint here");
    settle();
    EXPECT_EQ(frames + 1, loop->frames());
    EXPECT_FALSE(without == screen_pixels());
    expect_full_redraw_shows_nothing_new("the notice shown");

    frames = loop->frames();
    // A start time set back by shown_ms puts the notice at the beginning of its fade without a
    // real wait.
    ed.notice.show("Nothing to paint here", SDL_GetTicks() - notice_strip::shown_ms);
    // Passes are run directly because settle stops as soon as the screen is up to date. Asking for
    // four frames out of five allows one pass without a frame.
    for (int i = 0; i < 5; ++i)
        loop->pass();
    EXPECT_GE(loop->frames(), frames + 4) << "a frame every pass while it fades";

    frames = loop->frames();
    // Set back by the fade as well, the notice is already over, and the single frame expected is
    // the one that removes it.
    ed.notice.show("Nothing to paint here",
                   SDL_GetTicks() - notice_strip::shown_ms - notice_strip::fade_ms);
    settle();
    EXPECT_EQ(frames + 1, loop->frames());
    EXPECT_TRUE(without == screen_pixels()) << "gone";
}

// The editor's window through the event loop: resize events (the last of a
// pass counts, never below 1024 x 768) lay the editor out on the new screen,
// F11 switches to full screen and back, and a dialog open during a resize
// gets its surroundings drawn again; the first window is no larger than the
// desktop.
#include "app/event_loop.hpp"
#include "app/screen_mode.hpp"
#include "app/startup.hpp"
#include "editor/editorgui.hpp"
#include "gui/widget_window.hpp"
#include "sdl_test_events.hpp"
#include "test_support.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

using tess_test::key_down_event;

namespace {

SDL_Event resize_event(int w, int h) {
    SDL_Event e = tess_test::blank_event(SDL_VIDEORESIZE);
    e.resize.w = w;
    e.resize.h = h;
    return e;
}

Uint32 pixel_at(int x, int y) {
    SDL_Surface* s = SDL_GetVideoSurface();
    return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

// The editor on the default ruleset in a resizable 1024 x 768 window.
class screen_mode_test : public ::testing::Test {
protected:
    tess_test::scratch_dir dir{true};
    screen_mode mode{1024, 768};
    std::unique_ptr<editor_session> session;
    std::unique_ptr<editor_loop_view> view;
    std::unique_ptr<event_loop> loop;

    screen_mode_test() {
        EXPECT_EQ(0, symlink(TESS_DATA_DIR "/gfx", "gfx"));
        EXPECT_EQ(0, symlink(TESS_DATA_DIR "/rulesets", "rulesets"));
        SDL_Surface* screen = mode.open();
        EXPECT_NE(nullptr, screen);
        session = std::make_unique<editor_session>(
            screen, TTF_OpenFont(TESS_DATA_DIR "/gfx/DejaVuSans.ttf", 12), "default");
        view = std::make_unique<editor_loop_view>(*session->view, &mode);
        loop = std::make_unique<event_loop>(*view);
        passes();
    }
    ~screen_mode_test() override {
        session.reset();
        SDL_SetVideoMode(1024, 768, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    }
    editor_window& editor() { return session->view->editor; }
    void push(SDL_Event e) { ASSERT_EQ(0, SDL_PushEvent(&e)); }
    void passes() {
        for (int i = 0; i < 3; ++i) {
            if (!loop->up_to_date())
                SDL_Delay(event_loop::pass_ms); // a paced frame is due
            tess_test::queue_wake_up();         // the idle editor would sleep until an event
            loop->pass();
        }
    }
    void expect_size(int w, int h, const char* what) {
        SDL_Surface* s = SDL_GetVideoSurface();
        EXPECT_EQ(s->w, w) << what;
        EXPECT_EQ(s->h, h) << what;
        EXPECT_EQ(editor().screen, s) << what;
        EXPECT_EQ(editor().view().width, w - 128) << what;
        EXPECT_GE(editor().view_rows * editor().zoom, h) << what;
    }
};

} // namespace

TEST_F(screen_mode_test, resizes_follow_the_last_size_of_a_pass_and_keep_the_minimum) {
    push(resize_event(1200, 900));
    push(resize_event(1600, 1000));
    passes();
    expect_size(1600, 1000, "the last of two");
    EXPECT_EQ(mode.window_width(), 1600);
    EXPECT_EQ(mode.window_height(), 1000);
    push(resize_event(800, 1100));
    passes();
    expect_size(1024, 1100, "too narrow");
    push(resize_event(640, 480));
    passes();
    expect_size(1024, 768, "too small");
}

TEST_F(screen_mode_test, f11_switches_to_full_screen_and_back_to_the_window_size) {
    push(resize_event(1280, 900));
    passes();
    push(key_down_event(SDLK_F11, KMOD_NONE, 0));
    passes();
    EXPECT_TRUE(mode.fullscreen());
    EXPECT_TRUE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);
    const int full_w = SDL_GetVideoSurface()->w, full_h = SDL_GetVideoSurface()->h;
    expect_size(full_w, full_h, "full screen");
    EXPECT_GE(full_w, 1024);
    EXPECT_GE(full_h, 768);
    push(key_down_event(SDLK_F11, KMOD_NONE, 0));
    passes();
    EXPECT_FALSE(mode.fullscreen());
    EXPECT_FALSE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);
    expect_size(1280, 900, "back in the window");
    EXPECT_TRUE(editor().subwindows.empty()) << "F11 is not a key of the editor's";
}

TEST_F(screen_mode_test, a_resize_under_a_dialog_draws_the_map_around_it_again) {
    push(key_down_event(SDLK_q, KMOD_NONE, 'q'));
    passes();
    ASSERT_EQ(editor().subwindows.size(), 1u);
    push(resize_event(1600, 1000));
    passes();
    ASSERT_EQ(editor().subwindows.size(), 1u);
    // The new screen starts black; the ocean at the far corner was drawn on it.
    const Uint32 black = SDL_MapRGB(SDL_GetVideoSurface()->format, 0, 0, 0);
    EXPECT_NE(pixel_at(1590, 990), black);
    // And the dialog lies over it, centred.
    auto* quit = dynamic_cast<widget_window*>(editor().subwindows.front());
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->area.x, 700);
    EXPECT_EQ(pixel_at(701, 101), SDL_MapRGB(SDL_GetVideoSurface()->format, 160, 0, 0));
}

TEST(start_window_size, caps_the_remembered_size_to_the_desktop_and_keeps_the_minimum) {
    struct case_ {
        int w, h, desktop_w, desktop_h, want_w, want_h;
    };
    const case_ cases[] = {
        {16384, 16384, 1920, 1080, 1920, 1080}, // larger than the desktop
        {1600, 1000, 1920, 1080, 1600, 1000},   // fits
        {2500, 900, 1920, 1080, 1920, 900},     // one side too large
        {1600, 1000, 0, 0, 1600, 1000},         // the desktop not known
        {1600, 1000, 800, 600, 1024, 768},      // a desktop below the minimum
        {640, 480, 1920, 1080, 1024, 768},      // below the minimum
    };
    for (const case_& c : cases) {
        int w = c.w, h = c.h;
        start_window_size(w, h, c.desktop_w, c.desktop_h);
        EXPECT_EQ(w, c.want_w) << c.w << "x" << c.h << " on " << c.desktop_w;
        EXPECT_EQ(h, c.want_h) << c.w << "x" << c.h << " on " << c.desktop_h;
    }
}

// SDL's current size is the desktop's before the first mode; after one it is
// that mode's, which stands in for a desktop of 1100 x 800 here.
TEST(start_window_size, the_first_window_is_no_larger_than_sdl_says_the_screen_is) {
    ASSERT_NE(nullptr, SDL_SetVideoMode(1100, 800, 32, SDL_HWSURFACE));
    screen_mode mode(16384, 16384);
    EXPECT_EQ(mode.window_width(), 1100);
    EXPECT_EQ(mode.window_height(), 800);
    SDL_Surface* s = mode.open();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(s->w, 1100);
    EXPECT_EQ(s->h, 800);
}

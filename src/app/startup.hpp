// The start-up assembly: builds the ruleset tables, the map, the game state,
// the graphics set and the view in order, runs the event loop on the view and
// tears everything down in the fixed order (closing the font at its place).
#pragma once

#include "persist/ruleset_tables.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <functional>
#include <memory>
#include <string>

class editorgui;
class screen_mode;
class game_container;
class map;
struct gfx_config;

// What the event loop drives.
class view_interface {
public:
    virtual ~view_interface() = default;
    virtual int draw() = 0;
    virtual int handle_input(const SDL_Event& event) = 0;
    virtual bool quit_requested() = 0;
    // The window's close button (SDL_QUIT); non-zero stops the loop at once.
    virtual int handle_close() { return 1; }
    // Once per pass, before the loop decides whether to draw: time-driven
    // work, and whether the picture changed with time alone (a fading notice),
    // so that a pass without events draws all the same.
    virtual bool tick() { return false; }
    // Asked after tick: milliseconds until the view's next time-driven work
    // falls due (0: now), no_timer when nothing happens without an event.
    // With nothing to draw the loop sleeps until then or the next event.
    static constexpr Uint32 no_timer = 0xffffffffu;
    virtual Uint32 next_timer_ms() { return no_timer; }
    // The window was given a new size (the last one of a pass's resize events).
    virtual void handle_resize(int, int) {}
    // A stop signal came and the program is about to end: keep what would be lost.
    virtual void keep_work() {}
};

void run_event_loop(view_interface& view);

// The editor's view as the loop drives it; the close button goes to the
// editor, which asks about unsaved changes and sets its quit flag. With a
// screen mode, the window's new sizes and F11 (full screen) change the video
// mode and lay the view out again.
class editor_loop_view : public view_interface {
public:
    explicit editor_loop_view(editorgui& v, screen_mode* mode = nullptr) : view(v), mode(mode) {}
    int draw() override;
    int handle_input(const SDL_Event& event) override;
    bool quit_requested() override;
    int handle_close() override;
    bool tick() override;
    Uint32 next_timer_ms() override;
    void handle_resize(int width, int height) override;
    void keep_work() override;

private:
    editorgui& view;
    screen_mode* mode;
    void show_on(SDL_Surface* screen);
};

// Closes the font it holds when told to, or at the latest when destroyed.
struct font_owner {
    TTF_Font* font;
    explicit font_owner(TTF_Font* f) : font(f) {}
    ~font_owner() { close(); }
    font_owner(const font_owner&) = delete;
    font_owner& operator=(const font_owner&) = delete;
    void close();
};

// Everything the editor works on, built in the start-up order by the
// constructor. A rule file that cannot be opened throws out of it; what was
// built so far is released (the font closed too).
class editor_session {
public:
    font_owner font;
    ruleset_tables tables;
    std::unique_ptr<map> world;
    std::unique_ptr<game_container> game;
    std::unique_ptr<gfx_config> gfx;
    std::unique_ptr<editorgui> view;
    // Told the name of each teardown step as it is done (for checks).
    std::function<void(const char*)> on_teardown_step;

    // Takes ownership of the font.
    editor_session(SDL_Surface* screen, TTF_Font* font, const std::string& ruleset_name);
    ~editor_session();
    editor_session(const editor_session&) = delete;
    editor_session& operator=(const editor_session&) = delete;

    // Civilizations, font, view, graphics set, game state, map, tables; once.
    void teardown();

private:
    bool torn_down = false;
    void step(const char* name);
};

// Takes ownership of the font: it is closed during the teardown. The screen
// mode, when given, follows the window's size and F11.
void run_editor(SDL_Surface* screen, TTF_Font* font, const std::string& ruleset_name,
                screen_mode* mode = nullptr);

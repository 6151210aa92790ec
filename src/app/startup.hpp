// The start-up assembly: builds the ruleset tables, the map, the game state,
// the graphics set and the view, runs the event loop on the view and tears
// everything down in order (closing the font at its place).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <string>

// What the event loop drives.
class view_interface {
public:
    virtual ~view_interface() = default;
    virtual int draw() = 0;
    virtual int handle_input(const SDL_Event& event) = 0;
    virtual bool quit_requested() = 0;
};

void run_event_loop(view_interface& view);

// Takes ownership of the font: it is closed during the teardown.
void run_editor(SDL_Surface* screen, TTF_Font* font, const std::string& ruleset_name);

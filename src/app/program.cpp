// Library start-up and the event loop that drives the view.
#include "app/program.hpp"

#include "app/event_loop.hpp"
#include "app/startup.hpp"
#include "app/stop_signals.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cstdio>

std::string ruleset_name = "default";

int init_sdl() {
    if (SDL_Init(SDL_INIT_EVERYTHING) == -1) {
        fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return 1;
    }
    if (SDL_EnableUNICODE(1) == -1) {
        fprintf(stderr, "Unable to enable Unicode: %s\n", SDL_GetError());
        return 1;
    }
    // On Linux the standard streams already reach the terminal: nothing to re-open.
    if (!(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG)) {
        fprintf(stderr, "Unable to init SDL_image: %s\n", IMG_GetError());
        return 1;
    }
    if (TTF_Init() == -1) {
        fprintf(stderr, "Unable to init SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }
    SDL_EnableKeyRepeat(500, 30);
    return 0;
}

// Passes until the view or the window's close button asks to stop; a stop
// request still lets the pass deliver the rest of its events.
void run_event_loop(view_interface& view) {
    event_loop loop(view);
    while (loop.pass()) {
    }
}

void run() {
    const int width = 1024, height = 768;
    SDL_Surface* screen = SDL_SetVideoMode(width, height, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!screen) {
        fprintf(stderr, "Unable to set %dx%d video: %s\n", width, height, SDL_GetError());
        return;
    }
    // After SDL's start, whose own INT and TERM handlers these replace.
    install_stop_signals();
    SDL_WM_SetCaption("Tessaria Map Editor", nullptr);
    TTF_Font* font = TTF_OpenFont("./gfx/DejaVuSans.ttf", 12);
    if (!font) {
        fprintf(stderr, "Could not open font: %s\n", TTF_GetError());
        return;
    }
    run_editor(screen, font, ruleset_name);
}

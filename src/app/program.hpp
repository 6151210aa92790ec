// The program's spine: library start-up and the editing phase with its event loop.
#pragma once

#include <string>

// Names the ruleset directory; "default" unless -r gives another.
extern std::string ruleset_name;

// Starts SDL, Unicode key translation, SDL_image (PNG), SDL_ttf and key repeat.
// Returns 0, or 1 after printing why a library could not start.
int init_sdl();

// Opens the window and the font, builds the world and the view, runs the event
// loop until the user quits, and tears everything down.
void run();

// The program's spine: library start-up and the editing phase with its event loop.
#pragma once

#include <string>

// Names the ruleset directory; "default" unless -r gives another.
extern std::string ruleset_name;

// Finds the data folder (named is --data's folder, or "") and the save folder,
// makes the data folder the working folder and the save folder the one maps
// go to (with the sample maps the first time it is made). 0, or 1 after a
// message.
int enter_data_folder(const std::string& named);

// Starts SDL, Unicode key translation, SDL_image (PNG), SDL_ttf and key repeat.
// Returns 0, or 1 after printing why a library could not start.
int init_sdl();

// Opens the window (at the size the last run left, kept in the user's config
// folder) and the font, builds the world and the view, runs the event loop
// until the user quits, tears everything down and keeps the window's size.
void run();

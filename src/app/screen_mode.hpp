// The editor's window: a resizable video mode never smaller than 1024 by 768,
// full screen at the desktop's size and back, and the window size to keep
// for the next start.
#pragma once

#include <SDL.h>

class screen_mode {
public:
    static constexpr int min_width = 1024;
    static constexpr int min_height = 768;

    // The window size wanted at start, fitted by start_window_size to the
    // desktop. Reads the desktop's size, so build it before the first video
    // mode is set.
    screen_mode(int width, int height);

    // Sets the video mode; null after "Unable to set %dx%d video: %s\n".
    SDL_Surface* open();
    // The window took a new size (SDL_VIDEORESIZE): the mode follows it,
    // raised to the minimum. Returns the screen, null when no mode could be
    // set (neither the new size nor the old one).
    SDL_Surface* resize(int width, int height);
    // F11: full screen at the desktop's size, or back to the window's size.
    SDL_Surface* toggle_fullscreen();

    bool fullscreen() const { return full; }
    // The size of the window when it is not full screen.
    int window_width() const { return win_w; }
    int window_height() const { return win_h; }

private:
    int win_w, win_h;
    int desktop_w, desktop_h;
    bool full = false;

    SDL_Surface* set(int width, int height, bool full_screen);
};

// A remembered size for the first window: no larger than the desktop (a side
// of 0 is not known and caps nothing), never smaller than 1024 by 768.
void start_window_size(int& width, int& height, int desktop_w, int desktop_h);

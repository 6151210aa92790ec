// The progress of long work shown over the screen while it runs on its worker thread: what it
// is doing, a bar, the share done (or a block sweeping to and fro for work that does not count
// its steps) and, for work that can stop early, that Escape cancels it.
// It takes every event while it is open and closes only when its owner removes it.
#pragma once

#include "edit/background_job.hpp"
#include "graphics/label_cache.hpp"
#include "gui/rect.hpp"
#include "gui/window.hpp"
#include "world/color.hpp"

#include <SDL_ttf.h>

class progress_window : public window {
public:
    static constexpr int width = 360;
    static constexpr int height = 64;

    // The job is borrowed and outlives the window.
    progress_window(SDL_Surface* screen, TTF_Font* font, background_job& job,
                    const color& background, const color& bar, const color& text);

    // Escape asks cancellable work to stop; nothing else happens. Always 0.
    int handle_input(const SDL_Event& event) override;
    // The box, the bar and the texts, then the flip; 1 when the flip fails.
    int draw() override;
    // Always true: the bar follows the work frame by frame, and the loop keeps looking for
    // the work's end at its frame rate rather than at its idle one.
    bool timed_change() override { return true; }
    // Whether the bar or its text would look different from the last frame.
    bool picture_changed() const;
    // Stays centred on the new screen.
    void screen_resized(SDL_Surface* new_screen, int old_w, int old_h) override;

    // The length of the bar's filled part in pixels, and the line below it.
    int filled() const;
    std::string status() const;
    rect area() const { return box; }

private:
    background_job& job;
    TTF_Font* font;
    color background_color, bar_color, text_color;
    rect box;
    label_cache texts;
    int shown_filled = -1;
    std::string shown_status;
};

// The strip under a dialog that says why the dialog's last action was
// refused, wrapped to the dialog's width. Each frame it repaints the tallest
// strip it has shown, so that a shorter reason, or none, leaves nothing of an
// earlier one on screen.
#pragma once

#include "world/color.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <string>
#include <vector>

class message_strip {
public:
    message_strip(TTF_Font* font, const color& background, const color& text_color);
    ~message_strip();
    message_strip(const message_strip&) = delete;
    message_strip& operator=(const message_strip&) = delete;

    // "" clears the message.
    void set(const std::string& text) { message = text; }
    const std::string& text() const { return message; }
    // The lines the message takes in a strip w pixels wide.
    std::vector<std::string> lines(int w) const;
    // What the strip covers at width w: its lines, or the tallest strip shown before.
    int height(int w) const;
    // Paints the strip, w wide, with its top-left corner at (x, y).
    void draw(SDL_Surface* target, int x, int y, int w);

private:
    TTF_Font* font; // borrowed
    color background;
    color text_color;
    std::string message;
    int tallest = 0;
    SDL_Surface* panel = nullptr; // the message rendered, owned
    std::string panel_text;       // what panel shows, at width panel_w
    int panel_w = 0;
};

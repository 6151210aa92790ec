// A transient notice: one message on a dark strip that says what was refused
// or went wrong. It shows at full strength for a few seconds, then fades out,
// so it never covers what lies beneath for long; a new message restarts it.
#pragma once

#include "world/color.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <string>

class notice_strip {
public:
    static constexpr Uint32 shown_ms = 6000; // at full strength
    static constexpr Uint32 fade_ms = 1000;  // then fading out
    static constexpr int max_lines = 3;

    explicit notice_strip(TTF_Font* font);
    ~notice_strip();
    notice_strip(const notice_strip&) = delete;
    notice_strip& operator=(const notice_strip&) = delete;

    // Shows text from the time now (SDL ticks) on; "" is the same as clear.
    void show(const std::string& text, Uint32 now);
    void clear() { message.clear(); }
    // The message last shown and not cleared, whether or not it has faded yet.
    const std::string& text() const { return message; }
    bool visible(Uint32 now) const;
    // Whether it is fading out at the time now: its picture changes with time.
    bool fading(Uint32 now) const { return visible(now) && now - since >= shown_ms; }
    // Milliseconds from now until it starts to fade (0 while it fades),
    // 0xffffffff when nothing is shown.
    Uint32 next_change_in(Uint32 now) const;
    // Height of the strip at width w (0 when there is no message).
    int height(int w) const;
    // Draws the strip over the columns x .. x + w - 1 with its bottom edge at
    // row bottom - 1, blended while it fades; nothing once it has faded.
    void draw(SDL_Surface* target, int x, int bottom, int w, Uint32 now);

private:
    TTF_Font* font; // borrowed
    std::string message;
    Uint32 since = 0;
    SDL_Surface* panel = nullptr; // message rendered at width panel_w, owned
    std::string panel_text;
    int panel_w = 0;
    SDL_Surface* rendered(const SDL_Surface* like, int w);
};

// The help panel: groups down the left column until half the rows are
// placed, the rest down the right one.
#include "editor/help_overlay.hpp"

#include "editor/help_text.hpp"
#include "graphics/clip_scope.hpp"
#include "graphics/draw.hpp"
#include "graphics/fit_text.hpp"
#include "gui/mouse_wheel.hpp"

#include <algorithm>
#include <cstdio>

namespace {

const color panel(24, 24, 40);
const color white(255, 255, 255);
const color title(255, 220, 120);
// An action's text gets 490 - 180 - 12 = 298 pixels, which leaves a margin before the next column.
const int column_w = 490, keys_w = 180, margin = 12;

// Must match the vertical steps in draw(): one line for the title, one for each row, one for the
// gap.
int rows_of(const help_group& g) {
    return int(g.rows.size()) + 2; // the title and a gap after the group
}

// The groups of the left column: as many as keep it no taller than half.
std::size_t left_groups() {
    const auto& groups = help_groups();
    int total = 0;
    for (const help_group& g : groups)
        total += rows_of(g);
    std::size_t n = 0;
    int rows = 0;
    // Groups are never split or reordered, so the first one that does not fit ends the column.
    // Half is rounded up: of 21 rows the left may hold 11. The first group is taken even when it
    // alone is taller than half.
    while (n < groups.size() && (rows + rows_of(groups[n]) <= (total + 1) / 2 || n == 0))
        rows += rows_of(groups[n++]);
    return n;
}

} // namespace

help_overlay::help_overlay(SDL_Surface* screen_, TTF_Font* font_) : window(screen_), font(font_) {}

// Without a font the panel still gets a size from 16-pixel lines, though draw() then writes no
// text.
int help_overlay::line_h() const {
    return font ? TTF_FontLineSkip(font) + 1 : 16;
}

int help_overlay::column_rows() const {
    const auto& groups = help_groups();
    const std::size_t split = left_groups();
    int left = 0, right = 0;
    for (std::size_t i = 0; i < groups.size(); ++i)
        (i < split ? left : right) += rows_of(groups[i]);
    return std::max(left, right);
}

// The two extra rows are the heading and the blank line below it, which draw() skips with 2 * lh.
// The full width is 1004 pixels; an 800-pixel screen cuts it to 800 and puts x at 0.
rect help_overlay::area() const {
    const int w = std::min(screen->w, 2 * column_w + 2 * margin);
    const int h = std::min(screen->h, (column_rows() + 2) * line_h() + 2 * margin);
    return rect((screen->w - w) / 2, (screen->h - h) / 2, w, h);
}

int help_overlay::handle_input(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN)
        return 1;
    // SDL 1.2 reports wheel turns as button presses, so they are sifted out here to keep scrolling
    // from counting as a click.
    if (event.type == SDL_MOUSEBUTTONDOWN && !is_wheel_event(event))
        return 1;
    return 0;
}

int help_overlay::draw() {
    const rect a = area();
    draw_rect(screen, a.x, a.y, a.w, a.h, panel);
    draw_frame(a.x, a.y, a.w, a.h, white, 1, screen);
    if (font) {
        // area() may be cut to the screen while the rows keep their full height, so text past the
        // panel's edge is clipped.
        clip_scope clip(screen, a.x, a.y, a.w, a.h);
        const int lh = line_h();
        draw_text(screen, font, "Keys and mouse (any key or click closes this)", a.x + margin,
                  a.y + margin, title.r, title.g, title.b, false);
        const auto& groups = help_groups();
        const std::size_t split = left_groups();
        int y = a.y + margin + 2 * lh;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            // The right column starts again at the height of the left one's first title.
            if (i == split)
                y = a.y + margin + 2 * lh;
            const int x = a.x + margin + (i < split ? 0 : column_w);
            draw_text(screen, font, groups[i].title.c_str(), x, y, title.r, title.g, title.b,
                      false);
            y += lh;
            for (const help_row& r : groups[i].rows) {
                draw_text(screen, font, r.keys.c_str(), x, y, 255, 255, 255, false);
                const std::string action = fit_text(font, r.action, column_w - keys_w - margin);
                draw_text(screen, font, action.c_str(), x + keys_w, y, 200, 200, 200, false);
                y += lh;
            }
            y += lh;
        }
    }
    if (SDL_Flip(screen) != 0) {
        std::fprintf(stderr, "Unable to flip: %s\n", SDL_GetError());
        return 1;
    }
    return 0;
}

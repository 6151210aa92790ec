// Text boxes: the background and text are drawn on every frame, the text
// clipped to the box.
#include "gui/textbox.hpp"

#include "graphics/clip_scope.hpp"
#include "graphics/draw.hpp"
#include "graphics/text_render.hpp"
#include "gui/utf8_edit.hpp"

#include <algorithm>

// Draws a box with its text and edits that text from key presses. text_x works out the text's left
// edge from its measured width on each call, and both draw and caret_x use it, so text and caret
// agree without a stored scroll position. edit changes only the string, which the next draw then
// shows.
textbox::textbox(TTF_Font* font_, const rect& area_, const color& background_color_,
                 const color& text_color_, const std::string& name_, const std::string& text_)
    : widget(name_, area_), text(text_), font(font_), background_color(background_color_),
      text_color(text_color_) {}

namespace {
int width_of(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    // A text that cannot be measured counts as 0 wide, which puts the caret at the left margin.
    if (!font || text.empty() || text_size(font, text, &w, &h) != 0)
        return 0;
    return w;
}
} // namespace

int textbox::text_x() const {
    const int w = width_of(font, text);
    // In a box at x 100, 80 wide, a text 60 wide starts at 102; one 100 wide starts at 78 and ends
    // at 178.
    return w > area.w - 4 ? area.x + area.w - 2 - w : area.x + 2;
}

int textbox::caret_x() const {
    return std::min(text_x() + width_of(font, text), area.x + area.w - 2);
}

void textbox::draw_caret(SDL_Surface* target) const {
    const clip_scope inside(target, area.x, area.y, area.w, area.h);
    draw_rect(target, caret_x(), area.y + 2, 1, area.h - 4, text_color);
}

int textbox::draw(SDL_Surface* target) {
    draw_rect(target, area.x, area.y, area.w, area.h, background_color);
    if (text.empty())
        return 0;
    const clip_scope inside(target, area.x, area.y, area.w, area.h);
    draw_text(target, font, text.c_str(), text_x(), area.y + 2, Uint8(text_color.r),
              Uint8(text_color.g), Uint8(text_color.b), false);
    return 0;
}

int textbox::handle_input(const SDL_Event& event) {
    edit(event, typable_character);
    return 0;
}

void textbox::edit(const SDL_Event& event, bool (*accept)(Uint16 ch)) {
    if (event.type != SDL_KEYDOWN)
        return;
    const Uint16 ch = event.key.keysym.unicode;
    // Backspace is tested first because typable_character refuses 8 as a control character.
    if (ch == 8)
        remove_last_character(text);
    else if (accept(ch))
        append_character(text, ch);
}

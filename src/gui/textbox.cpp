// Text boxes: the background and text are drawn on every frame, the text
// clipped to the box.
#include "gui/textbox.hpp"

#include "graphics/clip_scope.hpp"
#include "graphics/draw.hpp"

namespace {
bool printable_ascii(Uint16 ch) {
    return ch >= 32 && ch <= 126;
}
} // namespace

textbox::textbox(TTF_Font* font_, const rect& area_, const color& background_color_,
                 const color& text_color_, const std::string& name_, const std::string& text_)
    : widget(name_, area_), text(text_), font(font_), background_color(background_color_),
      text_color(text_color_) {}

int textbox::text_x() const {
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return area.x + 2;
    return w > area.w - 4 ? area.x + area.w - 2 - w : area.x + 2;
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
    edit(event, printable_ascii);
    return 0;
}

void textbox::edit(const SDL_Event& event, bool (*accept)(Uint16 ch)) {
    if (event.type != SDL_KEYDOWN)
        return;
    const Uint16 ch = event.key.keysym.unicode;
    if (ch == 8) {
        if (!text.empty())
            text.pop_back();
    } else if (accept(ch)) {
        text += char(ch & 0xFF);
    }
}

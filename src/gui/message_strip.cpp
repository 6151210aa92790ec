// A dialog's message strip: wrapped once per message, blitted every frame.
#include "gui/message_strip.hpp"

#include "graphics/clip_scope.hpp"
#include "graphics/draw.hpp"
#include "graphics/text_panel.hpp"

namespace {

const int line_h = 16;
const int pad_x = 6;
const int pad_y = 3;

} // namespace

message_strip::message_strip(TTF_Font* font_, const color& background_, const color& text_color_)
    : font(font_), background(background_), text_color(text_color_) {}

message_strip::~message_strip() {
    SDL_FreeSurface(panel);
}

std::vector<std::string> message_strip::lines(int w) const {
    return wrap_text(font, message, w - 2 * pad_x);
}

int message_strip::height(int w) const {
    const std::vector<std::string> now = lines(w);
    // No lines means no strip at all, not one made of padding alone.
    const int h = now.empty() ? 0 : text_panel_height(now.size(), line_h, pad_y);
    return h > tallest ? h : tallest;
}

void message_strip::draw(SDL_Surface* target, int x, int y, int w) {
    const int h = height(w);
    // Remembered so that the area never shrinks: after a three-line message, a one-line message
    // still repaints three lines' height.
    tallest = h;
    if (h == 0)
        return;
    // Text and width together identify the rendered panel, so either one changing forces a new
    // one. A null panel also comes through here, so a failed rendering is tried again on the next
    // frame.
    if (!panel || panel_text != message || panel_w != w) {
        SDL_FreeSurface(panel);
        panel = message.empty() ? nullptr
                                : render_text_panel(target, font, lines(w), w, line_h, pad_x, pad_y,
                                                    background, text_color);
        panel_text = message;
        panel_w = w;
    }
    const clip_scope inside(target, x, y, w, h);
    // The whole height is filled first because the panel covers only the current message's lines.
    draw_rect(target, x, y, w, h, background);
    if (panel)
        draw_image(x, y, panel, target);
}

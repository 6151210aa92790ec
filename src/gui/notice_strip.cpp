// The transient notice: wrapped and rendered once per message, then blitted,
// with a per-surface alpha while it fades.
#include "gui/notice_strip.hpp"

#include "graphics/draw.hpp"
#include "graphics/text_panel.hpp"

#include <vector>

namespace {

const color backing(24, 24, 24);
const color edge(230, 170, 30); // a line along the strip's top, over its padding
const color ink(255, 236, 170);
const int line_h = 16;
const int pad_x = 8;
const int pad_y = 4;
const int edge_h = 2;

// Both the height and the rendering take their lines from here, so they agree on the cut: lines
// beyond max_lines are dropped.
std::vector<std::string> notice_lines(TTF_Font* font, const std::string& text, int w) {
    std::vector<std::string> lines = wrap_text(font, text, w - 2 * pad_x);
    if (lines.size() > std::size_t(notice_strip::max_lines))
        lines.resize(std::size_t(notice_strip::max_lines));
    return lines;
}

} // namespace

notice_strip::notice_strip(TTF_Font* font_) : font(font_) {}

notice_strip::~notice_strip() {
    SDL_FreeSurface(panel);
}

void notice_strip::show(const std::string& text, Uint32 now) {
    message = text;
    since = now;
}

bool notice_strip::visible(Uint32 now) const {
    // The unsigned difference stays right when the tick counter wraps: since 0xFFFFFF00 and now
    // 0x100 give an age of 512 ms. Comparing the two times directly would fail there.
    return !message.empty() && now - since < shown_ms + fade_ms;
}

Uint32 notice_strip::next_change_in(Uint32 now) const {
    if (!visible(now))
        return 0xffffffffu;
    // At an age of 2000 ms this gives 4000, the time left at full strength.
    return now - since >= shown_ms ? 0 : shown_ms - (now - since);
}

int notice_strip::height(int w) const {
    // The time plays no part here, so a notice that has faded but was not cleared still reports
    // its height.
    const std::size_t lines = notice_lines(font, message, w).size();
    return lines == 0 ? 0 : text_panel_height(lines, line_h, pad_y);
}

SDL_Surface* notice_strip::rendered(const SDL_Surface* like, int w) {
    // Fading changes only the surface's alpha, so the same panel serves every frame until the text
    // or the width changes.
    if (panel && panel_text == message && panel_w == w)
        return panel;
    SDL_FreeSurface(panel);
    panel = render_text_panel(like, font, notice_lines(font, message, w), w, line_h, pad_x, pad_y,
                              backing, ink);
    // The edge is painted into the panel itself and so fades along with it.
    if (panel)
        draw_rect(panel, 0, 0, w, edge_h, edge);
    panel_text = message;
    panel_w = w;
    return panel;
}

void notice_strip::draw(SDL_Surface* target, int x, int bottom, int w, Uint32 now) {
    if (!visible(now) || w <= 0)
        return;
    SDL_Surface* p = rendered(target, w);
    if (!p)
        return;
    const Uint32 age = now - since;
    // At an age of 6500 ms this is 255 - 127 = 128. The visible check above keeps the age below
    // 7000, so the value never drops under 1 and cannot wrap in the Uint8.
    const Uint8 alpha =
        age < shown_ms ? SDL_ALPHA_OPAQUE : Uint8(255 - 255 * (age - shown_ms) / fade_ms);
    // Set on every draw, since the cached panel may still carry the alpha of an earlier fade.
    // Flags of 0 turn blending off at full strength.
    SDL_SetAlpha(p, alpha == SDL_ALPHA_OPAQUE ? 0 : SDL_SRCALPHA, alpha);
    draw_image(x, bottom - p->h, p, target);
}

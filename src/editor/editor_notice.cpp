// The editor's notice: one line on a black strip along the bottom of the map
// area, for what went wrong outside any dialog (the recovery copy); it goes
// after a while.
#include "editor/editor_window.hpp"

#include "graphics/draw.hpp"
#include "graphics/gui_resources.hpp"

namespace {

const Uint32 notice_ms = 10000;

} // namespace

void editor_window::show_notice(const std::string& text) {
    notice = text;
    notice_until = 0;
}

// A black strip along the bottom of the map area.
void editor_window::draw_overlay() {
    if (notice.empty())
        return;
    const int x = sidebar_size * tile_w, h = 20, y = screen->h - h;
    draw_rect(screen, x, y, screen->w - x, h, color(0, 0, 0));
    draw_text(screen, resources->font, notice.c_str(), x + 6, y + 3, 255, 255, 255, false);
}

// The notice's time starts at the first pass that shows it.
void editor_window::age_notice(Uint32 now_ms) {
    if (notice.empty())
        return;
    if (notice_until == 0)
        notice_until = now_ms + notice_ms;
    else if (Sint32(now_ms - notice_until) >= 0)
        notice.clear();
}

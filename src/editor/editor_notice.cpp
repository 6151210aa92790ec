// The editor's notice: shown over the bottom of the map area, never over the
// sidebar, and cleared by the next action that succeeds.
#include "editor/editor_window.hpp"

#include "graphics/gui_resources.hpp"

void editor_window::show_notice(const std::string& text) {
    notice.show(text, SDL_GetTicks());
}

void editor_window::draw_overlay() {
    const int left = sidebar_size * tile_w;
    notice.draw(screen, left, screen->h, screen->w - left, SDL_GetTicks());
}

void editor_window::report_tool_use(const map_changes& changes, const std::string& refusal) {
    if (!refusal.empty()) {
        show_notice(refusal);
        stroke_refused = true;
    } else if (!changes.empty() && !stroke_refused) {
        notice.clear();
    }
}

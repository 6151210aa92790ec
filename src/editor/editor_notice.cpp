// The editor's notice: shown over the bottom of the map area, never over the
// sidebar, and cleared by the next action that succeeds.
#include "editor/editor_window.hpp"

#include "graphics/gui_resources.hpp"

void editor_window::show_notice(const std::string& text) {
    notice.show(text, SDL_GetTicks());
}

void editor_window::draw_notice() {
    draw_territory();
    const int left = sidebar_size * tile_w;
    const Uint32 now = SDL_GetTicks();
    draw_regions();
    draw_problem_mark();
    notice.draw(screen, left, screen->h, screen->w - left, now);
    notice_on_screen = notice.visible(now) ? notice.text() : std::string();
}

bool editor_window::timed_change() {
    const bool minimap = main_window::timed_change();
    const Uint32 now = SDL_GetTicks();
    const std::string shown = notice.visible(now) ? notice.text() : std::string();
    return minimap || notice.fading(now) || shown != notice_on_screen;
}

void editor_window::report_tool_use(const map_changes& changes, const std::string& refusal) {
    if (!refusal.empty()) {
        show_notice(refusal);
        stroke_refused = true;
    } else if (!changes.empty() && !stroke_refused) {
        notice.clear();
    }
}

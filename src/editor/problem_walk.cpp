// Going through the problems of the last check: the view centred on each
// one's tile and the tile marked, in the check dialog or by N and Shift+N.
#include "edit/game_data.hpp"
#include "editor/check_dialog.hpp"
#include "editor/editor_window.hpp"
#include "graphics/draw.hpp"

#include <SDL.h>

// Steps through the problem list held in `checked`, which also keeps the current index, the marked
// tile and the notice text that the drawing later reads. step_problem makes sure there is a list,
// show_problem_step picks the next index and words the notice, and show_problem moves the view and
// sets the mark. An index outside the list changes nothing.
void editor_window::show_problem(int i, int centre_px) {
    if (i < 0 || i >= int(checked.problems.size()))
        return;
    checked.current = i;
    const coord tile = checked.problems[std::size_t(i)].tile;
    checked.mark = tile;
    // A negative x means the problem has no tile of its own: the view stays where it is and
    // draw_problem_mark draws nothing.
    if (tile.x >= 0)
        centre_view_at(tile.x, tile.y, centre_px, screen->h / 2);
    redraw_beneath();
}

void editor_window::step_problem(int step) {
    if (checked.problems.empty()) {
        check_in_background([this, step](map_check_report& report) {
            // A fresh walk drops the old index, mark and notice text, which belonged to the
            // previous list.
            checked = problem_walk();
            checked.problems = std::move(report.problems);
            show_problem_step(step);
        });
        return;
    }
    show_problem_step(step);
}

void editor_window::show_problem_step(int step) {
    const int n = int(checked.problems.size());
    if (n == 0) {
        show_notice("The map check finds no problems.");
        return;
    }
    const int i = next_problem(checked.current, step, n);
    // The middle of the area right of the sidebar: with a 200 pixel sidebar on a 1000 pixel
    // screen, 200 + 800 / 2 = 600.
    show_problem(i, sidebar_size * tile_w + (screen->w - sidebar_size * tile_w) / 2);
    const map_problem& p = checked.problems[std::size_t(i)];
    std::string text = "Problem " + std::to_string(i + 1) + " of " + std::to_string(n) + ": " +
                       problem_row_text(p);
    if (p.tile.x < 0)
        text += std::string(". ") + whole_map_note;
    show_notice(text);
    // Kept so that the mark, outside the dialog, goes as soon as this notice expires or another
    // text replaces it.
    checked.mark_notice = text;
}

// Two frames, white inside black, so the mark shows on any terrain.
void editor_window::draw_problem_mark() {
    const coord& t = checked.mark;
    if (t.x < 0 || !in_view(t.x, t.y))
        return;
    const bool noticed = notice.visible(SDL_GetTicks()) && !checked.mark_notice.empty() &&
                         notice.text() == checked.mark_notice;
    if (!checked.dialog_open && !noticed)
        return;
    const int x = tile_screen_x(t.x), y = tile_screen_y(t.y);
    draw_frame(x - 2, y - 2, zoom + 4, zoom + 4, color(0, 0, 0), 2, screen);
    draw_frame(x, y, zoom, zoom, color(255, 255, 0), 2, screen);
}

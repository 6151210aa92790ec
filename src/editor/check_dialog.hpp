// The check dialog (Ctrl+K): the map checker's report on the map being
// edited, its problems in a scrolling list with the errors first (long ones
// wrapped between words), a summary line, and each start's balance as a bar
// in its civilization's colour. It stays open while problems are chosen one
// after the other; the editor shows each one's tile beside it.
#pragma once

#include "engine/map_check.hpp"
#include "graphics/label_cache.hpp"
#include "gui/list_model.hpp"
#include "gui/widget_window.hpp"
#include "world/color.hpp"
#include "world/coord.hpp"

#include <boost/function.hpp>
#include <string>
#include <vector>

// One start of the balance as the dialog shows it.
struct balance_bar {
    std::string name; // the civilization's
    color col;
    start_balance balance;
};

// "error (12, 5): sentence", or "warning: sentence" for the whole map.
std::string problem_row_text(const map_problem& p);

// The problem step problems after from (-1: none yet) among count, round
// from the last to the first and back; -1 when there are none.
int next_problem(int from, int step, int count);

// What the dialog says when a problem of the whole map is chosen.
extern const char whole_map_note[];

// The problems of the last check as the editor goes through them, with the
// dialog open or, by N and Shift+N, after it closed.
struct problem_walk {
    std::vector<map_problem> problems;
    int current = -1;         // the problem chosen last; -1 before any
    coord mark{-1, -1};       // its tile, marked on the map; (-1, -1) for none
    bool dialog_open = false; // the mark shows while the dialog is open,
    std::string mark_notice;  // and after it closed while this notice shows
};

class check_window : public widget_window {
public:
    // Starts beyond this many share one line that counts them.
    static constexpr int max_bars = 12;
    static constexpr int row_h = 16;

    map_check_report report;
    std::vector<balance_bar> bars;
    // Lines of text per row: 2 when a problem does not fit on one line.
    int row_lines = 1;
    // The problems' list: the one on its top row, the one framed (the
    // first at the start, -1 when there is none).
    list_model list;
    // Runs for the index of a chosen problem; non-zero closes the dialog.
    boost::function<int(int)> on_choose;
    // Runs once when the dialog goes, however it is closed.
    boost::function<void()> on_close;
    // Shown below the list in place of the framed problem's text: why a
    // choice showed nothing (whole_map_note); "" for none.
    std::string note;

    check_window(SDL_Surface* screen, TTF_Font* font, const rect& area, map_check_report report,
                 std::vector<balance_bar> bars);
    ~check_window() override;

    // Up, Down, Page Up, Page Down, Home and End move the frame, the wheel
    // scrolls, Return or a click on a row chooses it, N and Shift+N choose the
    // next and the previous problem; the rest as any dialog.
    int handle_input(const SDL_Event& event) override;
    int compose() override; // always 0
    // As tall as the new screen allows, the list with as many rows as fit;
    // at the right edge still when it was moved there.
    void screen_resized(SDL_Surface* new_screen, int old_w, int old_h) override;
    // Moves the dialog to the screen's right edge, 8 pixels from it, out of
    // the way of the map; it stays there.
    void dock_right();
    bool docked() const { return at_right; }

    // Where the problems are listed, and how many rows it shows.
    rect list_area() const;
    int list_rows() const;
    // The problem under a screen point, -1 over no row.
    int problem_at(int x, int y) const;
    // Frames problem i (held inside the list) and scrolls it into sight.
    void select(int i);
    // Moves the list by n rows, as far as it goes.
    void scroll_by(int n);
    // Problem i chosen: framed, whole_map_note for one without a tile, then
    // on_choose; non-zero when the dialog closes.
    int choose(int i);
    // The height of a row in pixels.
    int row_height() const { return row_lines * row_h; }
    // The lines row i shows: its text broken between words, the last line
    // ending in an ellipsis when more would follow.
    std::vector<std::string> row_text(int i) const;

private:
    label_cache texts;
    int pressed = -1; // the row a left press went down on
    int chosen = -1;  // the problem chosen last, -1 before any
    bool at_right = false;
    int bars_top() const;
    int text_width() const; // of a row's text
    void draw_bars();
    void draw_list();
    void draw_detail();
};

// The check dialog (Ctrl+K): the map checker's report on the map being
// edited, its problems in a scrolling list with the errors first, a summary
// line, and each start's balance as a bar in its civilization's colour.
#pragma once

#include "engine/map_check.hpp"
#include "graphics/label_cache.hpp"
#include "gui/list_model.hpp"
#include "gui/widget_window.hpp"
#include "world/color.hpp"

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

class check_window : public widget_window {
public:
    // Starts beyond this many share one line that counts them.
    static constexpr int max_bars = 12;
    static constexpr int row_h = 16;

    map_check_report report;
    std::vector<balance_bar> bars;
    // The problems' list: the one on its top row, the one framed (the
    // first at the start, -1 when there is none).
    list_model list;
    // Runs for the chosen problem; non-zero closes the dialog.
    boost::function<int(const map_problem&)> on_choose;

    check_window(SDL_Surface* screen, TTF_Font* font, const rect& area, map_check_report report,
                 std::vector<balance_bar> bars,
                 const boost::function<int(const map_problem&)>& choose);

    // Up, Down, Page Up, Page Down, Home and End move the frame, the wheel
    // scrolls, Return or a click on a row chooses it; the rest as any dialog.
    int handle_input(const SDL_Event& event) override;
    int draw() override; // 1 when the flip fails

    // Where the problems are listed, and how many rows it shows.
    rect list_area() const;
    int list_rows() const;
    // The problem under a screen point, -1 over no row.
    int problem_at(int x, int y) const;
    // Frames problem i (held inside the list) and scrolls it into sight.
    void select(int i);
    // Moves the list by n rows, as far as it goes.
    void scroll_by(int n);
    // Non-zero when on_choose closes the dialog for problem i.
    int choose(int i);

private:
    label_cache texts;
    int pressed = -1; // the row a left press went down on
    int bars_top() const;
    void draw_bars();
    void draw_list();
    void draw_detail();
};

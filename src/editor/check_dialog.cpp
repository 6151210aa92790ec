// The check dialog: its list of problems, the balance bars and the choice of
// a problem, which centres the editor's view on the problem's tile.
#include "editor/check_dialog.hpp"

#include "edit/game_data.hpp"
#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "graphics/clip_scope.hpp"
#include "graphics/draw.hpp"
#include "graphics/fit_text.hpp"
#include "graphics/gui_resources.hpp"
#include "graphics/text_panel.hpp"
#include "world/map.hpp"

#include <algorithm>
#include <boost/bind/bind.hpp>
#include <cstdio>
#include <memory>
#include <utility>

namespace {

// Shows a map check's report and lets the user walk through its problems. The editor runs the
// checker on a copied map, turns the report into bars and a window, and keeps its own copy of the
// problems for use after the window closes. Inside the window, mouse and keys end in choose, which
// calls the editor's on_choose to show the tile. Layout is computed afresh from area, bars and
// row_lines on each use, so drawing and hit testing agree.
const color white(255, 255, 255);
const int bar_left = 110;   // from the dialog's left edge
const int bar_length = 240; // the longest bar, for the best start
const int scrollbar_w = 6;
const int detail_lines = 2; // the framed problem in full, below the list

// Two lines a row when any problem is wider than the list's text column.
int lines_for(TTF_Font* font, const std::vector<map_problem>& problems, int width) {
    // One long problem makes every row two lines high, because hit testing and scrolling count in
    // rows of equal height. Without a font nothing can be measured and the answer is 1.
    for (const map_problem& p : problems) {
        int w = 0, h = 0;
        if (font && TTF_SizeUTF8(font, problem_row_text(p).c_str(), &w, &h) == 0 && w > width)
            return 2;
    }
    return 1;
}

} // namespace

std::string problem_row_text(const map_problem& p) {
    std::string text = severity_name(p.severity);
    // A negative x marks a problem of the whole map, which has no position to print.
    if (p.tile.x >= 0)
        text += " (" + std::to_string(p.tile.x) + ", " + std::to_string(p.tile.y) + ")";
    return text + ": " + p.sentence;
}

const char whole_map_note[] = "This problem is about the whole map: it has no tile to show.";

// The initializers depend on the order of the members: text_width reads bars through list_area,
// and list_rows needs both bars and row_lines. Moving list or row_lines ahead of these in the
// class would read members not yet set.
check_window::check_window(SDL_Surface* screen_, TTF_Font* font_, const rect& area_,
                           map_check_report report_, std::vector<balance_bar> bars_)
    : widget_window(screen_, font_, area_, dialog_background), report(std::move(report_)),
      bars(std::move(bars_)), row_lines(lines_for(font_, report.problems, text_width())),
      list(int(report.problems.size()), list_rows(), 0) {
    set_text_color(dialog_text);
    set_button_color(dialog_button);
    add_label(2, 2, area.w - 4, 16, "Map check");
    add_label(2, 20, area.w - 4, 16, sentence_case(report.summary()));
    if (!bars.empty())
        add_label(2, 40, area.w - 4, 16,
                  "Start balance: food/production/commerce at size 8 (at founding)");
    add_button(area.w / 2 - 50, area.h - 20, 100, 16, "Close", boost::bind(&close_dialog));
    add_key_handler(SDLK_ESCAPE, boost::bind(&close_dialog));
}

check_window::~check_window() {
    if (on_close)
        on_close();
}

void check_window::dock_right() {
    at_right = true;
    // The move is relative: on a screen 1024 wide, a dialog 520 wide at x 252 moves by 244 to x
    // 496. Once docked the distance is 0, so calling this again does no harm.
    move_by(screen->w - area.w - 8 - area.x, 0);
}

// The Close button keeps its distance from the bottom edge.
void check_window::screen_resized(SDL_Surface* new_screen, int old_w, int old_h) {
    stretch_with_screen(old_h, new_screen->h, 26);
    widget_window::screen_resized(new_screen, old_w, old_h);
    if (at_right)
        dock_right();
    // The list is rebuilt because its number of rows may have changed. The old top row is restored
    // first and the framed problem selected after it, so the frame is in sight even if fewer rows
    // fit now.
    const int selected = list.selected(), first = list.first();
    list = list_model(int(report.problems.size()), list_rows(), selected);
    list.scroll_to(first);
    if (selected >= 0)
        list.select(selected);
}

int check_window::text_width() const {
    return list_area().w - scrollbar_w - 8;
}

int check_window::bars_top() const {
    return area.y + 58;
}

rect check_window::list_area() const {
    int top = area.y + 40;
    if (!bars.empty()) {
        // More than max_bars starts take one extra line for their count: 15 starts need 12 + 1
        // lines, 208 pixels.
        const int lines = std::min<int>(int(bars.size()), max_bars) + (int(bars.size()) > max_bars);
        top = bars_top() + lines * row_h + 6;
    }
    top += 18; // the "Problems" heading
    // Keeps 26 pixels for the button row and two text lines for the detail below the list.
    const int bottom = area.y + area.h - 26 - detail_lines * row_h;
    // The height is cut down to whole text lines, at least one: 572 free pixels give 35 lines, 560
    // pixels.
    return rect(area.x + 4, top, area.w - 8, std::max(1, (bottom - top) / row_h) * row_h);
}

int check_window::list_rows() const {
    // With rows of two lines, 560 pixels hold 17 rows and leave a line over. A list only one line
    // high still counts as one row.
    return std::max(1, list_area().h / row_height());
}

int check_window::problem_at(int x, int y) const {
    const rect r = list_area();
    // The lower bound comes from the rows and not from r.h, so a line left over below the last
    // full row hits nothing. The scrollbar's column is left out too.
    if (x < r.x || x >= r.x + r.w - scrollbar_w || y < r.y || y >= r.y + list_rows() * row_height())
        return -1;
    const int i = list.first() + (y - r.y) / row_height();
    return i < int(report.problems.size()) ? i : -1;
}

void check_window::select(int i) {
    list.select(i);
}

void check_window::scroll_by(int n) {
    list.scroll_by(n);
}

int check_window::choose(int i) {
    // An index outside the list, such as the -1 next_problem gives for no problems, does nothing
    // and keeps the dialog open.
    if (i < 0 || i >= int(report.problems.size()))
        return 0;
    list.select(i);
    chosen = i;
    // Set on every choice, so choosing a problem with a tile also clears the note of an earlier
    // one.
    note = report.problems[std::size_t(i)].tile.x < 0 ? whole_map_note : "";
    return on_choose ? on_choose(i) : 0;
}

int check_window::handle_input(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL reports wheel turns as button presses, so they are taken out before the press is
        // matched to a row.
        if (list.turn_wheel(event.button.button))
            return 0;
        pressed = event.button.button == SDL_BUTTON_LEFT
                      ? problem_at(event.button.x, event.button.y)
                      : -1;
        if (pressed >= 0) {
            select(pressed);
            note.clear();
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && pressed >= 0) {
            const int released = problem_at(event.button.x, event.button.y);
            const int was = pressed;
            // Cleared before choose runs, and also when the button came up over another row, so
            // dragging off a row cancels the click.
            pressed = -1;
            if (released == was)
                return choose(was);
        }
        break;
    case SDL_KEYDOWN: {
        const SDL_keysym& key = event.key.keysym;
        // Ctrl and left Alt combinations skip the list's keys and go to the base window.
        if ((key.mod & (KMOD_CTRL | KMOD_LALT)) != 0)
            break;
        if (list.move_by_key(key.sym)) {
            note.clear();
            return 0;
        }
        if (list_model::is_choice_key(key.sym))
            return choose(list.choice());
        if (key.sym == SDLK_n && list.count() > 0) {
            // Steps from the problem chosen last, not from the frame: after choosing 2 and moving
            // the frame to 7, N chooses 3.
            const int step = (key.mod & KMOD_SHIFT) != 0 ? -1 : 1;
            // The first N or Shift+N chooses the framed problem itself.
            return choose(chosen < 0 && list.selected() >= 0
                              ? list.selected()
                              : next_problem(chosen, step, list.count()));
        }
        break;
    }
    default:
        break;
    }
    return widget_window::handle_input(event);
}

// Each bar's length is its start's total at size 8 against the best start's.
void check_window::draw_bars() {
    // Starts at 1 so that the division below holds even when every start's total is 0.
    int best = 1;
    for (const balance_bar& b : bars)
        best = std::max(best, b.balance.grown.total());
    int y = bars_top();
    const int shown = std::min<int>(int(bars.size()), max_bars);
    for (int i = 0; i < shown; ++i, y += row_h) {
        const balance_bar& b = bars[std::size_t(i)];
        const start_balance& s = b.balance;
        {
            // Cuts a long name off before its bar; the block keeps this clip away from the bar,
            // which lies outside it.
            const clip_scope name_only(screen, area.x, y, bar_left - 4, row_h);
            texts.draw(screen, font, b.name, area.x + 6, y, text_color, false);
        }
        const int x = area.x + bar_left;
        draw_rect(screen, x, y + 3, bar_length, row_h - 6, button_color);
        // Multiplied before dividing to keep the fraction: a total of 20 against a best of 30
        // gives 160 of 240 pixels. A total of 0 still shows one pixel.
        const int length = std::max(1, s.grown.total() * bar_length / best);
        draw_rect(screen, x, y + 3, length, row_h - 6, b.col);
        draw_frame(x, y + 3, bar_length, row_h - 6, white, 1, screen);
        char numbers[96];
        std::snprintf(numbers, sizeof numbers, "%d/%d/%d (%d/%d/%d)", s.grown.food, s.grown.prod,
                      s.grown.comm, s.founding.food, s.founding.prod, s.founding.comm);
        texts.draw(screen, font, numbers, x + bar_length + 8, y, text_color, false);
    }
    // After the loop y is just below the last bar, on the extra line that list_area sets aside.
    if (int(bars.size()) > shown)
        texts.draw(screen, font, "and " + std::to_string(int(bars.size()) - shown) + " more starts",
                   area.x + 6, y, text_color, false);
}

void check_window::draw_list() {
    const rect r = list_area();
    texts.draw(screen, font, "Problems", r.x + 2, r.y - 18, text_color, false);
    draw_rect(screen, r.x, r.y, r.w, r.h, button_color);
    const int n = int(report.problems.size());
    const int rows = list_rows(), first_row = list.first();
    {
        const clip_scope inside(screen, r.x, r.y, r.w - scrollbar_w, r.h);
        if (n == 0)
            texts.draw(screen, font, "Nothing to report.", r.x + 4, r.y, text_color, false);
        for (int k = 0; k < rows && first_row + k < n; ++k) {
            const int i = first_row + k;
            const int y = r.y + k * row_height();
            const std::vector<std::string> lines = row_text(i);
            for (std::size_t l = 0; l < lines.size(); ++l)
                texts.draw(screen, font, lines[l], r.x + 4, y + int(l) * row_h, text_color, false);
            if (i == list.selected())
                draw_frame(r.x, y, r.w - scrollbar_w, row_height(), white, 1, screen);
        }
    }
    if (n > rows) {
        const int track_x = r.x + r.w - scrollbar_w;
        // The thumb's height is the visible share of the list, its offset the scrolled share of
        // the free track. With 100 problems, 20 rows and 320 pixels it is 64 high, and at first
        // row 80, the last possible, it starts at 256 and touches the bottom.
        const int thumb_h = std::max(8, r.h * rows / n);
        const int thumb_y = r.y + (r.h - thumb_h) * first_row / std::max(1, n - rows);
        draw_rect(screen, track_x, r.y, scrollbar_w, r.h, background_color);
        draw_rect(screen, track_x + 1, thumb_y, scrollbar_w - 2, thumb_h, white);
    }
}

// A row's text broken between words onto its lines; what does not fit on
// them ends the last in an ellipsis.
std::vector<std::string> check_window::row_text(int i) const {
    std::vector<std::string> lines =
        wrap_text(font, problem_row_text(report.problems[std::size_t(i)]), text_width());
    // Everything from the last permitted line on is joined again, so that fit_text gets the whole
    // remainder and can shorten it. With two lines allowed and four wrapped, lines two to four
    // become one.
    if (int(lines.size()) > row_lines) {
        std::string rest;
        for (std::size_t k = std::size_t(row_lines - 1); k < lines.size(); ++k)
            rest += (rest.empty() ? "" : " ") + lines[k];
        lines.resize(std::size_t(row_lines));
        lines.back() = fit_text(font, rest, text_width());
    }
    return lines;
}

// The framed problem's whole text, which a row may cut off, or the note
// about the last choice.
void check_window::draw_detail() {
    const int selected = list.selected();
    // With a note set the problem's text is never looked up, so a selection of -1 does not reach
    // the index below.
    if (selected < 0 && note.empty())
        return;
    const rect r = list_area();
    const std::vector<std::string> lines = wrap_text(
        font, note.empty() ? problem_row_text(report.problems[std::size_t(selected)]) : note,
        r.w - 8);
    for (std::size_t k = 0; k < lines.size() && k < std::size_t(detail_lines); ++k)
        texts.draw(screen, font, lines[k], r.x + 4, r.y + r.h + 2 + int(k) * row_h, text_color,
                   false);
}

int check_window::compose() {
    paint();
    {
        const clip_scope inside(screen, area.x, area.y, area.w, area.h);
        draw_bars();
        draw_list();
        draw_detail();
        if (!report.problems.empty())
            texts.draw(screen, font, "N, Shift+N: next, previous", area.x + 6, area.y + area.h - 20,
                       text_color, false);
    }
    texts.end_frame();
    return 0;
}

int next_problem(int from, int step, int count) {
    if (count <= 0)
        return -1;
    // With nothing chosen yet, a step forward begins at the first problem and a step back at the
    // last.
    if (from < 0)
        return step > 0 ? 0 : count - 1;
    // The remainder of a negative number is negative in C++, hence the added count: from 0 by -1
    // among 5 gives -1, then 4.
    return ((from + step) % count + count) % count;
}

// The checker runs on the worker thread over a copy of the map; done takes its report on
// this thread when it ends, and a failure is said in the notice.
void editor_window::check_in_background(std::function<void(map_check_report&)> done) {
    // The list is copied but its pointers still lead to the game's civilizations, which must live
    // until the job ends.
    const std::vector<civilization*> civs = game->game_state->civs;
    // Shared ownership keeps the copied map alive for as long as the job holds it, while the user
    // goes on editing the real one.
    auto copy = std::make_shared<const map>(world());
    const int food_per_citizen = game->game_state->get_food_per_citizen();
    run_long_work(start_job<map_check_report>(
        "Checking the map", false,
        [copy, civs, food_per_citizen](job_progress&) {
            return check_map(*copy, civs, food_per_citizen);
        },
        [this, done](map_check_report& report, const job_outcome& o) {
            if (o.error.empty())
                done(report);
            else
                show_notice("Cannot check the map: " + o.error + ".");
        }));
}

std::vector<balance_bar> editor_window::balance_bars(const map_check_report& report) const {
    const std::vector<civilization*>& civs = game->game_state->civs;
    std::vector<balance_bar> bars;
    for (const start_balance& b : report.balance) {
        // An index without a civilization still gets a bar, with a numbered name and the dialog's
        // text colour.
        const civilization* c =
            b.civ >= 0 && std::size_t(b.civ) < civs.size() ? civs[std::size_t(b.civ)] : nullptr;
        bars.push_back(balance_bar{c ? c->civname : "civilization " + std::to_string(b.civ),
                                   c ? c->col : dialog_text, b});
    }
    return bars;
}

// The dialog opens when the check ends.
void editor_window::open_check_dialog() {
    check_in_background([this](map_check_report& report) { show_check_dialog(std::move(report)); });
}

void editor_window::show_check_dialog(map_check_report report) {
    // Must come before the report is moved into the window below.
    std::vector<balance_bar> bars = balance_bars(report);
    const int w = 520;
    auto d = std::make_unique<check_window>(screen, resources->font,
                                            rect(screen->w / 2 - w / 2, 40, w, screen->h - 80),
                                            std::move(report), std::move(bars));
    check_window* shown = d.get();
    checked = problem_walk();
    // Read from the window because report has been moved from; this is a copy, so N and Shift+N
    // still work once the window is gone.
    checked.problems = shown->report.problems;
    checked.dialog_open = true;
    // The dialog moves to the right edge, out of the way of the tile shown
    // left of it; it owns these handlers, so the pointer is valid when they run.
    d->on_choose = [this, shown](int i) {
        // Docking comes first because the next line uses the dialog's new x. The tile is centred
        // between sidebar and dialog: with a sidebar 160 wide and the dialog at 496, at x 328.
        if (shown->report.problems[std::size_t(i)].tile.x >= 0)
            shown->dock_right();
        show_problem(i, (sidebar_size * tile_w + shown->area.x) / 2);
        return 0;
    };
    d->on_close = [this] {
        checked.dialog_open = false;
        redraw_beneath();
    };
    add_subwindow(d.release());
}

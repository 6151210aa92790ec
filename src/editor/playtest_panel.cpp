// The panel's layout from the screen's height, its chart converted once, its table drawn
// cell by cell.
#include "editor/playtest_panel.hpp"

#include "edit/score_chart.hpp"
#include "editor/dialogs.hpp"
#include "graphics/chart_font.hpp"
#include "graphics/clip_scope.hpp"
#include "graphics/draw.hpp"
#include "graphics/picture_surface.hpp"

#include <algorithm>
#include <boost/bind/bind.hpp>
#include <cstdio>

namespace {

// Column widths after the colour swatch, left to right as header() names them.
const int column_w[] = {110, 36, 88, 44, 44, 44, 44, 48, 56, 44, 40, 200};
const int swatch_w = 14;
const int margin = 8;
const int title_h = 20;
// Title, the gap below the chart, the header row, the imbalance line and the button's row.
const int fixed_h = title_h + 6 + playtest_panel::row_h + playtest_panel::row_h + 4 + 26;

// One decimal below 100, none from there on, to keep the columns narrow: 12.34 gives "12.3" and
// 250.7 gives "251". The test is on the unrounded value, so 99.97 gives "100.0".
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, v < 100 ? "%.1f" : "%.0f", v);
    return text;
}

std::string with_spread(const playtest_measure& m) {
    return number(m.mean) + " +- " + number(m.spread);
}

std::string title_of(const playtest_run_result& r) {
    const playtest_summary& s = r.summary;
    std::string t = "Play-test: " + std::to_string(s.games) + (s.games == 1 ? " game" : " games") +
                    " of " + std::to_string(s.rounds) +
                    " rounds; score per round, and the means at the games' end";
    // One early end is enough for the remark, so the search stops at the first and the title never
    // repeats it.
    for (const playtest_game_result& g : r.games)
        if (g.ended_early) {
            t += "; a game ended early";
            break;
        }
    return t;
}

} // namespace

// The 1 by 1 rectangle only holds the place until lay_out works out the real area. The key
// handlers are added here and not in lay_out, which runs again on every resize and would add them
// twice.
playtest_panel::playtest_panel(SDL_Surface* screen_, TTF_Font* font_,
                               const playtest_run_result& result, const std::function<void()>& hide)
    : widget_window(screen_, font_, rect(0, 0, 1, 1), dialog_background), summary(result.summary),
      title(title_of(result)), imbalance(sentence_case(playtest_imbalance_text(result.summary))) {
    set_text_color(dialog_text);
    set_button_color(dialog_button);
    lay_out();
    const dialog_handler close = boost::bind(&close_dialog);
    add_key_handler(SDLK_ESCAPE, close);
    add_key_handler(SDLK_RETURN, close);
    add_key_handler(SDLK_KP_ENTER, close);
    add_key_handler(SDLK_p, [hide](const widget_window*) {
        // Calling an empty std::function throws, so a panel made without a hide action just
        // returns 1.
        if (hide)
            hide();
        return 1;
    });
}

// The chart shrinks (to chart_min_h) before rows are left out.
void playtest_panel::lay_out() {
    // Each layout starts from nothing: the old label and button are deleted here, and focus is
    // cleared so that it cannot point at a deleted widget.
    for (widget* w : widgets)
        delete w;
    widgets.clear();
    focus = nullptr;
    const int n = int(summary.civs.size());
    const int room = std::max(0, screen->h - 40 - fixed_h);
    // The rows are given their height first and the chart takes what is left, within its two
    // limits. On a low screen the chart stays at chart_min_h, and the next line cuts the rows
    // instead.
    const int chart_px = std::clamp(room - n * row_h, int(chart_min_h), int(chart_h));
    rows_shown = std::min(n, std::max(0, (room - chart_px) / row_h));
    // With 8 civilizations and height for 5 rows, 4 are shown and the fifth row reads "and 4
    // more".
    if (rows_shown < n)
        rows_shown = std::max(0, rows_shown - 1); // a row says how many more there are
    // The comparison adds 1 when rows are left out, which reserves the height of the "more" line
    // that draw_table writes.
    const int h = fixed_h + chart_px + (rows_shown + (rows_shown < n)) * row_h;
    const int w = std::min(int(panel_w), screen->w - 20);
    // Centred on the screen; a panel taller than the screen starts at row 0, so its title stays in
    // sight.
    area = rect(screen->w / 2 - w / 2, std::max(0, screen->h / 2 - h / 2), w, h);
    add_label(margin, 2, w - 2 * margin, 16, title);
    add_button(w / 2 - 50, h - 22, 100, 16, "Close", boost::bind(&close_dialog));
    const chart_font font;
    const chart_text text = font.text();
    // The picture is made for this exact width and height, so a new layout has to draw it again;
    // reset puts it in place of the earlier one.
    chart.reset(
        surface_from_picture(draw_score_chart(summary, &text, w - 2 * margin, chart_px), screen));
}

void playtest_panel::screen_resized(SDL_Surface* new_screen, int old_w, int old_h) {
    // The base class goes first, because lay_out takes its measurements from screen.
    window::screen_resized(new_screen, old_w, old_h);
    lay_out();
}

rect playtest_panel::chart_area() const {
    return chart ? rect(area.x + margin, area.y + title_h, chart->w, chart->h) : rect();
}

// Twelve headings, in step with column_w and with the cells of each row in rows(); a column added
// or moved has to change in all three.
std::vector<std::string> playtest_panel::header() {
    return {"Civilization", "Rank",  "Score",   "Cities", "Pop.", "Food",
            "Prod.",        "Comm.", "Science", "Land",   "Adv.", "Stands out"};
}

std::vector<std::vector<std::string>> playtest_panel::rows() const {
    std::vector<std::vector<std::string>> out;
    for (const playtest_civ_summary& c : summary.civs) {
        // An unranked civilization keeps its twelve cells, with a dash for the rank, blanks for
        // the figures and the explanation in the last column. The note and the remarks are joined
        // by "; " only when both have text.
        if (!c.ranked) {
            std::string why = playtest_note_text(c.note);
            const std::string reasons = playtest_civ_remarks(c);
            if (!reasons.empty())
                why += (why.empty() ? "" : "; ") + reasons;
            out.push_back({c.name, "-", "", "", "", "", "", "", "", "", "", why});
            continue;
        }
        out.push_back({c.name, std::to_string(c.rank), with_spread(c.score), number(c.cities.mean),
                       number(c.population.mean), number(c.food.mean), number(c.prod.mean),
                       number(c.comm.mean), number(c.science.mean), number(c.land.mean),
                       number(c.advances.mean), playtest_civ_remarks(c)});
    }
    return out;
}

void playtest_panel::draw_table(int top) {
    const int left = area.x + margin + swatch_w + 4;
    auto draw_row = [&](const std::vector<std::string>& cells, int y) {
        int x = left;
        for (std::size_t k = 0; k < cells.size() && k < std::size(column_w); ++k) {
            // Clipping 4 pixels short of the column's width cuts a long text before it touches the
            // next cell: the 110 pixel name column shows 106.
            const clip_scope cell(screen, x, y, column_w[k] - 4, row_h);
            texts.draw(screen, font, cells[k], x, y, text_color, false);
            x += column_w[k];
        }
    };
    draw_row(header(), top);
    const std::vector<std::vector<std::string>> table = rows();
    int y = top + row_h;
    // rows() gives one row per civilization in the order of summary.civs, so i serves both, and
    // rows_shown never exceeds their number.
    for (int i = 0; i < rows_shown; ++i, y += row_h) {
        draw_rect(screen, area.x + margin, y + 3, swatch_w, row_h - 6,
                  summary.civs[std::size_t(i)].col);
        draw_row(table[std::size_t(i)], y);
    }
    if (rows_shown < int(table.size())) {
        texts.draw(screen, font, "and " + std::to_string(int(table.size()) - rows_shown) + " more",
                   left, y, text_color, false);
        y += row_h;
    }
    texts.draw(screen, font, imbalance, area.x + margin, y + 4,
               summary.imbalanced ? color(255, 230, 120) : text_color, false);
}

// The background and widgets are painted first and the chart and table over them. The inner block
// ends the clipping to the panel before the screen is flipped, and end_frame follows the last text
// drawn.
int playtest_panel::draw() {
    paint();
    {
        const clip_scope inside(screen, area.x, area.y, area.w, area.h);
        const rect c = chart_area();
        if (chart)
            draw_image(c.x, c.y, chart.get(), screen);
        draw_table(c.y + c.h + 6);
    }
    texts.end_frame();
    return flip_screen(screen);
}

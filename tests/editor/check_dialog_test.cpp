// The check dialog through the window stack: the checker's report with the
// errors first and its summary, choosing a problem centres the view on its
// tile, a long list scrolls, and each start's bar in its civilization's colour.
#include "editor/check_dialog.hpp"
#include "editor_fixture.hpp"

#include <algorithm>

using namespace editor_test;

namespace {

class checking : public editor_fixture {
protected:
    check_window* open() {
        key(SDLK_k, KMOD_LCTRL);
        return dynamic_cast<check_window*>(front_dialog());
    }
    // A grass square of side `side` centred on (x, y) with a start of civ there.
    void start_field(int civ, int x, int y, int side) {
        for (int dx = -side / 2; dx <= side / 2; ++dx)
            for (int dy = -side / 2; dy <= side / 2; ++dy)
                m().set_terrain(x + dx, y + dy, grass);
        m().set_civ_start_position(coord(x, y), civ);
    }
    int index_of(const check_window& d, const coord& tile) const {
        for (std::size_t i = 0; i < d.report.problems.size(); ++i)
            if (d.report.problems[i].tile == tile)
                return int(i);
        return -1;
    }
    void click_row(const check_window& d, int i) {
        const rect r = d.list_area();
        const int y = r.y + (i - d.list.first()) * d.row_height() + 8;
        press(r.x + 20, y);
        release(r.x + 20, y);
    }
    // Where the view's top-left corner lies when (x, y) is in the middle of
    // the map area left of the dialog, which has moved to the screen's right
    // edge: the columns wrap, the rows stop at the map's edges.
    coord centred(const check_window& d, int x, int y) {
        EXPECT_EQ(screen()->w - 8, d.area.x + d.area.w);
        const int left = ed->sidebar_size * 32, middle = (left + d.area.x) / 2;
        const int top = std::max(0, std::min(y - 384 / 32, m().size_y() - ed->view_rows));
        return coord(m().wrap_x(x - (middle - left) / 32), top);
    }
};

} // namespace

TEST_F(checking, ctrl_k_lists_the_report_with_the_errors_first_and_its_summary) {
    start_field(0, 10, 10, 1);   // a one-tile island: warnings
    m().set_river(60, 40, true); // a river on the ocean: an error; civilization 1 has no start
    check_window* d = open();
    ASSERT_NE(nullptr, d);
    const map_check_report report = check_map(m(), w.game.civs, w.game.get_food_per_citizen());
    ASSERT_EQ(report.problems.size(), d->report.problems.size());
    EXPECT_EQ(2, d->report.errors());
    EXPECT_GT(d->report.warnings(), 0);
    for (std::size_t i = 0; i < report.problems.size(); ++i)
        EXPECT_EQ(report.problems[i].sentence, d->report.problems[i].sentence);
    EXPECT_TRUE(std::is_sorted(
        d->report.problems.begin(), d->report.problems.end(),
        [](const map_problem& a, const map_problem& b) { return a.severity < b.severity; }));
    const std::vector<std::string> names = widget_names();
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(),
                                     "2 errors, " + std::to_string(report.warnings()) + " warning" +
                                         (report.warnings() == 1 ? "" : "s")));
    EXPECT_EQ(0, d->list.selected());
    EXPECT_EQ("error (60, 40): Rivers cannot run on Ocean",
              problem_row_text(d->report.problems[std::size_t(index_of(*d, coord(60, 40)))]));
    ed->draw_stack();
    key(SDLK_ESCAPE);
    EXPECT_EQ(nullptr, front_dialog());
}

TEST_F(checking, choosing_a_problem_centres_the_view_on_its_tile) {
    m().set_river(60, 40, true);
    m().set_river(30, 20, true);
    check_window* d = open();
    ASSERT_NE(nullptr, d);
    const int river = index_of(*d, coord(60, 40));
    ASSERT_GE(river, 0);
    for (int i = 0; i < river; ++i)
        key(SDLK_DOWN);
    EXPECT_EQ(river, d->list.selected());
    key(SDLK_RETURN, KMOD_NONE, 13);
    EXPECT_EQ(d, front_dialog()) << "the dialog stays for the next problem";
    EXPECT_EQ(centred(*d, 60, 40), coord(ed->view_x, ed->view_y));
    EXPECT_LE(ed->tile_screen_x(60) + 32, d->area.x) << "the tile shows beside the dialog";

    click_row(*d, index_of(*d, coord(30, 20)));
    EXPECT_EQ(d, front_dialog());
    EXPECT_EQ(centred(*d, 30, 20), coord(ed->view_x, ed->view_y));

    // Problems of the whole map have no tile: the dialog says so, the view stays.
    const int whole = index_of(*d, coord(-1, -1));
    ASSERT_GE(whole, 0);
    d->select(whole);
    key(SDLK_RETURN, KMOD_NONE, 13);
    EXPECT_EQ(d, front_dialog());
    EXPECT_EQ(whole_map_note, d->note);
    EXPECT_EQ(centred(*d, 30, 20), coord(ed->view_x, ed->view_y));
    key(SDLK_DOWN);
    EXPECT_EQ("", d->note);
    key(SDLK_ESCAPE);

    // At the edge of a map whose columns do not wrap the view stops there.
    m().set_x_wrap(false);
    m().set_river(1, 58, true);
    d = open();
    click_row(*d, index_of(*d, coord(1, 58)));
    EXPECT_EQ(coord(0, 60 - ed->view_rows), coord(ed->view_x, ed->view_y));
}

TEST_F(checking, a_long_list_scrolls_with_keys_and_wheel_and_a_click_chooses_the_row_shown) {
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 60; ++y)
            m().set_river(x, y, true);
    check_window* d = open();
    ASSERT_NE(nullptr, d);
    const int n = int(d->report.problems.size());
    const int rows = d->list_rows();
    ASSERT_GT(n, 4800);
    ASSERT_GT(rows, 10);
    key(SDLK_END);
    EXPECT_EQ(n - 1, d->list.selected());
    EXPECT_EQ(n - rows, d->list.first());
    key(SDLK_HOME);
    EXPECT_EQ(0, d->list.first());
    key(SDLK_PAGEDOWN);
    EXPECT_EQ(rows, d->list.selected());
    EXPECT_EQ(1, d->list.first());
    key(SDLK_UP);
    EXPECT_EQ(1, d->list.first()); // still in sight
    dispatch(mouse_event(SDL_MOUSEBUTTONDOWN, 512, 400, SDL_BUTTON_WHEELDOWN));
    EXPECT_EQ(4, d->list.first());
    for (int i = 0; i < 3; ++i)
        dispatch(mouse_event(SDL_MOUSEBUTTONDOWN, 512, 400, SDL_BUTTON_WHEELUP));
    EXPECT_EQ(0, d->list.first());
    for (int i = 0; i < 100; ++i)
        dispatch(mouse_event(SDL_MOUSEBUTTONDOWN, 512, 400, SDL_BUTTON_WHEELDOWN));
    EXPECT_EQ(300, d->list.first());
    for (int i = 0; i < 2000; ++i)
        dispatch(mouse_event(SDL_MOUSEBUTTONDOWN, 512, 400, SDL_BUTTON_WHEELDOWN));
    EXPECT_EQ(n - rows, d->list.first());
    ed->draw_stack();
    const coord top = d->report.problems[std::size_t(d->list.first())].tile;
    click_row(*d, d->list.first());
    EXPECT_EQ(d, front_dialog());
    EXPECT_EQ(centred(*d, top.x, top.y), coord(ed->view_x, ed->view_y));
}

TEST_F(checking, each_start_has_a_bar_in_its_colour_as_long_as_its_yield) {
    m().resconf.food[grass] = 2;
    m().resconf.prod[grass] = 1;
    m().resconf.comm[grass] = 1;
    start_field(0, 10, 10, 7);
    start_field(1, 40, 30, 1);
    check_window* d = open();
    ASSERT_NE(nullptr, d);
    ASSERT_EQ(2u, d->bars.size());
    EXPECT_EQ("Redland", d->bars[0].name);
    EXPECT_GT(d->bars[0].balance.grown.total(), d->bars[1].balance.grown.total());
    ed->draw_stack();
    // The bars lie 110 pixels in, 58 down, a row each, framed in white.
    auto length = [&](int row, const color& c) {
        const int y = d->area.y + 58 + row * check_window::row_h + 8;
        int n = 0;
        for (int x = d->area.x + 110; x < d->area.x + 360; ++x)
            n += pixel(x, y) == c;
        return n;
    };
    const int red = length(0, red_civ), blue = length(1, blue_civ);
    EXPECT_GE(red, 236); // the best start's bar is the whole length, less its frame
    EXPECT_GT(blue, 0);
    EXPECT_LT(blue, red);
}

TEST_F(checking, n_and_shift_n_go_through_the_problems_and_the_tile_is_marked_while_open) {
    m().set_river(60, 40, true);
    m().set_river(30, 20, true);
    check_window* d = open();
    ASSERT_NE(nullptr, d);
    const int n = int(d->report.problems.size());
    const int whole = index_of(*d, coord(-1, -1));
    ASSERT_GE(whole, 2) << "the two rivers come first, as errors";
    const color mark(255, 255, 0);
    auto marked = [&](const coord& t) {
        ed->draw_stack();
        return ed->in_view(t.x, t.y) &&
               pixel(ed->tile_screen_x(t.x) + 1, ed->tile_screen_y(t.y) + 1) == mark;
    };
    const coord first = d->report.problems[0].tile, second = d->report.problems[1].tile;
    key(SDLK_n, KMOD_NONE, 'n'); // the framed problem itself first
    EXPECT_EQ(0, d->list.selected());
    EXPECT_EQ(centred(*d, first.x, first.y), coord(ed->view_x, ed->view_y));
    EXPECT_TRUE(marked(first));
    key(SDLK_n, KMOD_NONE, 'n');
    EXPECT_EQ(1, d->list.selected());
    EXPECT_TRUE(marked(second));
    EXPECT_FALSE(marked(first)) << "one mark at a time";
    key(SDLK_n, KMOD_LSHIFT, 'N');
    EXPECT_EQ(0, d->list.selected());
    key(SDLK_n, KMOD_LSHIFT, 'N'); // round to the last
    EXPECT_EQ(n - 1, d->list.selected());
    EXPECT_EQ(d, front_dialog());

    // Closed: the mark goes; N goes on from the problem chosen last, with
    // the problem in the notice and the mark while the notice shows.
    d->choose(0);
    key(SDLK_ESCAPE);
    ASSERT_EQ(nullptr, front_dialog());
    EXPECT_FALSE(marked(first));
    key(SDLK_n, KMOD_NONE, 'n');
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(1, ed->checked.current);
    EXPECT_EQ(0u, ed->notice.text().find("Problem 2 of " + std::to_string(n) + ": error ("))
        << ed->notice.text();
    EXPECT_EQ(second.x - ed->visible_cols() / 2, ed->view_x);
    EXPECT_TRUE(marked(second));
    key(SDLK_n, KMOD_LSHIFT, 'N');
    EXPECT_TRUE(marked(first));
    ed->notice.clear();
    EXPECT_FALSE(marked(first)) << "the mark goes with its notice";
    for (int i = 0; i < whole; ++i)
        key(SDLK_n, KMOD_NONE, 'n');
    EXPECT_EQ(whole, ed->checked.current);
    EXPECT_NE(std::string::npos, ed->notice.text().find(whole_map_note)) << ed->notice.text();
}

TEST_F(checking, n_without_a_check_checks_first) {
    m().set_river(30, 20, true);
    key(SDLK_n, KMOD_NONE, 'n');
    EXPECT_EQ(nullptr, front_dialog());
    ASSERT_FALSE(ed->checked.problems.empty());
    EXPECT_EQ(coord(30, 20), ed->checked.problems[std::size_t(ed->checked.current)].tile);
    key(SDLK_n, KMOD_LCTRL);
    EXPECT_NE(nullptr, dialog()) << "Ctrl+N is still the new map";
}

TEST_F(checking, long_problems_wrap_between_words_onto_two_line_rows) {
    map_check_report report;
    std::string sentence;
    for (int i = 0; sentence.size() < 120; ++i)
        sentence += (i ? " " : "") + std::string(i % 2 ? "start" : "positions");
    std::string longer = sentence + " " + sentence + " " + sentence;
    report.problems = {{severity_error, coord(3, 4), sentence},
                       {severity_warning, coord(5, 6), longer},
                       {severity_warning, coord(-1, -1), "short"}};
    check_window d(screen(), font(), rect(10, 10, 520, 600), report, {});
    ASSERT_EQ(2, d.row_lines);
    EXPECT_EQ(2 * check_window::row_h, d.row_height());
    const std::vector<std::string> lines = d.row_text(0);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(problem_row_text(report.problems[0]), lines[0] + " " + lines[1]);
    for (const std::string& line : lines) {
        EXPECT_NE(' ', line.front());
        EXPECT_NE(' ', line.back());
        int w = 0, h = 0;
        TTF_SizeUTF8(font(), line.c_str(), &w, &h);
        EXPECT_LE(w, d.list_area().w - 14);
    }
    const std::vector<std::string> cut = d.row_text(1);
    ASSERT_EQ(2u, cut.size());
    EXPECT_EQ("\xE2\x80\xA6", cut[1].substr(cut[1].size() - 3)) << "the rest in the detail";
    EXPECT_EQ(std::vector<std::string>{"warning: short"}, d.row_text(2));
    // A click on the second line of a row chooses that row.
    const rect r = d.list_area();
    EXPECT_EQ(1, d.problem_at(r.x + 20, r.y + d.row_height() + check_window::row_h + 2));
    d.draw();
}

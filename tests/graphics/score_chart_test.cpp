// The play-test chart: with the font, the axes labelled and a key that names every
// civilization after its colour, in as many rows as the names need; without it, the
// colours alone.
#include "edit/score_chart.hpp"
#include "graphics/chart_font.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

playtest_summary summary_of(int civs, const std::string& name) {
    playtest_summary s;
    s.games = 1;
    s.rounds = 20;
    for (int i = 0; i < civs; ++i) {
        playtest_civ_summary c;
        c.civ = i;
        c.name = name + std::to_string(i);
        c.col = color{40 + 25 * i, 200 - 20 * i, 30 * i};
        c.ranked = true;
        for (int r = 1; r <= s.rounds; ++r)
            c.score_per_round.push_back(double(r * (i + 1)));
        s.civs.push_back(c);
    }
    return s;
}

bool is(const color& a, const color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The row of the plot's bottom frame line: the lowest row that is frame grey across the plot.
int plot_bottom(const rgb_picture& p) {
    for (int y = p.height - 1; y >= 0; --y)
        if (is(p.at(p.width / 2, y), color{96, 96, 96}) && is(p.at(60, y), color{96, 96, 96}))
            return y;
    return -1;
}

struct block {
    int x = -1, y = -1; // top left, -1 when not found
};

// The top left corner of the key's block of colour c, below the plot (and below the
// lines' two pixels of thickness along its bottom).
block key_block(const rgb_picture& p, const color& c) {
    for (int y = plot_bottom(p) + 3; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (is(p.at(x, y), c))
                return block{x, y};
    return block{};
}

// Pixels that are neither white nor of colour c within the box.
int marks_in(const rgb_picture& p, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (!is(p.at(x, y), color{255, 255, 255}))
                ++n;
    return n;
}

TEST(score_chart, names_each_colour_of_the_key_and_labels_the_axes) {
    const chart_font font;
    const chart_text text = font.text();
    ASSERT_TRUE(font.ok()) << font.error();
    const playtest_summary s = summary_of(3, "Civ");
    const rgb_picture labelled = draw_score_chart(s, &text);
    const rgb_picture bare = draw_score_chart(s);
    const int bottom = plot_bottom(labelled);
    ASSERT_GT(bottom, 0);
    for (const playtest_civ_summary& c : s.civs) {
        const block b = key_block(labelled, c.col);
        ASSERT_GE(b.x, 0) << c.name;
        // The name: text right of the block, as wide as the font makes it.
        const int name_w = font.width(c.name);
        ASSERT_GT(name_w, 10);
        EXPECT_GT(marks_in(labelled, b.x + 28, b.y - 6, name_w, font.line_height()), 20) << c.name;
        EXPECT_EQ(marks_in(labelled, b.x + 28 + name_w + 2, b.y - 6, 8, font.line_height()), 0)
            << c.name;
    }
    // "rounds" centred under the plot, "score" above the scale; the bare chart has neither.
    const int rounds_w = font.width("rounds");
    const int mid = 48 + (labelled.width - 64 - rounds_w) / 2;
    EXPECT_GT(marks_in(labelled, mid, bottom + 2, rounds_w, font.line_height()), 20);
    EXPECT_GT(marks_in(labelled, 0, 0, 48, 18), 20);
    EXPECT_EQ(marks_in(bare, mid, plot_bottom(bare) + 2, rounds_w, font.line_height()), 0);
    EXPECT_EQ(marks_in(bare, 0, 0, 48, 14), 0);
}

TEST(score_chart, a_key_too_long_for_one_row_goes_on_below) {
    const chart_font font;
    const chart_text text = font.text();
    ASSERT_TRUE(font.ok()) << font.error();
    const playtest_summary s = summary_of(8, "Civilization of the far coast ");
    const rgb_picture p = draw_score_chart(s, &text);
    const block first = key_block(p, s.civs[0].col);
    const block last = key_block(p, s.civs[7].col);
    ASSERT_GE(first.y, 0);
    ASSERT_GE(last.y, 0);
    EXPECT_GT(last.y, first.y);
    EXPECT_LT(last.y + 8, p.height); // the rows fit: the plot gave them room
    for (const playtest_civ_summary& c : s.civs) {
        const block b = key_block(p, c.col);
        EXPECT_LE(b.x + 28 + font.width(c.name), p.width) << c.name;
    }
}

TEST(score_chart, without_a_font_the_key_is_the_colours_alone) {
    const playtest_summary s = summary_of(2, "Civ");
    const rgb_picture p = draw_score_chart(s, nullptr);
    for (const playtest_civ_summary& c : s.civs) {
        const block b = key_block(p, c.col);
        ASSERT_GE(b.x, 0) << c.name;
        EXPECT_EQ(marks_in(p, b.x + 26, b.y, 6, 8), 0) << c.name; // no name after it
    }
}

} // namespace

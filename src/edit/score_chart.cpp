// Drawing the score chart pixel by pixel.
#include "edit/score_chart.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const color background{255, 255, 255};
const color frame_colour{96, 96, 96};
const color grid_colour{224, 224, 224};
const color text_colour{64, 64, 64};

constexpr int margin_left = 48, margin_right = 16, margin_top = 16, margin_bottom = 40;

// Digits three pixels wide and five high, one row of three bits per line.
const unsigned char digit_rows[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// A whole number at (x, y), its top left corner, each digit pixel doubled.
void draw_number(rgb_picture& p, int x, int y, long long value) {
    const std::string text = std::to_string(value);
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            continue;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (digit_rows[ch - '0'][row] & (4 >> col))
                    for (int k = 0; k < 4; ++k)
                        p.put(x + col * 2 + k % 2, y + row * 2 + k / 2, text_colour);
        x += 8;
    }
}

int number_width(long long value) {
    return int(std::to_string(value).size()) * 8;
}

void draw_line(rgb_picture& p, int x0, int y0, int x1, int y1, const color& c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        for (int k = 0; k < 4; ++k) // two pixels thick
            p.put(x0 + k % 2, y0 + k / 2, c);
        if (x0 == x1 && y0 == y1)
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void fill_rect(rgb_picture& p, int x, int y, int w, int h, const color& c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            p.put(i, j, c);
}

// A round number of at least v for the top of the scale: 1, 2 or 5 times a power of ten.
long long scale_top(double v) {
    long long step = 1;
    while (true) {
        for (long long m : {1LL, 2LL, 5LL})
            if (double(step * m) >= v)
                return step * m;
        if (step > (1LL << 50))
            return step;
        step *= 10;
    }
}

} // namespace

namespace {

// One entry of the colour key: its colour block, the name after it.
struct key_entry {
    const playtest_civ_summary* civ;
    int x;
    int row;
};

constexpr int key_block_w = 24, key_block_h = 8, key_gap = 4, key_spacing = 16;

// The key's entries in civilization order, in rows that fit between the margins; the
// number of rows is the last row + 1.
std::vector<key_entry> lay_out_key(const playtest_summary& s, const chart_text& font, int width) {
    std::vector<key_entry> key;
    int x = margin_left, row = 0;
    for (const playtest_civ_summary& c : s.civs) {
        if (!c.ranked)
            continue;
        const int w = key_block_w + key_gap + font.width(c.name);
        if (x > margin_left && x + w > width - margin_right) {
            x = margin_left;
            ++row;
        }
        key.push_back(key_entry{&c, x, row});
        x += w + key_spacing;
    }
    return key;
}

} // namespace

rgb_picture draw_score_chart(const playtest_summary& s, const chart_text* font, int width,
                             int height) {
    rgb_picture p(width, height, background);
    const bool text = font && font->width && font->draw && font->line_height > 0;
    const int line = text ? font->line_height : 0;
    std::vector<key_entry> key;
    int key_rows = 0;
    if (text) {
        key = lay_out_key(s, *font, p.width);
        key_rows = key.empty() ? 0 : key.back().row + 1;
    }
    // With text: "score" above the scale, the round numbers and "rounds" below the plot,
    // then the key's rows.
    const int top = text ? margin_top + line : margin_top;
    const int bottom = text ? 4 + line + 4 + key_rows * (line + 2) + 4 : margin_bottom;
    const int left = margin_left;
    const int plot_w = std::max(p.width - margin_left - margin_right, 1);
    const int plot_h = std::max(p.height - top - bottom, 1);
    double best = 0;
    for (const playtest_civ_summary& c : s.civs)
        if (c.ranked)
            for (double v : c.score_per_round)
                best = std::max(best, v);
    const long long top_value = scale_top(std::max(best, 1.0));
    for (int i = 1; i < 5; ++i)
        fill_rect(p, left, top + plot_h * i / 5, plot_w, 1, grid_colour);
    const int rounds = std::max(s.rounds, 1);
    for (int r = 10; r < rounds; r += 10)
        fill_rect(p, left + int((long long)plot_w * r / rounds), top, 1, plot_h, grid_colour);
    auto x_of = [&](int round) { return left + int((long long)plot_w * round / rounds); };
    auto y_of = [&](double v) {
        return top + plot_h - int(std::lround(double(plot_h) * v / double(top_value)));
    };
    for (const playtest_civ_summary& c : s.civs) {
        if (!c.ranked)
            continue;
        int px = x_of(0), py = y_of(0);
        for (std::size_t r = 0; r < c.score_per_round.size(); ++r) {
            const int nx = x_of(int(r) + 1), ny = y_of(c.score_per_round[r]);
            draw_line(p, px, py, nx, ny, c.col);
            px = nx;
            py = ny;
        }
    }
    // The frame over the lines, the scale's top and the last round beside it.
    fill_rect(p, left, top, plot_w, 1, frame_colour);
    fill_rect(p, left, top + plot_h, plot_w + 1, 1, frame_colour);
    fill_rect(p, left, top, 1, plot_h, frame_colour);
    fill_rect(p, left + plot_w, top, 1, plot_h, frame_colour);
    if (!text) {
        draw_number(p, left - 6 - number_width(top_value), top, top_value);
        draw_number(p, left - 6 - number_width(0), top + plot_h - 10, 0);
        draw_number(p, left + plot_w - number_width(rounds), top + plot_h + 6, rounds);
        // The colour key: a block per ranked civilization, in civilization order.
        int key_x = left;
        for (const playtest_civ_summary& c : s.civs)
            if (c.ranked) {
                fill_rect(p, key_x, p.height - 14, key_block_w, key_block_h, c.col);
                key_x += 32;
            }
        return p;
    }
    const std::string top_text = std::to_string(top_value), rounds_text = std::to_string(rounds);
    font->draw(p, "score", 4, 2, text_colour);
    font->draw(p, top_text, left - 6 - font->width(top_text), top - line / 2, text_colour);
    font->draw(p, "0", left - 6 - font->width("0"), top + plot_h - line / 2, text_colour);
    const int below = top + plot_h + 4;
    font->draw(p, "0", left, below, text_colour);
    font->draw(p, rounds_text, left + plot_w - font->width(rounds_text), below, text_colour);
    font->draw(p, "rounds", left + (plot_w - font->width("rounds")) / 2, below, text_colour);
    const int key_top = below + line + 4;
    for (const key_entry& k : key) {
        const int y = key_top + k.row * (line + 2);
        fill_rect(p, k.x, y + (line - key_block_h) / 2, key_block_w, key_block_h, k.civ->col);
        font->draw(p, k.civ->name, k.x + key_block_w + key_gap, y, text_colour);
    }
    return p;
}

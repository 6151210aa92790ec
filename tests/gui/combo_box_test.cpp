// Combo boxes: opening positions, scrolling limits, choosing by row, closing,
// and the surfaces rendered for each state.
#include "gui_fixture.hpp"

#include "graphics/draw.hpp"
#include "gui/combo_box.hpp"
#include "test_support.hpp"

#include <string>
#include <vector>

using namespace gui_test;

namespace {

const color bg(80, 0, 0), fg(255, 255, 255);

std::vector<std::string> numbered(int n) {
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i)
        items.push_back("item " + std::to_string(i));
    return items;
}

// A 120-pixel wide box at (100, 100) with 16-pixel rows; its arrows lie in
// the column from x = 204 to 220.
struct combo : ::testing::Test {
    combo_box box{rect(100, 100, 120, 16), "c", numbered(10), font(), bg, fg, 5};
    void click(int x, int y) { EXPECT_EQ(0, box.handle_input(release(x, y))); }
    void click_down_arrow() { click(210, 100 + box.area.h - 8); }
    void click_up_arrow() { click(210, 124); }
};

} // namespace

TEST(combo_box, three_items_open_and_choose_the_third_row) {
    combo_box box(rect(100, 100, 120, 16), "c", {"a", "b", "c"}, font(), bg, fg, 5);
    EXPECT_EQ("a", box.get_value());
    EXPECT_EQ(0, box.handle_input(press(110, 108))); // presses do nothing
    EXPECT_FALSE(box.is_open());
    EXPECT_EQ(0, box.handle_input(release(110, 108)));
    EXPECT_EQ(0, box.first_shown);
    EXPECT_EQ(3u, box.rows_shown);
    EXPECT_EQ(64, box.area.h);
    EXPECT_EQ(0, box.handle_input(release(110, 155))); // 55 below the top: third row
    EXPECT_FALSE(box.is_open());
    EXPECT_EQ(-1, box.first_shown);
    EXPECT_EQ(16, box.area.h);
    EXPECT_EQ("c", box.get_value());
}

TEST(combo_box, opening_starts_at_the_selection_or_max_rows_before_it) {
    const struct {
        int count;
        unsigned max_rows, selected;
        int first_shown;
        unsigned rows_shown;
    } cases[] = {
        {10, 5, 8, 3, 5},                                     // fewer than 5 left: 8 - 5
        {10, 5, 9, 4, 5}, {10, 5, 6, 1, 5}, {10, 5, 5, 5, 5}, // exactly 5 left
        {10, 5, 0, 0, 5}, {7, 5, 5, 0, 5},                    // 5 does not exceed 5
        {3, 5, 2, 0, 3},  {1, 5, 0, 0, 1},
    };
    for (const auto& c : cases) {
        combo_box box(rect(0, 0, 100, 16), "c", numbered(c.count), font(), bg, fg, c.max_rows);
        box.selected_index = c.selected;
        box.render();
        EXPECT_EQ(0, box.handle_input(release(5, 5)));
        EXPECT_EQ(c.first_shown, box.first_shown) << c.count << " items, selected " << c.selected;
        EXPECT_EQ(c.rows_shown, box.rows_shown);
        EXPECT_EQ(int(c.rows_shown + 1) * 16, box.area.h);
        EXPECT_EQ("item " + std::to_string(c.selected), box.get_value());
    }
}

TEST_F(combo, arrows_scroll_between_zero_and_count_minus_rows) {
    click(110, 108);
    ASSERT_EQ(0, box.first_shown);
    click_up_arrow();
    EXPECT_EQ(0, box.first_shown);
    for (int i = 0; i < 8; ++i)
        click_down_arrow();
    EXPECT_EQ(5, box.first_shown);
    EXPECT_TRUE(box.is_open());
    click_up_arrow();
    click_up_arrow();
    EXPECT_EQ(3, box.first_shown);
    for (int i = 0; i < 5; ++i)
        click_up_arrow();
    EXPECT_EQ(0, box.first_shown);
    EXPECT_EQ("item 0", box.get_value());
}

TEST_F(combo, choosing_after_scrolling_takes_the_row_under_the_pointer) {
    click(110, 108);
    click_down_arrow();
    click_down_arrow();
    ASSERT_EQ(2, box.first_shown);
    click(110, 100 + 16 * 2 + 5); // second list row shows item 3
    EXPECT_FALSE(box.is_open());
    EXPECT_EQ("item 3", box.get_value());
}

TEST_F(combo, header_and_its_inclusive_bottom_edge_close_without_choosing) {
    const int closing_rows[] = {100, 108, 116}; // 116 is the first list row's top pixel
    for (int y : closing_rows) {
        click(110, 108);
        ASSERT_TRUE(box.is_open());
        click(150, y);
        EXPECT_FALSE(box.is_open()) << y;
        EXPECT_EQ("item 0", box.get_value()) << y;
    }
}

TEST_F(combo, the_bottom_edge_chooses_the_last_item_clamped) {
    box.items = {"a", "b", "c"};
    box.render();
    click(110, 108);
    ASSERT_EQ(64, box.area.h);
    click(110, 164); // (164 - 100) / 16 - 1 = 3, clamped to 2
    EXPECT_EQ("c", box.get_value());
}

TEST_F(combo, arrow_column_between_the_arrows_only_rerenders) {
    click(110, 108);
    click_down_arrow();
    click(210, 150);
    EXPECT_TRUE(box.is_open());
    EXPECT_EQ(1, box.first_shown);
    EXPECT_EQ(96, box.area.h);
    ASSERT_NE(nullptr, box.surface);
    EXPECT_EQ(96, box.surface->h);
}

TEST_F(combo, releases_outside_the_current_area_change_nothing) {
    click(110, 130); // below the closed box
    EXPECT_FALSE(box.is_open());
    click(110, 108);
    click(221, 108); // right of the open box
    click(110, 197); // below the open list
    EXPECT_TRUE(box.is_open());
    EXPECT_EQ(0, box.first_shown);
}

TEST(combo_box, rendered_surfaces_rows_and_arrows) {
    combo_box box(rect(100, 100, 120, 20), "c", numbered(10), font(), bg, fg, 3);
    ASSERT_NE(nullptr, box.surface);
    EXPECT_EQ(120, box.surface->w);
    EXPECT_EQ(20, box.surface->h);
    EXPECT_EQ(0xFF000000u, box.surface->format->Amask);
    EXPECT_EQ(0x000000FFu, box.surface->format->Rmask);
    EXPECT_EQ(bg, sdl_get_pixel(box.surface, 1, 1));
    // Down arrow in the square at x = 100: base on row 2, apex at (110, 18).
    EXPECT_EQ(fg, sdl_get_pixel(box.surface, 102, 2));
    EXPECT_EQ(fg, sdl_get_pixel(box.surface, 118, 2));
    EXPECT_EQ(fg, sdl_get_pixel(box.surface, 110, 18));
    EXPECT_EQ(bg, sdl_get_pixel(box.surface, 110, 10));

    EXPECT_EQ(0, box.handle_input(release(105, 105)));
    EXPECT_EQ(80, box.area.h); // (3 + 1) * 20
    EXPECT_EQ(80, box.surface->h);
    // Up arrow in the second square: base on row 20 + 18, apex at row 22.
    EXPECT_EQ(fg, sdl_get_pixel(box.surface, 102, 38));
    EXPECT_EQ(fg, sdl_get_pixel(box.surface, 110, 22));
    // Bottom down arrow: base on row 62.
    EXPECT_EQ(fg, sdl_get_pixel(box.surface, 102, 62));
    // List rows lie 16 pixels apart; the last one ends at 48 + 20 = 68.
    EXPECT_EQ(bg, sdl_get_pixel(box.surface, 1, 67));
    EXPECT_EQ(0, alpha_at(box.surface, 1, 70));

    clear_screen();
    EXPECT_EQ(0, box.draw(screen()));
    EXPECT_TRUE(blended_close(bg, sdl_get_pixel(screen(), 101, 101)));
    EXPECT_EQ(color(1, 2, 3), sdl_get_pixel(screen(), 101, 172)); // transparent tail
}

TEST(combo_box, without_items_has_no_surface_and_ignores_clicks) {
    combo_box box(rect(0, 0, 100, 16), "c", {}, font(), bg, fg, 5);
    EXPECT_EQ(nullptr, box.surface);
    EXPECT_EQ("", box.get_value());
    EXPECT_EQ(0, box.handle_input(release(5, 5)));
    EXPECT_FALSE(box.is_open());
    tess_test::captured_stream err;
    EXPECT_EQ(1, box.draw(screen()));
    EXPECT_EQ(0u, err.release().find("Unable to blit surface: "));
}

// The list model: keys and the wheel moving the selection and the top row of
// a list longer than its rows, of a short one and of an empty one.
#include "gui/list_model.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Turns of the wheel among the keys of a case.
const int wheel_down = -1, wheel_up = -2;

} // namespace

TEST(list_model, keys_and_the_wheel_keep_the_selection_in_range_and_in_view) {
    struct move {
        int key; // a key, or a turn of the wheel
        int selected, first;
    };
    struct case_ {
        const char* what;
        int count, rows, selected;
        std::vector<move> moves;
    } cases[] = {
        {"45 files, 20 rows, none selected",
         45,
         20,
         -1,
         {{wheel_down, -1, 3},
          {SDLK_DOWN, 3, 3},
          {SDLK_UP, 2, 2},
          {SDLK_PAGEDOWN, 22, 3},
          {SDLK_END, 44, 25},
          {wheel_down, 44, 25},
          {SDLK_PAGEUP, 24, 24},
          {SDLK_HOME, 0, 0},
          {SDLK_UP, 0, 0},
          {wheel_up, 0, 0},
          {SDLK_a, 0, 0}}},
        {"Page Down with none selected starts from the top row",
         45,
         20,
         -1,
         {{wheel_down, -1, 3}, {SDLK_PAGEDOWN, 23, 4}}},
        {"a short list does not scroll",
         3,
         20,
         0,
         {{wheel_down, 0, 0}, {SDLK_PAGEDOWN, 2, 0}, {SDLK_DOWN, 2, 0}, {SDLK_PAGEUP, 0, 0}}},
        {"an empty list selects nothing",
         0,
         20,
         0,
         {{SDLK_DOWN, -1, 0}, {SDLK_END, -1, 0}, {wheel_down, -1, 0}}},
    };
    for (const case_& c : cases) {
        list_model list(c.count, c.rows, c.selected);
        int step = 0;
        for (const move& m : c.moves) {
            if (m.key == wheel_down || m.key == wheel_up)
                EXPECT_TRUE(
                    list.turn_wheel(m.key == wheel_up ? SDL_BUTTON_WHEELUP : SDL_BUTTON_WHEELDOWN));
            else
                EXPECT_EQ(m.key != SDLK_a, list.move_by_key(SDLKey(m.key))) << c.what;
            EXPECT_EQ(m.selected, list.selected()) << c.what << ", move " << step;
            EXPECT_EQ(m.first, list.first()) << c.what << ", move " << step;
            ++step;
        }
    }
    list_model list(10, 4);
    EXPECT_FALSE(list.turn_wheel(SDL_BUTTON_LEFT));
    list.select(7);
    EXPECT_EQ(4, list.first()); // the last row shows it
    list.scroll_to(-3);
    EXPECT_EQ(0, list.first());
    EXPECT_EQ(7, list.selected()); // scrolling leaves the selection
    EXPECT_TRUE(list_model::is_choice_key(SDLK_KP_ENTER));
}

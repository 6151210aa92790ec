// One dialog at a time: the editor's opening keys do nothing while any dialog
// is up, and a closed dialog's area is drawn again at once, so that no closed
// question stays on screen behind the next dialog.
#include "editor/dialogs.hpp"
#include "editor_fixture.hpp"
#include "persist/map_files.hpp"
#include "test_support.hpp"

#include <functional>

using namespace editor_test;

namespace {

class stacking : public editor_fixture {
protected:
    tess_test::scratch_dir dir{true};

    stacking() {
        map other(40, 40, terrain_table(), resource_table());
        save_map("other", "test", other);
    }
    bool shows(const std::string& name) const {
        if (!dialog())
            return false;
        for (const std::string& n : widget_names())
            if (n == name)
                return true;
        return false;
    }
};

struct opener {
    const char* what;
    std::function<void()> open;
};

} // namespace

TEST_F(stacking, opening_keys_do_nothing_while_any_dialog_is_up) {
    const opener openers[] = {
        {"quit", [this] { key(SDLK_q); }},
        {"unsaved question",
         [this] {
             click_tile(5, 5);
             key(SDLK_q);
         }},
        {"load list", [this] { key(SDLK_l, KMOD_LCTRL); }},
        {"new map", [this] { key(SDLK_n, KMOD_LCTRL); }},
        {"save prompt", [this] { key(SDLK_s, KMOD_LCTRL); }},
        {"generate", [this] { key(SDLK_g, KMOD_LCTRL); }},
        {"check", [this] { key(SDLK_k, KMOD_LCTRL); }},
        {"start positions", [this] { ed->open_start_positions(); }},
    };
    // Each with the letter's own character, as SDL gives it under Ctrl.
    const std::pair<int, Uint16> opening_keys[] = {{SDLK_s, 19}, {SDLK_n, 14}, {SDLK_l, 12},
                                                   {SDLK_g, 7},  {SDLK_k, 11}, {SDLK_y, 25},
                                                   {SDLK_d, 4},  {SDLK_c, 3},  {SDLK_o, 15}};
    for (const opener& o : openers) {
        SCOPED_TRACE(o.what);
        o.open();
        window* const first = front_dialog();
        ASSERT_NE(nullptr, first);
        for (const auto& k : opening_keys) {
            key(k.first, KMOD_LCTRL, k.second);
            ASSERT_EQ(first, front_dialog()) << "Ctrl+" << char(k.first);
            EXPECT_EQ(1u, ed->subwindow_count());
        }
        EXPECT_FALSE(ed->quit_requested);
        // Escape closes every one of them (the save prompt as Cancel).
        key(SDLK_ESCAPE);
        EXPECT_EQ(nullptr, front_dialog());
        if (ed->document.modified()) {
            ASSERT_TRUE(ed->document.save("kept", "test"));
        }
    }
}

TEST_F(stacking, a_closed_dialog_is_drawn_over_at_once) {
    click_tile(5, 5); // unsaved changes: loading asks first
    key(SDLK_l, KMOD_LCTRL);
    const rect list = dialog()->area;
    ed->draw_stack();
    const int below_question_y = list.y + 200; // inside the list, below the question
    ASSERT_EQ(dialog_background, pixel(list.x + 4, below_question_y));
    click_widget("other");
    ASSERT_TRUE(shows("Save the unsaved changes?"));
    ed->draw_stack();
    EXPECT_NE(dialog_background, pixel(list.x + 4, below_question_y)) << "the list is gone";
    EXPECT_EQ(dialog_background, pixel(dialog()->area.x + 1, dialog()->area.y + 1));
    // Save opens the prompt in the middle of the screen: the question goes too.
    const rect question = dialog()->area;
    click_widget("Save");
    ASSERT_NE(nullptr, prompt());
    ed->draw_stack();
    EXPECT_NE(dialog_background, pixel(question.x + 1, question.y + 1));
    const rect typed = prompt()->area;
    key(SDLK_ESCAPE);
    ed->draw_stack();
    EXPECT_EQ(terrain_color(ocean), pixel(typed.x + typed.w / 2, typed.y + typed.h / 2));
}

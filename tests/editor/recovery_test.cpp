// The recovery copy: written after a minute of unsaved changes and at most
// once a minute, removed when the work is saved or dropped on purpose, a
// failed write reported once; at start-up a copy is offered, opened,
// discarded, or reported and kept when it cannot be read.
#include "editor_fixture.hpp"
#include "persist/map_files.hpp"
#include "persist/paths.hpp"
#include "persist/recovery_files.hpp"
#include "test_support.hpp"

#include <algorithm>
#include <utime.h>

using namespace editor_test;

namespace {

const Uint32 minute = 60000;

class recovery_test : public editor_fixture {
protected:
    tess_test::scratch_dir dir{true};

    // Passes of the main loop at these times, then waits for a write in flight.
    void ticks(std::initializer_list<Uint32> times) {
        for (Uint32 t : times)
            ed->tick(t);
        ed->document.wait_for_recovery_copy();
    }
    // The copy's content, or a failure when it does not load.
    ::testing::AssertionResult copy_holds_the_map(const std::string& path) {
        map copy;
        if (!load_map(path.c_str(), copy))
            return ::testing::AssertionFailure() << path << " does not load";
        return same_edited_layers(m(), copy);
    }
    void write_copy(const std::string& name, const map& content) {
        make_recovery_dir();
        std::string reason;
        ASSERT_TRUE(write_map_file(recovery_path(name), content, reason)) << reason;
    }
    // Whether the notice strip's dark backing shows in the map area's bottom-right corner.
    bool notice_drawn() {
        ed->draw_stack();
        return pixel(1023, 767) == color(24, 24, 24);
    }
};

} // namespace

TEST_F(recovery_test, a_copy_follows_a_minute_of_unsaved_changes_and_at_most_one_a_minute) {
    const std::string copy = "./saves/recovery/unnamed.map";
    ticks({0, 2 * minute});
    EXPECT_FALSE(tess_test::file_exists(copy)); // nothing unsaved
    click_tile(10, 10);
    ticks({2 * minute + 1000, 3 * minute + 999});
    EXPECT_FALSE(tess_test::file_exists(copy));
    ticks({3 * minute + 1000});
    EXPECT_TRUE(copy_holds_the_map(copy));

    click_tile(20, 5);
    ticks({3 * minute + 2000, 4 * minute + 1999});
    EXPECT_FALSE(copy_holds_the_map(copy));
    ticks({4 * minute + 2000});
    EXPECT_TRUE(copy_holds_the_map(copy));

    const std::string before = tess_test::read_file(copy);
    ed->tick(9 * minute); // no change since the last copy
    EXPECT_FALSE(ed->document.recovery().writing());
    key(SDLK_z, KMOD_LCTRL);
    key(SDLK_z, KMOD_LCTRL); // back to the map as it was: nothing unsaved
    ticks({10 * minute, 12 * minute});
    EXPECT_EQ(before, tess_test::read_file(copy));
}

TEST_F(recovery_test, the_next_timer_is_the_copy_falling_due_or_the_notice_starting_to_fade) {
    const Uint32 none = 0xffffffffu;
    ed->tick(1000);
    EXPECT_EQ(none, ed->next_timer_ms(1000)) << "nothing unsaved, no notice";
    click_tile(10, 10);
    ed->tick(2000);
    EXPECT_EQ(minute, ed->next_timer_ms(2000));
    EXPECT_EQ(minute - 500, ed->next_timer_ms(2500));
    EXPECT_EQ(0u, ed->next_timer_ms(2000 + minute + 5));
    ed->tick(2000 + minute);
    // The write in flight is looked after soon; once done, nothing is due.
    EXPECT_GE(1000u, ed->next_timer_ms(2000 + minute));
    ed->document.wait_for_recovery_copy();
    ed->tick(2000 + minute + 10);
    EXPECT_EQ(none, ed->next_timer_ms(2000 + minute + 10));

    // A notice: due when it starts to fade, at once while it fades.
    const Uint32 now = SDL_GetTicks();
    ed->notice.show("Nothing to paint here", now);
    EXPECT_EQ(notice_strip::shown_ms - 100, ed->next_timer_ms(now + 100));
    EXPECT_EQ(0u, ed->next_timer_ms(now + notice_strip::shown_ms + 10));
    EXPECT_EQ(none, ed->next_timer_ms(now + notice_strip::shown_ms + notice_strip::fade_ms));
}

TEST_F(recovery_test, saving_or_dropping_the_work_on_purpose_removes_the_copy) {
    ed->document.rename("island");
    click_tile(10, 10);
    ticks({0, minute});
    ASSERT_TRUE(tess_test::file_exists("./saves/recovery/island.map"));
    key(SDLK_s, KMOD_LCTRL);
    key(SDLK_RETURN, KMOD_NONE, 13);
    EXPECT_TRUE(tess_test::file_exists("./saves/island.map"));
    EXPECT_FALSE(tess_test::file_exists("./saves/recovery/island.map"));

    click_tile(11, 11);
    ticks({2 * minute, 3 * minute});
    ASSERT_TRUE(tess_test::file_exists("./saves/recovery/island.map"));
    key(SDLK_n, KMOD_LCTRL);
    click_widget("Discard");
    click_widget("OK");
    EXPECT_FALSE(tess_test::file_exists("./saves/recovery/island.map"));

    click_tile(12, 12);
    ticks({4 * minute, 5 * minute});
    ASSERT_TRUE(tess_test::file_exists("./saves/recovery/unnamed.map"));
    key(SDLK_q);
    click_widget("Discard");
    EXPECT_TRUE(ed->quit_requested);
    EXPECT_FALSE(tess_test::file_exists("./saves/recovery/unnamed.map"));

    // An end without quitting (a crash, a kill) leaves the copy.
    ed = std::make_unique<editor_window>(screen(), &w.data, &w.resources, "test");
    click_tile(13, 13);
    ticks({0, minute});
    ed.reset();
    EXPECT_TRUE(tess_test::file_exists("./saves/recovery/unnamed.map"));
}

TEST_F(recovery_test, a_failed_write_is_reported_once_and_editing_goes_on) {
    dir.write("saves/recovery", "a file where the folder should be");
    click_tile(10, 10);
    tess_test::captured_stream err;
    ticks({0, minute});
    ed->tick(minute + 20);
    EXPECT_EQ(0u, ed->notice.text().find(
                      "Could not write the recovery copy ./saves/recovery/unnamed.map: "))
        << ed->notice.text();
    EXPECT_TRUE(notice_drawn());
    EXPECT_FALSE(ed->notice.visible(SDL_GetTicks() + 10000)); // the notice goes after a while
    ed->notice.clear();

    click_tile(20, 10);
    ticks({minute + 20000, 2 * minute + 20000}); // tried again, failing again
    ed->tick(2 * minute + 20020);
    EXPECT_TRUE(ed->notice.text().empty());
    const std::string console = err.release();
    EXPECT_EQ(0u, console.find("Could not write the recovery copy ./saves/recovery/unnamed.map: "))
        << console;
    EXPECT_EQ(console.find('\n'), console.size() - 1) << console; // one line
    EXPECT_EQ(grass, m().get_terrain(20, 10));
    key(SDLK_z, KMOD_LCTRL);
    EXPECT_EQ(ocean, m().get_terrain(20, 10));
}

TEST_F(recovery_test, a_copy_is_offered_at_start_up_and_opens_as_unsaved_under_its_name) {
    ed->offer_recovery();
    EXPECT_EQ(nullptr, front_dialog()); // no copy, no question

    map island(50, 45, terrain_table(), resource_table());
    island.set_terrain(3, 4, hills);
    write_copy("island", island);
    ed->offer_recovery();
    ASSERT_NE(nullptr, dialog());
    EXPECT_EQ((std::vector<std::string>{"Recover unsaved changes?", "island", "Open", "Discard"}),
              widget_names());
    key(SDLK_ESCAPE); // an answer is needed
    ASSERT_NE(nullptr, dialog());
    click_widget("Open");
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_TRUE(same_edited_layers(island, m()));
    EXPECT_EQ("island", ed->map_name);
    EXPECT_TRUE(ed->history.modified());
    EXPECT_FALSE(ed->history.can_undo());
    EXPECT_EQ("Tessaria Map Editor - island *", ed->caption());
    EXPECT_TRUE(tess_test::file_exists("./saves/recovery/island.map"));
    key(SDLK_s, KMOD_LCTRL);
    key(SDLK_RETURN, KMOD_NONE, 13);
    EXPECT_TRUE(tess_test::file_exists("./saves/island.map"));
    EXPECT_FALSE(tess_test::file_exists("./saves/recovery/island.map"));
}

TEST_F(recovery_test, the_newest_copy_is_offered_and_discarding_deletes_it) {
    map older(40, 40, terrain_table(), resource_table());
    write_copy("older", older);
    write_copy("", m());
    utimbuf past{1000000000, 1000000000};
    ASSERT_EQ(0, utime("./saves/recovery/older.map", &past));
    ed->offer_recovery();
    EXPECT_EQ(
        (std::vector<std::string>{"Recover unsaved changes?", "(unnamed map)", "Open", "Discard"}),
        widget_names());
    key(SDLK_d);
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_FALSE(tess_test::file_exists("./saves/recovery/unnamed.map"));
    EXPECT_EQ(80, m().size_x());
    EXPECT_FALSE(ed->history.modified());

    ed->offer_recovery();
    const std::vector<std::string> names = widget_names();
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "older"));
    key(SDLK_o);
    EXPECT_EQ(40, m().size_x());
    EXPECT_EQ("older", ed->map_name);
}

TEST_F(recovery_test, an_unreadable_copy_is_reported_and_left_in_place) {
    dir.write("saves/recovery/broken.map", "not a map at all");
    m().set_terrain(1, 1, grass);
    tess_test::captured_stream err;
    ed->offer_recovery();
    const std::string console = err.release();
    EXPECT_NE(std::string::npos, console.find("Could not load map ./saves/recovery/broken.map"))
        << console;
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(0u, ed->notice.text().find(
                      "Could not read the recovery copy ./saves/recovery/broken.map: "))
        << ed->notice.text();
    EXPECT_NE(std::string::npos, ed->notice.text().find("It was left in place."))
        << ed->notice.text();
    EXPECT_TRUE(tess_test::file_exists("./saves/recovery/broken.map"));
    EXPECT_EQ(grass, m().get_terrain(1, 1));
    EXPECT_EQ("", ed->map_name);
    ed->tick(0);
    EXPECT_TRUE(notice_drawn());
}

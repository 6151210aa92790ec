// The recovery copy: written once edits pause for three seconds and at least
// once a minute while they go on, removed when the work is saved or dropped on purpose, a
// failed write reported once; at start-up a copy is offered, opened,
// discarded, or reported and kept when it cannot be read.
#include "edit/recovery_schedule.hpp"
#include "editor/copy_age.hpp"
#include "editor_fixture.hpp"
#include "persist/map_files.hpp"
#include "persist/paths.hpp"
#include "persist/recovery_files.hpp"
#include "test_support.hpp"

#include <algorithm>
#include <ctime>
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

TEST_F(recovery_test, a_copy_follows_a_pause_of_three_seconds_or_a_minute_of_editing) {
    const std::string copy = "./saves/recovery/unnamed.map";
    ticks({0, 2 * minute});
    EXPECT_FALSE(tess_test::file_exists(copy)); // nothing unsaved
    click_tile(10, 10);
    ticks({2 * minute + 1000, 2 * minute + 3999});
    EXPECT_FALSE(tess_test::file_exists(copy));
    ticks({2 * minute + 4000});
    EXPECT_TRUE(copy_holds_the_map(copy));

    // A stroke every two seconds: no pause, so the copy comes a minute in.
    const Uint32 t = 3 * minute;
    click_tile(20, 5);
    ticks({t});
    for (int k = 1; k < 30; ++k) {
        click_tile(20 + k % 10, 6 + k / 10);
        ticks({t + 2000 * Uint32(k)});
        ASSERT_FALSE(copy_holds_the_map(copy)) << k;
    }
    click_tile(30, 10);
    ticks({t + minute});
    EXPECT_TRUE(copy_holds_the_map(copy));

    const std::string before = tess_test::read_file(copy);
    ed->tick(9 * minute); // no change since the last copy
    EXPECT_FALSE(ed->document.recovery().writing());
    while (ed->history.can_undo())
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
    // Due once the edits have paused long enough.
    const Uint32 pause = recovery_schedule::pause_ms;
    EXPECT_EQ(pause, ed->next_timer_ms(2000));
    EXPECT_EQ(pause - 500, ed->next_timer_ms(2500));
    EXPECT_EQ(0u, ed->next_timer_ms(2000 + pause + 5));
    ed->tick(2000 + pause);
    // The write in flight is looked after soon; once done, nothing is due.
    EXPECT_GE(1000u, ed->next_timer_ms(2000 + pause));
    ed->document.wait_for_recovery_copy();
    ed->tick(2000 + pause + 10);
    EXPECT_EQ(none, ed->next_timer_ms(2000 + pause + 10));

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
    EXPECT_EQ((std::vector<std::string>{"Recover unsaved changes?", "island",
                                        describe_copy_time(std::time(nullptr), std::time(nullptr)),
                                        "Open", "Discard"}),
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

TEST_F(recovery_test, every_copy_is_offered_newest_first_over_the_map_unreadable_ones_skipped) {
    map older(40, 40, terrain_table(), resource_table());
    write_copy("older", older);
    dir.write("saves/recovery/broken.map", "not a map at all");
    write_copy("", m());
    const std::time_t now = std::time(nullptr);
    utimbuf day_ago{now - 86400 - 60, now - 86400 - 60};
    ASSERT_EQ(0, utime("./saves/recovery/older.map", &day_ago));
    utimbuf hour_ago{now - 3600, now - 3600};
    ASSERT_EQ(0, utime("./saves/recovery/broken.map", &hour_ago));
    tess_test::captured_stream err;
    ed->offer_recovery();
    EXPECT_EQ(
        (std::vector<std::string>{"Recover unsaved changes?", "(unnamed map)",
                                  describe_copy_time(now, std::time(nullptr)), "Open", "Discard"}),
        widget_names());
    ed->draw_stack();
    EXPECT_NE(pixel(900, 600), color(0, 0, 0)); // the map beneath, not an empty screen
    key(SDLK_d);
    EXPECT_FALSE(tess_test::file_exists("./saves/recovery/unnamed.map"));

    // The next readable one follows at once; the broken one is skipped and named.
    ASSERT_NE(nullptr, dialog());
    EXPECT_EQ((std::vector<std::string>{"Recover unsaved changes?", "older",
                                        describe_copy_time(now - 86400 - 60, std::time(nullptr)),
                                        "(an unreadable copy was skipped)", "Open", "Discard"}),
              widget_names());
    key(SDLK_o);
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(40, m().size_x());
    EXPECT_EQ("older", ed->map_name);
    EXPECT_EQ(0u, ed->notice.text().find(
                      "Could not read the recovery copy ./saves/recovery/broken.map: "))
        << ed->notice.text();
    EXPECT_TRUE(tess_test::file_exists("./saves/recovery/broken.map"));
    EXPECT_NE(std::string::npos, err.release().find("broken.map"));
}

TEST(copy_age, the_time_and_age_of_a_copy) {
    const std::time_t now = 1800000000;
    const struct {
        std::time_t age;
        const char* said;
    } cases[] = {{0, "just now"},      {59, "just now"},          {60, "1 min ago"},
                 {3599, "59 min ago"}, {3600, "1 h ago"},         {86399, "23 h ago"},
                 {86400, "1 day ago"}, {2 * 86400, "2 days ago"}, {-30, "just now"}};
    for (const auto& c : cases) {
        const std::string line = describe_copy_time(now - c.age, now);
        EXPECT_EQ(line.substr(line.find(", ") + 2), c.said) << c.age;
        EXPECT_EQ(line.size(), 18 + std::string(c.said).size()) << line; // "YYYY-MM-DD HH:MM, "
    }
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

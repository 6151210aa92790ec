// The recovery copy's schedule: due after a pause in the edits, at the latest a
// minute into a lag that editing keeps up, never while nothing lags.
#include "edit/recovery_schedule.hpp"

#include <gtest/gtest.h>

namespace {

struct pass {
    std::uint32_t at;
    bool lagging;
    std::uint64_t state;
    bool due;
};

// Each pass that is due starts a copy, as the recovery copy's owner does.
void run(const char* what, std::initializer_list<pass> passes) {
    recovery_schedule s;
    for (const pass& p : passes) {
        const bool due = s.due(p.lagging, p.state, p.at);
        EXPECT_EQ(due, p.due) << what << " at " << p.at;
        if (due)
            s.copy_started();
    }
}

} // namespace

TEST(recovery_schedule, a_pause_of_three_seconds_or_a_minute_of_editing) {
    run("nothing lags", {{0, false, 1, false}, {10000, false, 1, false}, {90000, false, 1, false}});
    run("one stroke, then a pause",
        {{1000, true, 2, false}, {3999, true, 2, false}, {4000, true, 2, true}});
    run("a stroke every second for a minute", {{0, true, 1, false},
                                               {1000, true, 2, false},
                                               {30000, true, 30, false},
                                               {59000, true, 59, false},
                                               {60000, true, 60, true}});
    run("strokes restart the pause", {{0, true, 1, false},
                                      {2900, true, 2, false},
                                      {5800, true, 3, false},
                                      {8800, true, 3, true}});
    run("a copy written, then new changes wait their own pause", {{0, true, 1, false},
                                                                  {3000, true, 1, true},
                                                                  {3020, false, 1, false},
                                                                  {50000, true, 2, false},
                                                                  {52999, true, 2, false},
                                                                  {53000, true, 2, true}});
    run("changes right after a copy wait a whole pause and minute of their own",
        {{0, true, 1, false},
         {3000, true, 1, true},
         {59000, true, 2, false},
         {61000, true, 3, false},
         {64000, true, 3, true}});
    run("a write that failed is tried again after the pause", {{0, true, 1, false},
                                                               {3000, true, 1, true},
                                                               {3020, false, 1, false},
                                                               {3040, true, 1, false},
                                                               {6040, true, 1, true}});
    run("the clock wraps", {{0xfffff000u, true, 1, false},
                            {0xfffffbb7u, true, 1, false},
                            {0x00000bb8u, true, 1, true}});
}

// What the event loop sleeps until: the end of the pause, or of the longest lag when
// editing goes on; nothing while nothing lags.
TEST(recovery_schedule, due_in_tells_the_time_left_to_the_next_copy) {
    recovery_schedule s;
    EXPECT_EQ(recovery_schedule::no_timer, s.due_in(0));
    s.due(true, 1, 1000);
    EXPECT_EQ(3000u, s.due_in(1000));
    EXPECT_EQ(1000u, s.due_in(3000));
    EXPECT_EQ(0u, s.due_in(5000));
    // A stroke every two seconds: the pause never ends, the lag's minute does.
    for (std::uint32_t t = 3000; t <= 59000; t += 2000)
        EXPECT_FALSE(s.due(true, t, t));
    EXPECT_EQ(2000u, s.due_in(59000)); // the minute, sooner than the pause
    s.copy_started();
    s.due(false, 0, 61000);
    EXPECT_EQ(recovery_schedule::no_timer, s.due_in(61000));
}

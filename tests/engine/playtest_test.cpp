// The play-test: seeded games by the fixed policy on small maps built here, the report's
// determinism (also played side by side), mirrored starts, and the reasons it gives for
// starts without room, on poor land or walled in, and for starts that cannot play.
#include "engine/playtest_game.hpp"
#include "engine/playtest_run.hpp"

#include "engine/civilization.hpp"
#include "engine_world.hpp"
#include "test_ruleset.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Paints small maps out of terrain rectangles, plays seeded games on them and checks the summary,
// the per-game results and the report text. A test combines a pt_map (terrain and starts) with a
// pt_rules (rule tables and civilizations), hands both to play, and reads one civilization's part
// of the result through civ_of. The starts that stand out share one parameterized test, which
// calls a map builder for each case. The enumerators are the row numbers of the terrain table
// below, so the two must keep the same order.
enum pt_terrain { ocean = 0, sea = 1, meadow = 2, desert = 3, mountains = 4, steppe = 5 };

resource_configuration pt_terrain_table() {
    test_ruleset::terrain_options rest;
    rest.unused_class = class_ocean;
    return test_ruleset::terrain_table({{"Ocean", 1, 0, 2, class_ocean, 0, 0, "0000"},
                                        {"Sea", 1, 0, 2, class_sea, 0, 0, "0000"},
                                        {"Meadow", 2, 1, 1, class_land, 0, 0, "1111"},
                                        {"Desert", 0, 1, 0, class_land, 0, 0, "1111"},
                                        {"Mountains", 0, 1, 0, class_mountains, 0, 0, "0011"},
                                        {"Steppe", 1, 1, 1, class_land, 0, 0, "1111"}},
                                       rest);
}

// The engine test world's rule tables and a few civilizations to lend their names.
struct pt_rules {
    // Each pt_rules holds its own tables, so a test can erase or alter a unit type before calling
    // play without touching other tests.
    unit_configuration_map units = engine_world::unit_types();
    advance_map advances = engine_world::advances();
    city_improvement_map improvements = engine_world::improvements();
    government_map governments = engine_world::governments();
    // Every civilization is constructed with an iterator range into this vector, so it is declared
    // before owned: it is ready first and destroyed last.
    std::vector<std::string> names{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    // Owns the civilizations; civs lists the same objects as plain pointers in the same order, so
    // position i is civilization i in both.
    std::vector<std::unique_ptr<civilization>> owned;
    std::vector<civilization*> civs;

    // The colour is derived from the index: civilization 3 gets (120, 80, 90). From index 6 on,
    // the second component would be negative (200 - 240 = -40).
    explicit pt_rules(int count) {
        for (int i = 0; i < count; ++i) {
            owned.push_back(std::make_unique<civilization>(
                "Civ" + std::to_string(i), unsigned(i), color(40 * i, 200 - 40 * i, 90), nullptr,
                names.cbegin(), names.cend(), nullptr, nullptr, false));
            civs.push_back(owned.back().get());
        }
    }
    // Hands out pointers to this object's members, so the pt_rules must outlive any use of the
    // returned ruleset.
    playtest_ruleset ruleset() const {
        return playtest_ruleset{&units, &advances, &improvements, &governments, &civs};
    }
};

struct pt_map {
    map m;
    pt_map(int w, int h) : m(w, h, pt_terrain_table(), engine_world::resources()) {
        // Without wrapping, the left and right edges are not neighbours, so land near opposite
        // edges is not joined around the back.
        m.set_x_wrap(false);
    }
    // Both corners are inclusive: land(8, 11, 8, 11) paints exactly one tile. A later call
    // overwrites an earlier one, so a patch inside a larger area must be painted second.
    void land(int x0, int y0, int x1, int y1, int t) {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                m.set_terrain(x, y, t);
    }
    void start(int civ, int x, int y) { m.set_civ_start_position(coord(x, y), civ); }
};

// The fixed default seed makes every test repeatable; only the determinism test passes another
// one. No progress object is given, so these runs are neither watched nor cancelled.
playtest_run_result play(const map& m, const pt_rules& rules, int games, int rounds,
                         int threads = 0, unsigned seed = 7) {
    playtest_options o;
    o.games = games;
    o.rounds = rounds;
    o.seed = seed;
    o.threads = threads;
    return run_playtest(m, rules.ruleset(), o, nullptr);
}

const playtest_civ_summary& civ_of(const playtest_run_result& r, int civ) {
    // A civilization missing from the summary makes at() throw, which fails the test instead of
    // reading past the end.
    return r.summary.civs.at(std::size_t(civ));
}

// Two equal islands of meadow, side by side: the second the mirror image of the first.
pt_map mirrored_islands() {
    // The mirror maps column x to 39 - x and keeps the row: the land 2..16 becomes 23..37, the
    // steppe 6..7 becomes 32..33 and the start 8 becomes 31. Anything added to one island needs
    // its counterpart, or the starts are no longer equal. Columns 17 to 22 stay unpainted and
    // separate the two.
    pt_map p(40, 16);
    p.land(2, 2, 16, 13, meadow);
    p.land(23, 2, 37, 13, meadow);
    p.land(6, 5, 7, 6, steppe);
    p.land(32, 5, 33, 6, steppe);
    p.start(0, 8, 8);
    p.start(1, 31, 8);
    return p;
}

} // namespace

TEST(playtest, same_seed_gives_the_same_report_one_after_another_and_side_by_side) {
    const pt_map p = mirrored_islands();
    const pt_rules rules(2);
    const playtest_run_result one = play(p.m, rules, 4, 30, 1);
    const playtest_run_result again = play(p.m, rules, 4, 30, 1);
    // Same seed as the two runs above but four threads, so the order in which games finish must
    // not show in the report.
    const playtest_run_result parallel = play(p.m, rules, 4, 30, 4);
    ASSERT_TRUE(one.error.empty()) << one.error;
    const std::string text = playtest_report_text(one.summary, one.games);
    EXPECT_EQ(text, playtest_report_text(again.summary, again.games));
    EXPECT_EQ(text, playtest_report_text(parallel.summary, parallel.games));
    // Seed 8 instead of 7 must change the text, which shows that the seed reaches the games. The
    // summary and the game list come from two separate runs, which agree because equal seeds give
    // equal results.
    EXPECT_NE(text, playtest_report_text(play(p.m, rules, 4, 30, 4, 8).summary,
                                         play(p.m, rules, 4, 30, 4, 8).games));
    // Every game its own seed, and the games really played.
    EXPECT_NE(one.games[0].seed, one.games[1].seed);
    // A mean above one means that settling went beyond a single city in at least one game.
    EXPECT_GT(civ_of(one, 0).cities.mean, 1.0);
    EXPECT_GT(civ_of(one, 0).score.mean, 0.0);
    EXPECT_EQ(one.territory.owners.size_x, 40);
    EXPECT_FALSE(one.territory.cities.empty());
}

TEST(playtest, mirrored_starts_fare_alike_within_the_spread) {
    const pt_map p = mirrored_islands();
    const pt_rules rules(2);
    const playtest_run_result r = play(p.m, rules, 6, 40);
    const playtest_civ_summary& a = civ_of(r, 0);
    const playtest_civ_summary& b = civ_of(r, 1);
    // Two means are alike when they differ by no more than the sum of their spreads: 10 and 12
    // with spreads 1.5 and 1 pass (2 <= 2.5), 10 and 13 do not. The tiny constant absorbs rounding
    // when the spreads are zero.
    auto alike = [](const playtest_measure& x, const playtest_measure& y) {
        return std::fabs(x.mean - y.mean) <= x.spread + y.spread + 1e-9;
    };
    EXPECT_TRUE(alike(a.score, b.score)) << a.score.mean << " " << b.score.mean;
    EXPECT_TRUE(alike(a.cities, b.cities)) << a.cities.mean << " " << b.cities.mean;
    EXPECT_TRUE(alike(a.food, b.food)) << a.food.mean << " " << b.food.mean;
    EXPECT_FALSE(r.summary.imbalanced) << r.summary.imbalance;
    // Reasons are bit masks, so the union is zero only when neither civilization has a reason.
    EXPECT_EQ(a.reasons | b.reasons, 0);
}

// The reasons the report gives when one start stands out: (map, expected reason bit).
struct standing_out_case {
    // Becomes part of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // A function rather than a finished map, so the map is built when the test runs and not while
    // the cases are registered.
    pt_map (*build)();
    // The one bit that must be set; the test masks with it, so further reasons for the odd start
    // are accepted.
    int reason;
};

// Three civilizations on a shared continent, on the right, as the measure; the odd start
// of civilization 0 on the left.
pt_map with_reference_starts() {
    pt_map p(66, 24);
    // The continent begins at column 24. The builders below paint no further right than column 19,
    // so water keeps the odd start apart from the reference starts.
    p.land(24, 2, 63, 21, meadow);
    p.start(1, 30, 6);
    p.start(2, 52, 6);
    p.start(3, 41, 17);
    return p;
}

pt_map one_tile_island() {
    pt_map p = with_reference_starts();
    // The start has a tile to stand on but no land next to it.
    p.land(8, 11, 8, 11, meadow);
    p.start(0, 8, 11);
    return p;
}

pt_map desert_start() {
    pt_map p = with_reference_starts();
    p.land(2, 2, 18, 21, desert);
    // Must follow the desert, which would otherwise cover this 3 by 3 patch around the start. The
    // area is roomy, 17 by 20 tiles, so what sets this start apart is the quality of its land.
    p.land(9, 10, 11, 12, steppe);
    p.start(0, 10, 11);
    return p;
}

pt_map mountain_walled_start() {
    pt_map p = with_reference_starts();
    // Painted before the pocket, which would otherwise vanish under the mountains.
    p.land(1, 2, 19, 20, mountains);
    p.land(9, 10, 11, 12, meadow); // a fertile pocket, eight tiles of mountains all round
    p.start(0, 10, 11);
    return p;
}

class playtest_standing_out : public testing::TestWithParam<standing_out_case> {};

TEST_P(playtest_standing_out, flags_the_map_with_the_reason_of_the_odd_start) {
    const pt_map p = GetParam().build();
    const pt_rules rules(4);
    const playtest_run_result r = play(p.m, rules, 2, 60);
    ASSERT_TRUE(r.error.empty()) << r.error;
    const std::string text = playtest_report_text(r.summary, r.games);
    EXPECT_TRUE(r.summary.imbalanced) << text;
    // Ranks count from 1, so 4 is last among the four civilizations.
    EXPECT_EQ(civ_of(r, 0).rank, 4) << text;
    EXPECT_NE(civ_of(r, 0).reasons & GetParam().reason, 0) << text;
    // The three reference starts must stay without reasons, so the imbalance is put down to the
    // odd start alone.
    for (int civ = 1; civ < 4; ++civ)
        EXPECT_EQ(civ_of(r, civ).reasons, 0) << text;
    // The expected text is made from the reasons actually found, so it still matches when more
    // than one bit is set.
    EXPECT_NE(text.find("Civ0: " + playtest_reason_text(civ_of(r, 0).reasons)), std::string::npos)
        << text;
}

INSTANTIATE_TEST_SUITE_P(
    reasons, playtest_standing_out,
    testing::Values(standing_out_case{"one_tile_island", one_tile_island, playtest_no_room},
                    standing_out_case{"desert", desert_start, playtest_poor_land},
                    standing_out_case{"mountain_wall", mountain_walled_start, playtest_blocked}),
    [](const testing::TestParamInfo<standing_out_case>& info) { return info.param.name; });

TEST(playtest, starts_that_cannot_play_get_their_reason_and_the_games_end) {
    pt_map p(30, 12);
    p.land(2, 2, 12, 9, meadow);
    p.start(0, 6, 6);  // plays
    p.start(1, 20, 6); // on the ocean
    p.land(6, 6, 6, 6, meadow);
    const pt_rules rules(3); // the third has no start
    const playtest_run_result r = play(p.m, rules, 2, 20);
    ASSERT_TRUE(r.error.empty());
    EXPECT_EQ(civ_of(r, 1).note, playtest_start_on_water);
    EXPECT_EQ(civ_of(r, 2).note, playtest_no_start);
    EXPECT_FALSE(civ_of(r, 2).ranked);
    // The only civilization with units wins by elimination in the first round.
    EXPECT_TRUE(r.games[0].ended_early);
    EXPECT_EQ(r.games[0].rounds_played, 1);
    // Type 2 is the elimination victory, which the report text below spells out.
    EXPECT_EQ(r.games[0].victory_type, 2);
    const std::string text = playtest_report_text(r.summary, r.games);
    EXPECT_NE(text.find("ended early in round 1, won by elimination by Civ0"), std::string::npos)
        << text;
    EXPECT_NE(text.find("start on water"), std::string::npos);
    EXPECT_NE(text.find("no start position"), std::string::npos);
}

TEST(playtest, a_ruleset_without_settlers_or_a_map_without_starts_plays_without_a_hang) {
    pt_rules no_settlers(2);
    // The type is erased before play takes pointers to the tables, so neither civilization can
    // have a settler.
    no_settlers.units.erase(engine_world::settlers);
    const pt_map p = mirrored_islands();
    const playtest_run_result r = play(p.m, no_settlers, 1, 10);
    ASSERT_TRUE(r.error.empty());
    EXPECT_EQ(civ_of(r, 0).note, playtest_no_settler_type);
    EXPECT_EQ(civ_of(r, 1).note, playtest_no_settler_type);

    pt_map empty(30, 12);
    empty.land(2, 2, 12, 9, meadow);
    const pt_rules rules(2);
    const playtest_run_result none = play(empty.m, rules, 2, 10);
    ASSERT_TRUE(none.error.empty());
    // Without starts nobody is ranked, so there is nothing to compare: no imbalance is claimed and
    // the report says so in words.
    EXPECT_EQ(none.summary.ranked(), 0);
    EXPECT_FALSE(none.summary.imbalanced);
    EXPECT_NE(playtest_report_text(none.summary, none.games).find("not measured"),
              std::string::npos);

    // Settlers that cannot move and a start where no city may stand: a bounded turn.
    pt_rules frozen(2);
    // Alters the existing entry in this object's own unit table.
    frozen.units[engine_world::settlers].max_moves = 0;
    pt_map walled = mirrored_islands();
    // Puts a mountain under the start of civilization 0 only. Its settlers can neither found a
    // city there nor walk away, while civilization 1 still founds on its own start at (31, 8).
    walled.land(8, 8, 8, 8, mountains);
    const playtest_run_result stuck = play(walled.m, frozen, 1, 10);
    EXPECT_EQ(civ_of(stuck, 0).note, playtest_cannot_move);
    // The other one holds all the owned land at once: a domination victory ends the game.
    EXPECT_TRUE(stuck.games[0].ended_early);
    // Type 3 is domination; the owner of all owned land is above the four-fifths share that
    // victory needs.
    EXPECT_EQ(stuck.games[0].victory_type, 3);
}

TEST(playtest, a_game_plays_on_the_maps_tiles_without_owners_and_with_every_layer_whole) {
    pt_map p = mirrored_islands();
    // This and the edits below must come before the game is constructed, since the checks compare
    // its world with the edited map.
    p.m.set_y_wrap(true);
    p.m.set_river(4, 4, true);
    p.m.improv_map.set(5, 4, improv_road);
    p.m.land_map.set(30, 3, 1); // owned land the game's civilizations do not own yet
    // The map is 40 by 16 but this layer is 3 by 2 and full of horses. The game's world must have
    // a full-size layer with no resource anywhere, so not even the cells that did exist are
    // carried over.
    p.m.res_map = buf2d<int>(3, 2, engine_world::horses); // a damaged, too small layer
    const pt_rules rules(2);
    const playtest_game game(p.m, rules.ruleset(), 1, 7);
    // Refers into the game, so it is valid only while game lives.
    const map& w = game.world();
    EXPECT_EQ(p.m.x_wrap, w.x_wrap);
    EXPECT_TRUE(w.y_wrap);
    EXPECT_EQ(p.m.start_positions, w.start_positions);
    EXPECT_TRUE(w.has_river(4, 4));
    // The layer is stored row by row: tile (5, 4) is at 5 + 4 * 40 = 165.
    EXPECT_EQ(improv_road, w.improv_map.data[5 + 4 * w.size_x()]);
    // Sizes are asserted before the loop, which reads the resource of every tile.
    ASSERT_EQ(p.m.size_x(), w.res_map.size_x);
    ASSERT_EQ(p.m.size_y(), w.res_map.size_y);
    for (int y = 0; y < w.size_y(); ++y)
        for (int x = 0; x < w.size_x(); ++x) {
            ASSERT_EQ(p.m.get_terrain(x, y), w.get_terrain(x, y)) << x << "," << y;
            ASSERT_EQ(0, w.get_resource(x, y)) << x << "," << y;
        }
    // The owner set by hand on the source map is dropped: -1 means that nobody owns the tile.
    EXPECT_EQ(-1, w.get_land_owner(30, 3));
}

TEST(playtest, limits_on_games_and_rounds) {
    const pt_map p = mirrored_islands();
    const pt_rules rules(2);
    // Each pair breaks one limit by a single step, below or above, and keeps the other value
    // valid, so each error has one cause.
    for (const auto& limits : {std::make_pair(0, 10), std::make_pair(playtest_max_games + 1, 10),
                               std::make_pair(1, 0), std::make_pair(1, playtest_max_rounds + 1)})
        EXPECT_FALSE(play(p.m, rules, limits.first, limits.second).error.empty())
            << limits.first << " " << limits.second;
    const playtest_run_result shortest = play(p.m, rules, 1, 1);
    ASSERT_TRUE(shortest.error.empty());
    ASSERT_EQ(shortest.games.size(), 1u);
    EXPECT_EQ(shortest.games[0].rounds_played, 1);
    // The history holds one score for each round played.
    EXPECT_EQ(civ_of(shortest, 0).score_per_round.size(), 1u);
}

TEST(playtest, progress_counts_every_round_and_cancel_stops_the_games) {
    const pt_map p = mirrored_islands();
    const pt_rules rules(2);
    playtest_options o;
    o.games = 3;
    o.rounds = 12;
    playtest_progress progress;
    int calls = 0;
    // A plain counter captured by reference, so it relies on the callback not running on two
    // threads at once.
    progress.on_round = [&calls](int, int) { ++calls; };
    run_playtest(p.m, rules.ruleset(), o, &progress);
    // Three games of twelve rounds make 36, counted over all games and not per game.
    EXPECT_EQ(progress.rounds_done, 36);
    EXPECT_EQ(progress.rounds_total, 36);
    EXPECT_EQ(calls, 36);

    playtest_progress stop;
    // Set before the run starts, so the outcome does not depend on timing.
    stop.cancel = true;
    const playtest_run_result r = run_playtest(p.m, rules.ruleset(), o, &stop);
    EXPECT_TRUE(r.cancelled);
    // A cancelled game still completes its first round, so the expected count is 1 and not 0.
    for (const playtest_game_result& g : r.games)
        EXPECT_EQ(g.rounds_played, 1);
}

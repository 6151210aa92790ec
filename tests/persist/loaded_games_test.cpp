// Loaded games the stored form allows, and loaded games the round can play: records
// outside the game's tables and messages of later kinds load and stay owned; totals at
// the int limits play on without overflowing; values that would hang or overflow a round
// are refused with a reason.
#include "persist/archive_bytes.hpp"
#include "sample_game.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using persist_test::owned_game;
using persist_test::raw_game_archive;
using persist_test::sample_game;

namespace {

// Every civilization ends its turn, for whole rounds; a loaded game without a current
// civilization starts with the first.
void play_rounds(game_container& g, int rounds) {
    if (g.current_civ >= g.civs.size())
        g.current_civ = 0;
    tess_test::captured_stream quiet(1);
    // One pass is one civilization's turn, so 3 rounds with three civilizations are 9 passes. The
    // id is asked for anew in each pass, because ending a turn moves the game on to the next
    // civilization.
    for (std::size_t turn = 0; turn < std::size_t(rounds) * g.civs.size(); ++turn)
        g.process_action(g.current_civ_id(), action(action_end_of_turn));
}

// Loads archive bytes into g: empty when loaded, else the reason of the refusal.
std::string load_into(game_container& g, const std::string& bytes) {
    // Needed by the call but not looked at; these tests are about the game and the reason.
    int value = 0;
    std::string reason;
    // An empty result has to mean that the game loaded, so a refusal that gives no reason is
    // turned into a text of its own.
    if (!load_game_bytes(bytes.data(), bytes.size(), false, g, value, &reason) && reason.empty())
        reason = "refused without a reason";
    return reason;
}

// A fresh scratch directory for each test, as in the other persistence tests.
class loaded_games : public ::testing::Test {
protected:
    tess_test::scratch_dir dir{true};
};

} // namespace

TEST_F(loaded_games, records_outside_the_tables_and_later_message_kinds_load_and_stay_owned) {
    // Declared first: the sample's units and civilizations point at them.
    unit_configuration scout;
    scout.unit_name = "Scout";
    scout.max_moves = 2;
    scout.max_strength = 2;
    government rebels(9, "Rebels");
    rebels.unit_upkeep = 2;
    city_improvement_map shrines;
    shrines[1] = city_improvement(1, "Shrine");
    shrines[1].culture = 3;

    sample_game sample;
    civilization& red = *sample.game.civs[0];
    civilization& blue = *sample.game.civs[1];
    unit* guard = blue.units.begin()->second;
    // Points at a record that is not in the game's unit_confs, unlike the refused case where a
    // unit points at the wrong entry of that table. The file has to carry this record along with
    // the unit.
    guard->uconf = &scout;
    blue.gov = &rebels;
    red.improvement_table = &shrines;
    red.anarchy_turns = 0;
    // Kind 7 stands for a message this program has no name for. It is followed by a known message,
    // because a reader that took the wrong number of bytes for the unknown one would spoil
    // whatever comes next.
    red.add_message(msg{static_cast<msg_kind>(7), 0, 0, 0});
    red.add_message(civ_discovery_msg(2)); // read on from where the later kind ended
    const std::string bytes = raw_game_archive(sample.game, 4);

    owned_game loaded;
    ASSERT_EQ(load_into(loaded.game, bytes), "");
    const game_container& g = loaded.game;
    const outside_rule_records& outside = g.outside_records;
    // One record of each sort was put outside the tables, so exactly one of each is expected; a
    // record of the game's own tables copied here by mistake would raise a count.
    ASSERT_EQ(outside.unit_types.size(), 1u);
    ASSERT_EQ(outside.governments.size(), 1u);
    ASSERT_EQ(outside.improvement_tables.size(), 1u);
    const unit* loaded_guard = g.civs[1]->units.at(unsigned(guard->unit_id));
    // The unit must point at the record the loaded game keeps in outside_records, not at scout,
    // which belongs to this test.
    EXPECT_EQ(loaded_guard->uconf, outside.unit_types[0].get());
    EXPECT_EQ(loaded_guard->uconf->unit_name, "Scout");
    EXPECT_EQ(loaded_guard->max_strength(), 2);
    EXPECT_EQ(g.civs[1]->gov, outside.governments[0].get());
    EXPECT_EQ(g.civs[1]->gov->gov_name, "Rebels");
    EXPECT_EQ(g.civs[0]->improvement_table, outside.improvement_tables[0].get());
    EXPECT_EQ(g.civs[0]->improvement_table->at(1).improv_name, "Shrine");
    // Blue still used the game's own table, so its pointer must lead there and not to a copy among
    // the outside records.
    EXPECT_EQ(g.civs[1]->improvement_table, &g.city_improvements);
    // Guards the step back by two from the end in the next statement.
    ASSERT_GE(g.civs[0]->messages.size(), 2u);
    const msg& later = *std::prev(g.civs[0]->messages.end(), 2);
    EXPECT_EQ(int(later.msg_type), 7);
    EXPECT_EQ(later.data1, 0);
    EXPECT_EQ(g.civs[0]->messages.back().msg_type, msg_civ_discovery);
    // The discovery's 2 arrives intact, which shows that reading stayed in step after the unknown
    // kind.
    EXPECT_EQ(g.civs[0]->messages.back().data1, 2);

    // Nothing was lost: the loaded game stores the very same bytes, and it plays.
    EXPECT_TRUE(raw_game_archive(g, 4) == bytes);
    play_rounds(loaded.game, 3);
    // The sample starts in round 12 with civilization 1 to move; nine turns pass the end of the
    // list three times, giving 15.
    EXPECT_EQ(g.round_number, 15);
    // The state after play must load as well, with its outside records still in use.
    owned_game reloaded;
    EXPECT_EQ(load_into(reloaded.game, raw_game_archive(g, 4)), "");
}

TEST_F(loaded_games, totals_at_the_int_limits_play_on_and_save_again) {
    sample_game sample;
    civilization& red = *sample.game.civs[0];
    civilization& blue = *sample.game.civs[1];
    red.anarchy_turns = 0;
    red.gold = INT_MAX;
    red.science = INT_MAX;
    red.points = INT_MAX;
    // The city below holds INT_MAX production and builds unit type 1, so a finished unit would
    // push both this count and next_unit_id past the largest int.
    red.built_units[1] = INT_MAX;
    red.next_unit_id = INT_MAX;
    blue.gold = INT_MIN;
    blue.science = INT_MIN;
    city* home = red.cities.begin()->second;
    home->stored_food = INT_MAX;
    home->stored_prod = INT_MAX;
    home->culture = INT_MAX;
    home->culture_level = max_culture_level;
    home->production.set_unit_production(1);
    city* port = blue.cities.begin()->second;
    // Blue takes the opposite end: its stores are at the most negative value, in a city already at
    // the largest size.
    port->stored_food = INT_MIN;
    port->stored_prod = INT_MIN;
    port->city_size = max_city_size;
    sample.game.round_limit = INT_MAX;
    // Two rounds reach INT_MAX and the third has nowhere to go, so the counter must stop there.
    // The round limit is raised to INT_MAX as well, so that it does not lie below the round.
    sample.game.round_number = INT_MAX - 2;
    const std::string bytes = raw_game_archive(sample.game, 0);

    owned_game loaded;
    ASSERT_EQ(load_into(loaded.game, bytes), "");
    game_container& g = loaded.game;
    // The results of these forecasts are not used; the calls are here to run their arithmetic on
    // the extreme stores.
    g.city_production_turns(*g.civs[0]->cities.begin()->second,
                            g.civs[0]->cities.begin()->second->production);
    g.city_growth_turns(*g.civs[1]->cities.begin()->second);
    play_rounds(g, 3); // the sanitizer fails any overflow
    EXPECT_EQ(g.round_number, INT_MAX);
    const civilization& r = *g.civs[0];
    EXPECT_EQ(r.points, INT_MAX);
    EXPECT_EQ(r.cities.begin()->second->culture, INT_MAX);
    EXPECT_EQ(r.cities.begin()->second->culture_level, max_culture_level);
    // Gold may move a little with income and expenses, so only a lower bound is checked. A total
    // that wrapped round would be negative and fail it.
    EXPECT_GT(r.gold, INT_MAX - 100);
    EXPECT_LE(g.civs[1]->cities.begin()->second->city_size, max_city_size);
    // An id counted on past INT_MAX would come out negative.
    for (const auto& entry : r.units)
        EXPECT_GT(entry.second->unit_id, 0);

    owned_game reloaded;
    EXPECT_EQ(load_into(reloaded.game, raw_game_archive(g, 0)), "");
}

TEST_F(loaded_games, values_that_would_hang_or_overflow_a_round_are_refused) {
    struct case_ {
        const char* name;
        std::function<void(sample_game&)> spoil;
        const char* reason;
    };
    // giant and dear are declared outside the loop because the samples point at them; they outlive
    // each sample made there.
    unit_configuration giant;
    // INT_MAX / 5 is 429496729. Ten times that, the factor named in the unit strength case below,
    // is 4294967290 and does not fit an int.
    giant.max_strength = INT_MAX / 5;
    city_improvement_map dear;
    dear[1] = city_improvement(1, "Dear");
    dear[1].cost = 99999999;
    // These take the sample as an argument because each case gets its own; the pointer is looked
    // up when the case runs, not when the table is built.
    auto first_city = [](sample_game& s) { return s.game.civs[0]->cities.begin()->second; };
    auto first_unit = [](sample_game& s) { return s.game.civs[1]->units.begin()->second; };
    const case_ cases[] = {
        {"culture level of 30000", [&](sample_game& s) { first_city(s)->culture_level = 30000; },
         "culture level"},
        {"negative culture level", [&](sample_game& s) { first_city(s)->culture_level = -1; },
         "culture level"},
        {"city beyond the largest size",
         [&](sample_game& s) { first_city(s)->city_size = max_city_size + 1; }, "size"},
        {"negative idle citizens", [&](sample_game& s) { first_city(s)->idle_citizens = -3; },
         "size"},
        {"worked tile at the most negative offset",
         [&](sample_game& s) { first_city(s)->worked_tiles.push_back(coord(INT_MIN, 0)); },
         "outside its area"},
        {"unit type stronger than any sum",
         [](sample_game& s) { s.game.unit_confs.at(1).max_strength = INT_MAX / 5; }, "strength"},
        {"unit type of its own stronger than any sum",
         [&](sample_game& s) { first_unit(s)->uconf = &giant; }, "strength"},
        {"unit type costing beyond the rule limit",
         [](sample_game& s) { s.game.unit_confs.at(0).production_cost = 99999999; }, "costs"},
        {"improvement table of its own costing beyond the rule limit",
         [&](sample_game& s) { s.game.civs[2]->improvement_table = &dear; }, "costs"},
        {"unit strength beyond ten times the largest type",
         [&](sample_game& s) { first_unit(s)->strength = INT_MIN; }, "strength or moves"},
        {"negative road steps left", [&](sample_game& s) { first_unit(s)->fract_moves = INT_MIN; },
         "strength or moves"},
    };
    for (const case_& c : cases) {
        sample_game sample;
        c.spoil(sample);
        owned_game target;
        const std::string reason = load_into(target.game, raw_game_archive(sample.game, 1));
        // This also catches a game that loaded: the reason is then empty, and the expected words
        // cannot be found in it.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
        EXPECT_TRUE(target.game.civs.empty()) << c.name;
    }
}

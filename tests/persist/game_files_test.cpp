// Saving and loading whole games: every civilization, unit, city, message and
// relationship comes back with its pointers intact; damaged or inconsistent files are
// refused and leave the caller's game alone.
#include "bzip2_bytes.hpp"
#include "engine/action_listener.hpp"
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "land_scan.hpp"
#include "persist/archive_bytes.hpp"
#include "persist/map_files.hpp"
#include "persist/paths.hpp"
#include "persist/serialize_engine.hpp"
#include "persist_test_world.hpp"
#include "sample_game.hpp"
#include "test_support.hpp"
#include "world/city.hpp"
#include "world/unit.hpp"

#include <boost/archive/binary_oarchive.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>

using persist_test::expect_same_grid;
using persist_test::owned_game;
using persist_test::raw_game_archive;
using persist_test::sample_game;
using persist_test::saved_game_path;

namespace {

// Compares the values of two units that live in different games, so no pointer is compared here.
// The carried units are compared by number, since the loaded ones are other objects; the links
// themselves (unit type, carrier and cargo) are checked in the round-trip test. EXPECT rather than
// ASSERT lets one run show each field that differs.
void expect_same_unit(const unit& a, const unit& b) {
    EXPECT_EQ(a.unit_id, b.unit_id);
    EXPECT_EQ(a.uconf_id, b.uconf_id);
    EXPECT_EQ(a.civ_id, b.civ_id);
    EXPECT_EQ(a.xpos, b.xpos);
    EXPECT_EQ(a.ypos, b.ypos);
    EXPECT_EQ(a.strength, b.strength);
    EXPECT_EQ(a.veteran, b.veteran);
    EXPECT_EQ(a.carried_units.size(), b.carried_units.size());
    EXPECT_EQ(a.fortifying, b.fortifying);
    EXPECT_EQ(a.fortified, b.fortified);
    EXPECT_EQ(a.skipped, b.skipped);
    EXPECT_EQ(a.sentried, b.sentried);
    EXPECT_EQ(a.turns_improving, b.turns_improving);
    EXPECT_EQ(a.improving, b.improving);
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_EQ(a.fract_moves, b.fract_moves);
    EXPECT_EQ(a.road_moves, b.road_moves);
}

// Like the unit comparison this covers values held by the city itself; whether the map has the
// city on its tile is for the calling test to check.
void expect_same_city(const city& a, const city& b) {
    EXPECT_EQ(a.cityname, b.cityname);
    EXPECT_EQ(a.xpos, b.xpos);
    EXPECT_EQ(a.ypos, b.ypos);
    EXPECT_EQ(a.civ_id, b.civ_id);
    EXPECT_EQ(a.city_id, b.city_id);
    EXPECT_EQ(a.stored_food, b.stored_food);
    EXPECT_EQ(a.stored_prod, b.stored_prod);
    EXPECT_EQ(a.production.current_production_unit, b.production.current_production_unit);
    EXPECT_EQ(a.production.current_production_id, b.production.current_production_id);
    EXPECT_EQ(a.built_improvements, b.built_improvements);
    EXPECT_EQ(a.culture, b.culture);
    EXPECT_EQ(a.culture_level, b.culture_level);
    EXPECT_EQ(a.city_size, b.city_size);
    EXPECT_EQ(a.idle_citizens, b.idle_citizens);
    EXPECT_EQ(a.worked_tiles, b.worked_tiles);
}

// The government, improvement table and map pointers are left out, because each game points into
// its own objects; the round-trip test checks them. A failed ASSERT on a size returns from this
// function only, so the caller still goes on to its next civilization.
void expect_same_civ(const civilization& a, const civilization& b) {
    EXPECT_EQ(a.civname, b.civname);
    EXPECT_EQ(a.civ_id, b.civ_id);
    EXPECT_EQ(a.col, b.col);
    EXPECT_EQ(a.gold, b.gold);
    EXPECT_EQ(a.science, b.science);
    // Equal lengths have to be established first: the loop tests only i against its end, and j
    // would run past a shorter list.
    ASSERT_EQ(a.messages.size(), b.messages.size());
    for (auto i = a.messages.begin(), j = b.messages.begin(); i != a.messages.end(); ++i, ++j) {
        EXPECT_EQ(i->msg_type, j->msg_type);
        EXPECT_EQ(i->data1, j->data1);
        EXPECT_EQ(i->data2, j->data2);
        EXPECT_EQ(i->data3, j->data3);
    }
    EXPECT_EQ(a.tax_rate, b.tax_rate);
    EXPECT_EQ(a.science_rate, b.science_rate);
    EXPECT_EQ(a.research_goal, b.research_goal);
    EXPECT_EQ(a.researched_advances, b.researched_advances);
    EXPECT_EQ(a.relationships, b.relationships);
    expect_same_grid(a.fog.cells, b.fog.cells, "fog");
    expect_same_grid(a.known_land_owners, b.known_land_owners, "known_land_owners");
    EXPECT_EQ(a.city_names, b.city_names);
    EXPECT_EQ(a.next_city_name, b.next_city_name);
    EXPECT_EQ(a.next_city_id, b.next_city_id);
    EXPECT_EQ(a.next_unit_id, b.next_unit_id);
    EXPECT_EQ(a.gold_income, b.gold_income);
    EXPECT_EQ(a.science_income, b.science_income);
    EXPECT_EQ(a.military_expenses, b.military_expenses);
    EXPECT_EQ(a.built_units, b.built_units);
    EXPECT_EQ(a.lost_units, b.lost_units);
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(a.sea_advance, b.sea_advance);
    EXPECT_EQ(a.tile_claims, b.tile_claims);
    EXPECT_EQ(a.anarchy_turns, b.anarchy_turns);
    EXPECT_EQ(a.barbarian, b.barbarian);
    // Equal sizes, together with at() finding each id of a in b, mean that both hold the same ids.
    // A missing id makes at() throw, which gtest reports as a failure.
    ASSERT_EQ(a.units.size(), b.units.size());
    for (const auto& entry : a.units)
        expect_same_unit(*entry.second, *b.units.at(entry.first));
    ASSERT_EQ(a.cities.size(), b.cities.size());
    for (const auto& entry : a.cities)
        expect_same_city(*entry.second, *b.cities.at(entry.first));
}

// Does nothing with the moves it is told of; the round-trip test just needs an object to register
// before a load.
struct quiet_listener : action_listener {
    void handle_action(const visible_move_action&) override {}
};

// gtest builds a new fixture for each test, so no test sees the saves of another. Paths such as
// ./saves/cut.game resolve inside this directory: one test writes through dir and loads by the
// relative path.
class game_files : public ::testing::Test {
protected:
    tess_test::scratch_dir dir{true};
};

} // namespace

TEST_F(game_files, a_saved_game_loads_back_with_its_pointers_intact) {
    sample_game sample;
    // The 77 is a number of the caller's that travels with the game; load_game hands it back
    // through its last argument.
    ASSERT_TRUE(save_game("x", "any", sample.game, 77));
    const std::string path = saved_game_path();
    // The file name ends in r and the round number, 12 in the sample, followed by the name given
    // to save_game.
    EXPECT_TRUE(
        std::regex_match(path, std::regex(R"(\./saves/\d\d-\d\d-\d\d_\d\d-\d\d-\d\d-r12-x\.game)")))
        << path;

    owned_game loaded;
    quiet_listener listener;
    // Registered before the load, because a load replaces the game's contents but must keep the
    // listeners the caller has attached. The size of 1 checked below shows that it was neither
    // dropped nor doubled.
    loaded.game.add_action_listener(&listener);
    int value = 0;
    ASSERT_TRUE(load_game(path.c_str(), loaded.game, value));
    const game_container& g = loaded.game;
    EXPECT_EQ(value, 77);
    EXPECT_EQ(g.action_listeners.size(), 1u);
    EXPECT_EQ(g.round_number, 12);
    EXPECT_EQ(g.road_moves, 3);
    EXPECT_EQ(g.food_per_citizen, 2);
    EXPECT_EQ(g.anarchy_period, 1);
    EXPECT_EQ(g.round_limit, 300);
    EXPECT_EQ(g.winning_civ, -1);
    // An index into civs, not a civilization id.
    EXPECT_EQ(g.current_civ, 1u);

    // Tables: the stored forms leave out a unit type's class and a government's cap.
    EXPECT_EQ(g.unit_confs.at(1).unit_name, "Warrior");
    EXPECT_EQ(g.unit_confs.at(1).unit_class, 0);
    // The class inside a bonus is stored, unlike the class of the unit type itself, so it comes
    // back as 2 while the type's own falls to 0.
    EXPECT_EQ(g.unit_confs.at(1).bonuses[0].unit_class, 2);
    EXPECT_EQ(g.unit_confs.at(1).bonuses[1].unit_class, 0);
    EXPECT_EQ(g.unit_confs.at(1).bonuses[1].bonus_amount, 25);
    EXPECT_EQ(g.unit_confs.at(1).needed_resources[1], 2);
    EXPECT_TRUE(g.unit_confs.at(2).sea_unit);
    EXPECT_EQ(g.advances.at(2).needed_advances[0], 1u);
    EXPECT_TRUE(g.city_improvements.at(2).barracks);
    EXPECT_EQ(g.governments.at(1).free_units, 3);
    EXPECT_EQ(g.governments.at(1).max_tile_yield, 0);

    // ASSERT, since the lines below dereference the map.
    ASSERT_NE(g.game_map, nullptr);
    persist_test::expect_same_map(sample.world, *g.game_map);
    // Land owned by civilization 0 makes the next check mean something: with no owned land, counts
    // left at zero would match as well.
    EXPECT_GT(g.game_map->owned_land(0), 0);
    EXPECT_TRUE(tess_test::land_counts_match(*g.game_map)); // the counts are not stored
    ASSERT_EQ(g.civs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const civilization& c = *g.civs[i];
        expect_same_civ(*sample.game.civs[i], c);
        // Each pointer must lead into the loaded game. Equal contents are not enough, because a
        // pointer to a separate copy of the map or of a table would miss later changes to the
        // game's own.
        EXPECT_EQ(c.game_map, g.game_map);
        EXPECT_EQ(c.fog.game_map, g.game_map);
        EXPECT_EQ(c.improvement_table, &g.city_improvements);
        // The third civilization of the sample has no government, so the null pointer has to
        // survive the round trip too; the other two share record 1.
        EXPECT_EQ(c.gov, i == 2 ? nullptr : &g.governments.at(1));
        for (const auto& entry : c.units) {
            const unit* u = entry.second;
            EXPECT_EQ(u->uconf, &g.unit_confs.at(u->uconf_id));
            // A carried unit is not in the list of its tile; it is reached through its carrier. A
            // unit that stands on its own must be listed exactly once, so a load that leaves it
            // out or places it twice fails here.
            if (!u->carrying_unit) {
                const auto& here = g.game_map->units_on_spot(u->xpos, u->ypos);
                EXPECT_EQ(std::count(here.begin(), here.end(), u), 1);
            }
        }
        for (const auto& entry : c.cities)
            EXPECT_EQ(g.game_map->city_on_spot(entry.second->xpos, entry.second->ypos),
                      entry.second);
    }
    const civilization& red = *g.civs[0];
    // The sample's pointers serve only to look up the ids; the units examined are the loaded ones.
    const unit* carrier = red.units.at(unsigned(sample.carrier->unit_id));
    const unit* passenger = red.units.at(unsigned(sample.passenger->unit_id));
    // The link is held at both ends, as a list in the carrier and a back pointer in the passenger,
    // and both must name the loaded objects.
    ASSERT_EQ(carrier->carried_units.size(), 1u);
    EXPECT_EQ(carrier->carried_units.front(), passenger);
    EXPECT_EQ(passenger->carrying_unit, carrier);
    // Both units are at (10, 10), yet the tile lists the carrier alone. The const_cast is needed
    // to build a list of the tile's element type, which is a pointer to a non-const unit.
    EXPECT_EQ(g.game_map->units_on_spot(10, 10), std::list<unit*>{const_cast<unit*>(carrier)});
    EXPECT_EQ(red.relationships[1], relationship_war);
}

TEST_F(game_files, no_current_civilization_is_stored_as_minus_one) {
    sample_game sample;
    // One past the last index means that no civilization is current. With three civilizations that
    // is 3 in memory, -1 in the file, and 3 again after the load.
    sample.game.current_civ = sample.game.civs.size();
    const std::string bytes = raw_game_archive(sample.game, 5);
    int stored = 0;
    // The current civilization is read from the last four bytes of the archive, so this check
    // depends on its being the last value written. A field stored after it would have to move this
    // offset.
    std::memcpy(&stored, bytes.data() + bytes.size() - 4, 4);
    EXPECT_EQ(stored, -1);
    owned_game loaded;
    int value = 0;
    // The false says that the bytes are a bare archive and not a bzip2 stream.
    ASSERT_TRUE(load_game_bytes(bytes.data(), bytes.size(), false, loaded.game, value));
    EXPECT_EQ(loaded.game.current_civ, loaded.game.civs.size());
    EXPECT_EQ(value, 5);
}

TEST_F(game_files, inconsistent_games_are_refused) {
    // Each case spoils one thing in a fresh sample and names a part of the refusal it expects.
    // Saving does not object to the spoiled game; the refusal has to come from the load.
    struct case_ {
        const char* name;
        std::function<void(sample_game&)> spoil;
        const char* reason;
    };
    const case_ cases[] = {
        {"unit type of another entry of the table",
         [](sample_game& s) {
             // Only the pointer moves. The unit's uconf_id stays as it was, so the id and the type
             // it points at no longer agree.
             s.game.civs[1]->units.begin()->second->uconf = &s.game.unit_confs.at(0);
         },
         "not its entry"},
        {"unit missing from its tile", [](sample_game& s) { s.world.remove_unit(s.carrier); },
         "missing from the list"},
        {"carrier that does not list its cargo",
         [](sample_game& s) { s.carrier->carried_units.clear(); }, "do not agree"},
        {"unit of another owner", [](sample_game& s) { s.carrier->civ_id = 1; }, "owner"},
        {"city off its tile", [](sample_game& s) { s.world.city_map.set(6, 7, nullptr); },
         "not on its tile"},
        {"civilization out of place",
         [](sample_game& s) { std::swap(s.game.civs[0], s.game.civs[1]); }, "place in the list"},
        {"winner out of range", [](sample_game& s) { s.game.winning_civ = 3; }, "winner"},
    };
    for (const case_& c : cases) {
        sample_game sample;
        c.spoil(sample);
        const std::string bytes = raw_game_archive(sample.game, 1);
        // The archive is already taken, so undoing the swap does not weaken the case; it puts the
        // sample back in order before it is destroyed.
        if (std::string(c.name) == "civilization out of place")
            std::swap(sample.game.civs[0], sample.game.civs[1]);
        // The spoiled carrier has forgotten its passenger, while the passenger still names the
        // carrier. Clearing the back pointer makes the two ends agree again.
        if (std::string(c.name) == "carrier that does not list its cargo")
            sample.passenger->carrying_unit = nullptr; // lets the sample delete its units
        game_container target;
        // A value the file does not hold (it stores 1), so a refused load that wrote to the
        // caller's variable would be seen.
        int value = 9;
        std::string reason;
        EXPECT_FALSE(load_game_bytes(bytes.data(), bytes.size(), false, target, value, &reason))
            << c.name;
        // Matching the reason shows that the load stopped at the spoiled item and not at some
        // other fault.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
        EXPECT_TRUE(target.civs.empty());
        EXPECT_EQ(target.game_map, nullptr);
        EXPECT_EQ(value, 9);
    }
}

TEST_F(game_files, damaged_game_files_are_reported_and_leave_the_game_unchanged) {
    sample_game sample;
    const std::string good = raw_game_archive(sample.game, 3);
    // The step keeps this to at most 150 cuts, and the + 1 keeps it above zero for a short
    // archive. For 15000 bytes the step is 101 and n runs 0, 101, 202 up to 14948; n = 0 tries
    // empty input, and the whole archive is never tried.
    for (std::size_t n = 0; n < good.size(); n += good.size() / 150 + 1) {
        game_container target;
        int value = 0;
        ASSERT_FALSE(load_game_bytes(good.data(), n, false, target, value)) << n;
        ASSERT_TRUE(target.civs.empty());
    }
    std::string flipped = good;
    // The first 40 bytes stay as they are, so the library's signature at the front still matches
    // and the damage is met further in. An XOR with a nonzero value changes each byte it touches.
    for (std::size_t k = 40; k < flipped.size(); k += 13)
        flipped[k] = char(flipped[k] ^ 0x21);
    game_container target;
    int value = 0;
    EXPECT_FALSE(load_game_bytes(flipped.data(), flipped.size(), false, target, value));

    ASSERT_TRUE(save_game("y", "any", sample.game, 1));
    const std::string whole = tess_test::read_file(saved_game_path());
    // A stream whose checksum, wrong, comes after the game and more bytes: it is checked
    // only after the whole game has been read.
    std::string bad_sum = persist_test::bzip2_of(good + std::string(200000, 'x'));
    // A bzip2 stream ends with a 32-bit checksum and at most seven bits of padding, so the third
    // byte from the end lies wholly inside the checksum.
    bad_sum[bad_sum.size() - 3] = char(bad_sum[bad_sum.size() - 3] ^ 0x10);
    for (const std::string& file : {whole.substr(0, whole.size() / 2), bad_sum}) {
        dir.write("saves/cut.game", file);
        tess_test::captured_stream err(2);
        // Loads over the live sample instead of an empty game, so that a partial replacement would
        // show in the map pointer, the civilizations or the round checked below.
        EXPECT_FALSE(load_game("./saves/cut.game", sample.game, value));
        // rfind with position 0 can match only at the start, so a result of 0 means that the
        // message begins with this text.
        EXPECT_EQ(err.release().rfind("Could not load game ./saves/cut.game: ", 0), 0u);
        EXPECT_EQ(sample.game.game_map, &sample.world);
        EXPECT_EQ(sample.game.civs.size(), 3u);
        EXPECT_EQ(sample.game.round_number, 12);
    }
}

TEST_F(game_files, a_saved_game_given_as_a_map_is_named_for_what_it_is) {
    sample_game sample;
    ASSERT_TRUE(save_game("z", "any", sample.game, 1));
    map m = persist_test::painted_map();
    // A copy taken before the load, to compare with m after the refusal.
    const map before = m;
    tess_test::captured_stream err(2);
    map_load_report report;
    EXPECT_FALSE(load_map(saved_game_path().c_str(), m, &report));
    // The report carries the bare reason; the line on stderr wraps the same words in the path and
    // a final full stop.
    EXPECT_EQ(report.error, "not a map file (it is a saved game)");
    EXPECT_EQ(err.release(), "Could not load map " + saved_game_path() +
                                 ": not a map file (it is a saved game).\n");
    persist_test::expect_same_map(before, m);
}

// Tests of the map checker: each rule on a small hand-made map that breaks it, a clean map,
// maps without land or civilizations, and the balance of a start computed by hand.
#include "engine/civilization.hpp"
#include "engine/map_check.hpp"
#include "rules/government.hpp"
#include "rules/rule_readers.hpp"
#include "world/city.hpp"
#include "world/map.hpp"

#include "../world/small_rules.hpp"
#include "default_tables.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace small_rules;

// Three civilizations on one long plains continent of 34 by 10 tiles (x 1..34, y 1..10)
// in a 36 by 12 ocean that does not wrap, each start 12 tiles from the next. A citizen
// eats one food, so the ten food of a plains city at size 8 feed it.
class checked_world {
public:
    // The civilizations get the addresses of the map and the government, so both are declared
    // before them and outlive them.
    map m;
    government despotism;
    std::vector<std::unique_ptr<civilization>> owned;
    // Plain pointers into the owned list, in order of id, in the form that the checker takes.
    std::vector<civilization*> civs;

    // The fill leaves a rim of ocean one tile wide on all four sides, which the cases use for
    // rules about water.
    checked_world() : m(36, 12, terrain(), resources()) {
        m.set_x_wrap(false);
        fill(1, 1, 34, 10, plains);
        const char* names[] = {"Red", "Green", "Blue"};
        const std::vector<std::string> no_cities;
        for (int id = 0; id < 3; ++id) {
            owned.push_back(std::make_unique<civilization>(names[id], id, color(id, 0, 0), &m,
                                                           no_cities.begin(), no_cities.end(),
                                                           nullptr, &despotism, false));
            civs.push_back(owned.back().get());
        }
        m.set_civ_start_position(red, 0);
        m.set_civ_start_position(green, 1);
        m.set_civ_start_position(blue, 2);
    }
    // Both corners are included. The fill also covers a start that lies inside, so a case that
    // needs the start on other terrain has to set it again afterwards.
    void fill(int x0, int y0, int x1, int y1, int t) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                m.set_terrain(x, y, t);
    }
    // Reads the food per citizen at the time of the call, so a case can change it first.
    map_check_report check() const { return check_map(m, civs, food_per_citizen); }
    int food_per_citizen = 1;

    const coord red{5, 5}, green{17, 5}, blue{29, 5};
};

// Has no constructor, so the cases below can list the expected problems as plain braces.
struct expected_problem {
    problem_severity severity;
    coord tile;
    std::string sentence;
};

// One line for each problem, shown when the number of problems is not the expected one, since the
// count alone would not tell which rule spoke.
std::string describe(const std::vector<map_problem>& problems) {
    std::string text;
    for (const map_problem& p : problems)
        text += std::to_string(p.tile.x) + "," + std::to_string(p.tile.y) + ": " +
                severity_name(p.severity) + ": " + p.sentence + "\n";
    return text;
}

// Compares position by position, so the order of the report is checked too. The assertion on the
// size returns before the loop could index past the shorter list, but it leaves only this helper,
// and the calling test runs on.
void expect_problems(const map_check_report& report, const std::vector<expected_problem>& want) {
    ASSERT_EQ(report.problems.size(), want.size()) << describe(report.problems);
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(report.problems[i].severity, want[i].severity) << i;
        EXPECT_EQ(report.problems[i].tile, want[i].tile) << i;
        EXPECT_EQ(report.problems[i].sentence, want[i].sentence) << i;
    }
}

TEST(map_check, finds_nothing_on_a_clean_map_and_measures_every_start) {
    const checked_world w;
    const map_check_report report = w.check();
    expect_problems(report, {});
    EXPECT_EQ(report.summary(), "no problems");
    ASSERT_EQ(report.balance.size(), 3u);
    for (int id = 0; id < 3; ++id) {
        const start_balance& b = report.balance[std::size_t(id)];
        EXPECT_EQ(b.civ, id);
        // Plains 1/1/0; the city tile adds the city bonus 1/1/0 and its road's commerce.
        EXPECT_EQ(b.founding.food, 3);
        // 2 from the city tile and 1 from the plains tile of the one citizen.
        EXPECT_EQ(b.founding.prod, 3);
        EXPECT_EQ(b.founding.comm, 1);
        // Size 8: the city tile and eight plains.
        EXPECT_EQ(b.grown.food, 10);
        EXPECT_EQ(b.grown.prod, 10);
        EXPECT_EQ(b.grown.comm, 1);
        // The square of 7 by 7 tiles around the start, all of it on the continent.
        EXPECT_EQ(b.land_nearby, 49);
    }
    EXPECT_EQ(report.balance[2].tile, w.blue);
}

// A change to a clean world and the exact list of problems that it must lead to; a problem too
// many fails the case as much as a missing one.
struct rule_case {
    const char* rule;
    std::function<void(checked_world&)> break_it;
    std::vector<expected_problem> expected;
};

TEST(map_check, reports_each_rule_on_a_map_that_breaks_it) {
    const rule_case cases[] = {
        {"civilization without a start",
         [](checked_world& w) { w.m.remove_civ_start_position(2); },
         {{severity_error, coord(-1, -1), "Blue has no start position"}}},
        {"start where no city can be founded",
         [](checked_world& w) { w.m.set_terrain(w.blue.x, w.blue.y, mountains); },
         {{severity_error, coord(29, 5),
           "Cities cannot be founded on Mountains (the start of Blue)"}}},
        {"start of a civilization the ruleset lacks",
         [](checked_world& w) { w.m.set_civ_start_position(coord(11, 5), 5); },
         {{severity_error, coord(11, 5),
           "a start position for civilization 5, which the ruleset does not have"}}},
        {"resource on a terrain that does not allow it",
         [](checked_world& w) { w.m.set_resource(11, 8, gold); },
         {{severity_error, coord(11, 8), "Gold cannot grow on Plains"}}},
        {"resource the table lacks",
         [](checked_world& w) { w.m.set_resource(23, 2, 9); },
         {{severity_error, coord(23, 2), "resource 9 is not in the ruleset"}}},
        {"river on water",
         [](checked_world& w) { w.m.set_river(0, 0, true); },
         {{severity_error, coord(0, 0), "Rivers cannot run on Ocean"}}},
        {"terrain the table lacks",
         [](checked_world& w) { w.m.set_terrain(35, 11, 9); },
         {{severity_error, coord(35, 11), "terrain 9 is not in the ruleset"}}},
        {"starts too close",
         [](checked_world& w) { w.m.set_civ_start_position(coord(23, 5), 2); },
         {{severity_warning, coord(23, 5),
           "the starts of Green and Blue are 6 tiles apart, closer than 10"}}},
        {"start on a small island that no other start reaches",
         [](checked_world& w) {
             // Cuts the continent after column 22, so Red and Green stay joined and are reported
             // as one group at Red's tile.
             w.fill(23, 1, 34, 10, ocean);
             // 15 of the 16 tiles lie in the work area, the city tile among them, so eight
             // citizens still find plains to work and no warning about food is expected.
             w.fill(28, 3, 31, 6, plains); // 16 tiles around Blue's start
         },
         {{severity_warning, coord(29, 5),
           "the start of Blue is on a land mass of 16 tiles, smaller than a city's 21"},
          {severity_warning, coord(5, 5),
           "the starts of Red and Green cannot reach the other starts by land"},
          {severity_warning, coord(29, 5),
           "the start of Blue cannot reach any other start by land"}}},
        {"poor start",
         [](checked_world& w) {
             // The city tile gives 2/2/1 and eight mountains 0/8/0: 2 food and 13 in all. The
             // other starts yield 10 + 10 + 1 = 21 each, and three quarters of that is 15.75.
             w.fill(27, 3, 31, 7, mountains); // 0/1/0 around Blue's plains tile
             // The fill covered the start as well, and on mountains no city could be founded,
             // which would be another problem.
             w.m.set_terrain(w.blue.x, w.blue.y, plains);
         },
         {{severity_warning, coord(29, 5),
           "the start of Blue yields at most 2 food at size 8, less than the 8 its citizens eat"},
          {severity_warning, coord(29, 5),
           "the start of Blue yields 13 at size 8, below three quarters of the median 21"}}},
        {"two starts on one tile",
         [](checked_world& w) { w.m.start_positions[2] = w.green; },
         {{severity_error, coord(17, 5),
           "the starts of Green and Blue are on one tile, so the second city cannot be "
           "founded"}}},
        {"starts next to each other, diagonally across the seam of a wrapping map",
         [](checked_world& w) {
             // With wrapping on, columns 35 and 0 are neighbours, so tiles (35, 4) and (0, 5)
             // touch at a corner.
             w.m.set_x_wrap(true);
             // Turns the ocean columns at both edges into land; otherwise the two new starts would
             // stand on water.
             w.fill(0, 1, 35, 10, plains);
             w.m.set_civ_start_position(coord(35, 4), 2);
             w.m.set_civ_start_position(coord(0, 5), 0);
         },
         {{severity_error, coord(35, 4),
           "the starts of Red and Blue are next to each other, so the second city cannot be "
           "founded"}}},
        {"starts two tiles apart",
         [](checked_world& w) { w.m.set_civ_start_position(coord(19, 5), 2); },
         {{severity_warning, coord(19, 5),
           "the starts of Green and Blue are 2 tiles apart, closer than 10"}}},
        {"a start on a land mass of one tile",
         [](checked_world& w) {
             // The continent keeps columns 1 to 22, and the next line puts back a single plains
             // tile for Blue. Its citizens then have only ocean to work, yet no warning about
             // yields is expected.
             w.fill(23, 1, 34, 10, ocean);
             w.m.set_terrain(29, 5, plains);
         },
         {{severity_warning, coord(29, 5),
           "the start of Blue is on a land mass of 1 tile, smaller than a city's 21"},
          {severity_warning, coord(5, 5),
           "the starts of Red and Green cannot reach the other starts by land"},
          {severity_warning, coord(29, 5),
           "the start of Blue cannot reach any other start by land"}}},
        {"a start that starves: two food per citizen",
         [](checked_world& w) {
             // Eight citizens now eat 16, more than the 10 food of a plains start. Green on grass
             // makes 19 food, 1 production and 1 commerce, the same total of 21 as the others, so
             // the median rule stays silent.
             w.food_per_citizen = 2;
             w.fill(15, 3, 19, 7, grass); // Green: 3 + 8 * 2 = 19 food, 16 eaten
         },
         {{severity_warning, coord(5, 5),
           "the start of Red yields at most 10 food at size 8, less than the 16 its citizens eat"},
          {severity_warning, coord(29, 5),
           "the start of Blue yields at most 10 food at size 8, less than the 16 its citizens "
           "eat"}}},
        {"improvements the terrain does not allow, together or unknown",
         [](checked_world& w) {
             // Column 20 is just outside Green's work area, which ends at column 19, so the
             // mountain does not change Green's yields.
             w.fill(20, 3, 20, 3, mountains);
             // The bits are written straight into the grid, which allows combinations on terrain
             // that does not permit them.
             w.m.improv_map.set(0, 0, improv_road);                     // ocean
             // One tile breaks two rules, and both are reported for it.
             w.m.improv_map.set(1, 1, improv_irrigation | improv_mine); // plains: no mine
             // The road is allowed on plains, so only the unknown bit is named.
             w.m.improv_map.set(2, 1, improv_road | 8);
             w.m.improv_map.set(20, 3, improv_irrigation);              // mountains
             w.m.improv_map.set(3, 1, improv_road | improv_irrigation); // allowed
         },
         {{severity_warning, coord(0, 0), "Roads cannot be built on Ocean"},
          {severity_warning, coord(1, 1), "Mines cannot be dug on Plains"},
          {severity_warning, coord(1, 1), "Irrigation and a mine cannot lie on one tile"},
          {severity_warning, coord(2, 1), "improvement bits 8 are not in the game"},
          {severity_warning, coord(20, 3), "Irrigation cannot be laid on Mountains"}}},
        {"a start on water is left out of the median",
         [](checked_world& w) {
             // Without Blue the median of 21 and 13 is 17, and three quarters of it is 12.75, just
             // under Green's 13. With a second 21 the limit would be 15.75 and Green would get
             // another warning.
             w.m.set_terrain(w.blue.x, w.blue.y, sea);
             // Green's 13 is not below three quarters of the median of Red's 21 and its own,
             // but would be with Blue's 21 in the median too.
             w.fill(14, 2, 20, 8, mountains);
             // Put back after the fill so that Green's start can still hold a city and stays in
             // the median.
             w.m.set_terrain(w.green.x, w.green.y, plains);
         },
         {{severity_error, coord(29, 5), "Cities cannot be founded on Sea (the start of Blue)"},
          {severity_warning, coord(17, 5),
           "the start of Green yields at most 2 food at size 8, less than the 8 its citizens "
           "eat"}}},
    };
    for (const rule_case& c : cases) {
        // Names the rule in each failure, since all the cases share the same checks.
        SCOPED_TRACE(c.rule);
        // A new world for each case, so that no change carries over into the next.
        checked_world w;
        c.break_it(w);
        expect_problems(w.check(), c.expected);
    }
}

TEST(map_check, lists_errors_before_warnings_and_counts_them) {
    checked_world w;
    w.m.set_civ_start_position(coord(23, 5), 2); // warning
    w.m.set_river(0, 0, true);                   // error
    w.m.set_river(1, 0, true);                   // error
    const map_check_report report = w.check();
    // The errors come first although the rule about distance between starts is broken here as
    // well.
    ASSERT_EQ(report.problems.size(), 3u);
    EXPECT_EQ(report.problems[0].severity, severity_error);
    EXPECT_EQ(report.problems[1].severity, severity_error);
    EXPECT_EQ(report.problems[2].severity, severity_warning);
    EXPECT_EQ(report.errors(), 2);
    EXPECT_EQ(report.warnings(), 1);
    // Each count picks its own singular or plural.
    EXPECT_EQ(report.summary(), "2 errors, 1 warning");
}

TEST(map_check, reports_what_applies_on_maps_without_land_or_civilizations) {
    checked_world w;
    w.fill(0, 0, 35, 11, ocean);
    // The starts are removed too, so each civilization is reported as having none, at (-1, -1)
    // because there is no tile to point at.
    w.m.start_positions.clear();
    expect_problems(w.check(), {{severity_error, coord(-1, -1), "Red has no start position"},
                                {severity_error, coord(-1, -1), "Green has no start position"},
                                {severity_error, coord(-1, -1), "Blue has no start position"},
                                {severity_warning, coord(-1, -1), "the map has no land"}});

    const checked_world with_starts;
    // The opposite mismatch: the map has three starts but the list of civilizations is empty, so
    // each start is an error at its own tile.
    expect_problems(check_map(with_starts.m, {}, 1),
                    {{severity_error, coord(5, 5),
                      "a start position for civilization 0, which the ruleset does not have"},
                     {severity_error, coord(17, 5),
                      "a start position for civilization 1, which the ruleset does not have"},
                     {severity_error, coord(29, 5),
                      "a start position for civilization 2, which the ruleset does not have"}});

    // When a map of one tile wraps, each step leads back to the same tile, so a search over
    // neighbours must still come to an end.
    for (bool wrap : {false, true}) {
        map one(1, 1, terrain(), resources());
        one.set_x_wrap(wrap);
        one.set_y_wrap(wrap);
        one.set_terrain(0, 0, plains);
        one.set_civ_start_position(coord(0, 0), 0);
        // Two civilizations known only by their index. The checker has to manage without names or
        // governments; the first is still measured, and the second lacks a start.
        const std::vector<civilization*> nameless(2, nullptr);
        const map_check_report report = check_map(one, nameless, 1);
        EXPECT_EQ(report.errors(), 1) << describe(report.problems); // civilization 1
        EXPECT_EQ(report.balance.size(), 1u);
    }
    const map empty;
    // A map without tiles and without civilizations gives no problems, not even the one about
    // missing land.
    EXPECT_EQ(check_map(empty, {}, 1).problems.size(), 0u);
}

// Grassland (2/0/0) around a start on grassland with a river; wheat (+2 food) east of it,
// hills (1/0/0) west, mountains (0/1/0) two rows south; gold on the start needs an
// advance nobody has. The government caps every yield at 3.
TEST(map_check, balance_of_a_start_follows_the_engine_worker_placement) {
    map m(9, 9, terrain(), resources());
    m.set_x_wrap(false);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            m.set_terrain(x, y, grass);
    m.set_river(4, 4, true);
    m.set_resource(4, 4, gold);
    m.set_resource(5, 4, wheat);
    m.set_terrain(3, 4, hills);
    m.set_terrain(4, 6, mountains);
    government capped;
    capped.max_tile_yield = 3;

    // The id is only carried into the result; no civilization 4 exists here, and the government is
    // passed on its own.
    const start_balance b = measure_start(m, 4, coord(4, 4), &capped);
    EXPECT_EQ(b.civ, 4);
    // City tile: 2/0/0 + city bonus 1/1/0 + road and river 0/0/2. The one citizen takes
    // the wheat, 4 food capped to 3.
    EXPECT_EQ(b.founding.food, 6);
    EXPECT_EQ(b.founding.prod, 1);
    EXPECT_EQ(b.founding.comm, 2);
    // Size 8: the wheat and six grassland tiles while food is short; once the food covers
    // the need, the mountains for their production. The hills are never best.
    EXPECT_EQ(b.grown.food, 3 + 3 + 6 * 2);
    // 1 from the city bonus and 1 from the mountains.
    EXPECT_EQ(b.grown.prod, 1 + 1);
    EXPECT_EQ(b.grown.comm, 2);
    EXPECT_EQ(b.land_nearby, 49);
    // Measuring founds no city on the map itself.
    EXPECT_EQ(m.city_on_spot(4, 4), nullptr);
    EXPECT_EQ(m.get_improvements(4, 4), 0);

    const start_balance uncapped = measure_start(m, 4, coord(4, 4), nullptr);
    // Without a government nothing is capped: 3 from the city tile and the full 4 from the wheat.
    EXPECT_EQ(uncapped.founding.food, 7);
}

// The default ruleset's land around a start: citizens eat 2 food each, so 16 at size 8;
// the first government caps each tile at 2. A start starves when even its eight tiles of
// most food and the city tile cannot give that, whatever else the tiles yield.
TEST(map_check, a_start_starves_when_its_tiles_of_most_food_cannot_feed_eight_citizens) {
    const tess_test::default_tables tables;
    const government_map governments = read_government_file(
        std::string(TESS_DATA_DIR) + "/rulesets/default/rules/governments.txt");
    ASSERT_FALSE(governments.empty());
    const government* first = &governments.begin()->second;
    // The expected sums below rest on this cap, so a change of the rules stops the test here
    // instead of failing the cases one by one. It is also why the city tile on meadow counts 2 and
    // not 3 with its bonus.
    ASSERT_EQ(first->max_tile_yield, 2);
    const int meadow = 2, woodland = 4, dunes = 10; // food 2, 1 and 0
    // With six meadows the best eight tiles are those six and two woodland: 2 + 12 + 2 = 16,
    // exactly what is eaten. With five it is 2 + 10 + 3 = 15, one short.
    const struct {
        const char* start;
        int ground, meadows; // the work area: meadows first in reading order, then ground
        int most_food;       // the city tile (2 on meadow, 1 on dunes) and eight tiles
    } cases[] = {
        {"all dunes", dunes, 0, 1},
        {"all meadow", meadow, 20, 2 + 8 * 2},
        {"meadow among woodland, eight meadows", woodland, 8, 2 + 8 * 2},
        {"six meadows: just fed", woodland, 6, 2 + 6 * 2 + 2},
        {"five meadows: short", woodland, 5, 2 + 5 * 2 + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // Large enough that the whole work area around (6, 6) lies inside the map without
        // wrapping.
        map m(12, 12, tables.terrain, tables.resources);
        m.set_x_wrap(false);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                m.set_terrain(x, y, c.ground);
        int meadows = 0;
        // The two upper rows of the work area hold 3 + 5 = 8 tiles, so up to eight meadows are
        // placed before the row of the city is reached, and the city tile does not use one up.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (in_city_work_area(dx, dy) && meadows < c.meadows) {
                    m.set_terrain(6 + dx, 6 + dy, meadow);
                    ++meadows;
                }
        if (c.ground != dunes)
            m.set_terrain(6, 6, meadow);
        // A single start, so the rules about distance and reach have no other start to compare
        // with, and only the food decides.
        m.set_civ_start_position(coord(6, 6), 0);
        const std::vector<std::string> no_cities;
        civilization red("Red", 0, color(1, 0, 0), &m, no_cities.begin(), no_cities.end(), nullptr,
                         first, false);
        const map_check_report report = check_map(m, {&red}, 2);
        ASSERT_EQ(report.balance.size(), 1u);
        EXPECT_EQ(report.balance[0].most_food, c.most_food);
        // The engine's worker placement may give up food for other yields, so its food can be
        // lower than this most but not higher.
        EXPECT_GE(report.balance[0].most_food, report.balance[0].grown.food);
        // Exactly 16 is enough; the warning comes only below it.
        if (c.most_food < 16)
            expect_problems(report,
                            {{severity_warning, coord(6, 6),
                              "the start of Red yields at most " + std::to_string(c.most_food) +
                                  " food at size 8, less than the 16 its citizens eat"}});
        else
            expect_problems(report, {});
    }
}

} // namespace

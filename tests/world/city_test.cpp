// City records: construction, the workable area, workers, size changes and improvements.
#include "world/city.hpp"

#include "../world/small_rules.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(city, a_new_city_has_one_idle_citizen_on_its_own_tile) {
    city c("Rome", 4, 5, 2, 3);
    EXPECT_EQ(c.cityname, "Rome");
    EXPECT_EQ(c.civ_id, 2);
    EXPECT_EQ(c.city_id, 3);
    EXPECT_EQ(c.get_city_size(), 1);
    EXPECT_EQ(c.get_idle_citizens(), 1);
    EXPECT_EQ(c.culture_level, 1);
    // The city tile is listed as offset (0, 0) but takes no citizen, which is why a city of size 1
    // still has one idle.
    EXPECT_EQ(c.get_worked_tiles(), std::list<coord>{coord(0, 0)});
    EXPECT_FALSE(c.production.has_production());
    EXPECT_TRUE(c.production.current_production_unit);

    // The default constructor leaves even the city tile out of worked_tiles, unlike the named one
    // above.
    city loaded;
    EXPECT_EQ(loaded.xpos, -1337);
    EXPECT_EQ(loaded.ypos, -1337);
    EXPECT_EQ(loaded.production.current_production_id, -1);
    EXPECT_TRUE(loaded.worked_tiles.empty());
}

TEST(city, the_workable_area_has_twenty_tiles) {
    int n = 0;
    // The 5 by 5 square less its four corners and the centre leaves 25 - 4 - 1 = 20. Scanning out
    // to 3 would also count tiles wrongly let in beyond it.
    for (int dx = -3; dx <= 3; dx++)
        for (int dy = -3; dy <= 3; dy++)
            n += in_city_work_area(dx, dy);
    EXPECT_EQ(n, 20);
    EXPECT_FALSE(in_city_work_area(coord(-2, 2)));
    EXPECT_TRUE(in_city_work_area(coord(-2, 1)));
    // Negating the most negative int overflows and used to let it pass.
    for (const coord& far : {coord(INT_MIN, 0), coord(0, INT_MIN), coord(INT_MIN, INT_MIN),
                             coord(INT_MAX, 1), coord(-3, 1)})
        EXPECT_FALSE(in_city_work_area(far)) << far.x << "," << far.y;
}

TEST(city, add_worker_needs_an_idle_citizen_and_a_free_offset_in_the_area) {
    struct case_ {
        coord offset;
        bool ok;
    };
    for (const case_& c : {case_{coord(2, 2), false}, case_{coord(0, 0), false},
                           case_{coord(3, 0), false}, case_{coord(2, 1), true}}) {
        // Each case gets its own town with one idle citizen, so a refusal comes from the offset
        // and not from a lack of citizens. A refused call must leave that citizen idle.
        city town("Town", 0, 0, 0, 1);
        EXPECT_EQ(town.add_worker(c.offset), c.ok) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(town.get_idle_citizens(), c.ok ? 0 : 1);
    }
    city town("Town", 0, 0, 0, 1);
    // At size 2 one citizen is still idle when (1, 0) is asked for again, so that refusal is due
    // to the tile. By the time of (-1, 0) both are at work.
    town.increment_city_size();
    EXPECT_TRUE(town.add_worker(coord(1, 0)));
    EXPECT_FALSE(town.add_worker(coord(1, 0))); // already worked
    EXPECT_TRUE(town.add_worker(coord(0, 1)));
    EXPECT_FALSE(town.add_worker(coord(-1, 0))); // nobody idle

    town.remove_worker(coord(1, 0));
    EXPECT_EQ(town.get_idle_citizens(), 1);
    // Neither call may free anyone: the city tile and (0, 1) stay listed, and the idle count stays
    // at 1.
    town.remove_worker(coord(0, 0)); // the city tile is never a worker
    town.remove_worker(coord(1, 1)); // not worked
    EXPECT_EQ(town.get_worked_tiles().size(), 2u);
    EXPECT_EQ(town.get_idle_citizens(), 1);
}

TEST(city, shrinking_takes_idle_citizens_first_then_the_last_tile) {
    city c("Town", 0, 0, 0, 1);
    // The only citizen is now at work, so shrinking finds no idle one and has to give up (1, 0).
    // The one tile left is the city's own.
    c.add_worker(coord(1, 0));
    c.stored_food = 7;
    c.decrement_city_size();
    EXPECT_EQ(c.get_city_size(), 0);
    EXPECT_EQ(c.stored_food, 0);
    EXPECT_EQ(c.get_worked_tiles().size(), 1u);
    // Food is set again because the first shrink cleared it; a call at size 0 must not do so.
    c.stored_food = 3;
    c.decrement_city_size(); // size 0: unchanged
    EXPECT_EQ(c.get_city_size(), 0);
    EXPECT_EQ(c.stored_food, 3);

    city big("Big", 0, 0, 0, 1);
    big.increment_city_size();
    big.add_worker(coord(1, 0));
    big.decrement_city_size(); // one idle citizen goes, the worker stays
    EXPECT_EQ(big.get_idle_citizens(), 0);
    EXPECT_EQ(big.get_worked_tiles().size(), 2u);
}

TEST(city, freeing_workers_keeps_the_city_tile) {
    city c("Town", 0, 0, 0, 1);
    c.increment_city_size();
    c.add_worker(coord(1, 0));
    c.add_worker(coord(0, 1));
    c.free_all_workers();
    EXPECT_EQ(c.get_worked_tiles(), std::list<coord>{coord(0, 0)});
    EXPECT_EQ(c.get_idle_citizens(), 2);
    // With just the city tile left there is no worker to free, and the call reports that with
    // false.
    EXPECT_FALSE(c.free_worker());
    c.stored_prod = 4;
    c.clear_stored();
    EXPECT_EQ(c.stored_prod, 0);
}

TEST(city, granary_barracks_and_default_production_come_from_the_tables) {
    city_improvement_map improvements;
    improvements[1].granary = true;
    improvements[2].barracks = true;
    city c("Town", 0, 0, 0, 1);
    // Improvement 1 is in the table but not built, so its granary must not count. The lookup has
    // to pass over 9 without failing.
    c.built_improvements = {2, 9}; // 9 is not in the table
    EXPECT_FALSE(c.has_granary(improvements));
    EXPECT_TRUE(c.has_barracks(improvements));

    c.set_default_production(small_rules::unit_types());
    EXPECT_TRUE(c.production.current_production_unit);
    EXPECT_EQ(c.production.current_production_id, small_rules::warrior);

    // Switching to an improvement first makes "unchanged" visible: a default picked after all
    // would turn the unit flag back on.
    c.production.set_improvement_production(1);
    unit_configuration_map peaceful;
    peaceful[0].unit_name = "Settlers";
    c.set_default_production(peaceful); // no military type: unchanged
    EXPECT_FALSE(c.production.current_production_unit);
    EXPECT_EQ(c.production.current_production_id, 1);

    // Both the flag and the id must be taken over; before the call they were false and 1.
    city_production other;
    other.set_unit_production(3);
    c.production.set_production(other);
    EXPECT_TRUE(c.production.current_production_unit);
    EXPECT_EQ(c.production.current_production_id, 3);
}

} // namespace

// Civilizations: construction, diplomacy and first contact, sight, units with cargo,
// city naming and removal, palaces and the placing of citizens.
#include "engine/civilization.hpp"

#include "../world/small_rules.hpp"
#include "world/city.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace small_rules;

namespace {

// Fixture with one ordinary civilization, id 1, on a 40 by 40 map that further civilizations made
// by a test share. Members are destroyed in reverse order, so civ goes first, while the map, the
// unit types, the improvements and the government it points to still exist. Keep civ declared
// last.
class civilization_test : public ::testing::Test {
protected:
    unit_configuration_map types = unit_types();
    city_improvement_map improvements;
    government despotism;
    map m{40, 40, terrain(), resources()};
    std::vector<std::string> names{"Alpha", "Beta"};
    std::unique_ptr<civilization> civ;

    civilization_test() {
        // Improvement 1 is the palace and 2 the granary; the palace test refers to them by these
        // numbers.
        improvements[1].palace = true;
        improvements[2].granary = true;
        // Only rows 0 to 19 become grass. Tests that need land stay above row 20, and ships are
        // put at row 25.
        for (int x = 0; x < 40; x++)
            for (int y = 0; y < 20; y++)
                m.set_terrain(x, y, grass);
        civ = make(1, false);
    }
    // Each civilization gets pointers to the same map, improvements and government, so a change a
    // test makes to one of these later, such as to the tile yield cap, takes effect at once. The
    // id is also the civilization's index in the relationship tables of the others.
    std::unique_ptr<civilization> make(unsigned int id, bool barbarian) {
        return std::make_unique<civilization>("Civ", id, color(1, 2, 3), &m, names.cbegin(),
                                              names.cend(), &improvements, &despotism, barbarian);
    }
    unit* add(civilization& c, int type, int x, int y) {
        return c.add_unit(type, x, y, &types[type], 3);
    }
    // Takes the unit off its tile's list, moves it to the carrier's position and links the two in
    // both directions; code that undoes this must clear both links. Sight is not touched, so what
    // the unit revealed from its old tile stays counted.
    void board(unit* u, unit* carrier) { // as boarding does it
        m.remove_unit(u);
        u->xpos = carrier->xpos;
        u->ypos = carrier->ypos;
        carrier->carried_units.push_back(u);
        u->carrying_unit = carrier;
        u->sentried = true;
    }
};

TEST_F(civilization_test, construction_sets_rates_relationships_and_sight) {
    EXPECT_EQ(civ->tax_rate, 5);
    EXPECT_EQ(civ->science_rate, 5);
    // The table reaches just up to the civilization's own id: id 1 gives entries 0 and 1, the own
    // entry being peace.
    ASSERT_EQ(civ->relationships.size(), 2u);
    EXPECT_EQ(civ->relationships[0], relationship_none);
    EXPECT_EQ(civ->relationships[1], relationship_peace);
    EXPECT_EQ(civ->known_land_owners.size_x, 40);
    EXPECT_EQ(civ->known_land_owner(3, 3), -1);
    EXPECT_EQ(civ->fog.cells.size_y, 40);
    EXPECT_EQ(civ->next_unit_id, 1);
    EXPECT_EQ(civ->city_names, names);
    EXPECT_EQ(civ->gold_income, 0);

    // A default-constructed civilization has the id 1337 and no map until one is set.
    civilization loaded;
    EXPECT_EQ(loaded.civ_id, 1337u);
    EXPECT_EQ(loaded.game_map, nullptr);
}

// A null map is ignored, the first real one sizes the fog and the known land, and any later one is
// refused.
TEST_F(civilization_test, set_map_takes_only_the_first_map) {
    civilization c("Late", 0, color(), nullptr, names.cbegin(), names.cend(), nullptr, nullptr,
                   false);
    EXPECT_EQ(c.known_land_owners.cells(), 0u);
    c.set_map(nullptr);
    EXPECT_EQ(c.game_map, nullptr);
    c.set_map(&m);
    // Leaves a mark in the fog: had the second set_map rebuilt it, the value 2 at this tile would
    // be gone.
    c.fog.reveal(3, 3, 0);
    map other(50, 50, terrain(), resources());
    c.set_map(&other);
    EXPECT_EQ(c.game_map, &m);
    EXPECT_EQ(c.fog.get_value(3, 3), 2); // not rebuilt
    EXPECT_EQ(c.known_land_owners.size_x, 40);
}

// A city keeps an ordinary civilization alive, but a barbarian one counts as eliminated until it
// has a unit, whatever cities it holds.
TEST_F(civilization_test, elimination_depends_on_units_and_for_non_barbarians_cities) {
    auto barbarian = make(2, true);
    barbarian->found_city(10, 10);
    EXPECT_TRUE(barbarian->eliminated());
    civ->found_city(20, 10);
    EXPECT_FALSE(civ->eliminated());
    auto empty = make(3, false);
    EXPECT_TRUE(empty->eliminated());
    add(*barbarian, warrior, 5, 5);
    EXPECT_FALSE(barbarian->eliminated());
}

TEST_F(civilization_test, first_contact_grows_the_table_and_queues_two_messages) {
    // Meeting id 4 stretches the table from two to five entries, 0 to 4. The discovery message is
    // queued before the one about the new relationship.
    EXPECT_TRUE(civ->discover(4));
    ASSERT_EQ(civ->relationships.size(), 5u);
    EXPECT_EQ(civ->get_relationship(4), relationship_peace);
    ASSERT_EQ(civ->messages.size(), 2u);
    EXPECT_EQ(civ->messages.front().msg_type, msg_civ_discovery);
    EXPECT_EQ(civ->messages.front().data1, 4);
    EXPECT_EQ(civ->messages.back().msg_type, msg_new_relationship);
    EXPECT_EQ(civ->messages.back().data2, relationship_peace);
    EXPECT_FALSE(civ->discover(4)); // already met
    EXPECT_FALSE(civ->discover(1)); // itself
    EXPECT_FALSE(civ->discover(-1));
    EXPECT_EQ(civ->messages.size(), 2u);

    auto barbarian = make(2, true);
    // The same first contact starts at war when a barbarian makes it.
    EXPECT_TRUE(barbarian->discover(0));
    EXPECT_EQ(barbarian->get_relationship(0), relationship_war);
}

TEST_F(civilization_test, relationships_change_only_when_the_value_does) {
    // Of these four calls only the first queues a message: the second repeats the value, the third
    // names the civilization itself and the last has a negative id.
    civ->set_war(0);
    civ->set_war(0);
    civ->set_peace(1); // itself: nothing
    civ->set_relationship(-3, relationship_war);
    EXPECT_EQ(civ->messages.size(), 1u);
    EXPECT_EQ(civ->get_relationship(0), relationship_war);
    EXPECT_EQ(civ->get_relationship(1), relationship_peace);
    // Asking about an id past the end of the table gives no relationship and does not fail.
    EXPECT_EQ(civ->get_relationship(9), relationship_none);
    civ->set_no_relationship(0);
    EXPECT_EQ(civ->get_relationship(0), relationship_none);
    EXPECT_EQ(civ->messages.size(), 2u);
}

// Both owners of land and owners of units count as neighbours. The result follows the scan of the
// tiles: 3 owns (9, 9) in the upper left corner, so it comes before 0, whose warrior stands at
// (11, 10). The own tile at (10, 9) adds nothing.
TEST_F(civilization_test, meet_neighbours_discovers_owners_around_a_tile) {
    auto other = make(0, false);
    add(*other, warrior, 11, 10);
    m.set_land_owner(3, 9, 9);
    m.set_land_owner(1, 10, 9); // own land
    std::vector<int> met = civ->meet_neighbours(10, 10, 1);
    EXPECT_EQ(met, (std::vector<int>{3, 0}));
    EXPECT_EQ(civ->get_relationship(0), relationship_peace);
    EXPECT_EQ(civ->get_relationship(3), relationship_peace);
    EXPECT_EQ(civ->meet_neighbours(10, 10, 1), met); // repeated meetings are reported
}

TEST_F(civilization_test, sight_follows_added_moved_and_removed_units) {
    // The owner is set before the unit arrives because known_land_owner is filled in when a tile
    // comes into sight.
    m.set_land_owner(0, 6, 5);
    unit* u = add(*civ, warrior, 5, 5);
    EXPECT_EQ(u->unit_id, 1);
    EXPECT_EQ(civ->built_units[warrior], 1);
    EXPECT_EQ(m.units_on_spot(5, 5).front(), u);
    // A fog value of 2 means in sight now, 1 seen earlier but out of sight. The refcount tells how
    // many viewers hold a tile in sight.
    EXPECT_EQ(civ->fog_at(6, 6), 2);
    EXPECT_EQ(civ->known_land_owner(6, 5), 0);
    EXPECT_TRUE(civ->at_peace_with_owner(6, 5) == false); // not met yet
    civ->set_peace(0);
    EXPECT_TRUE(civ->at_peace_with_owner(6, 5));

    u->moves = 1;
    // The warrior sees one tile around it. Stepping from column 5 to 4 drops column 6 from sight,
    // so (6, 5) falls to refcount 0 and fog 1, while (3, 5) comes into sight.
    civ->move_unit(u, -1, 0, false);
    EXPECT_EQ(u->xpos, 4);
    EXPECT_EQ(civ->fog.get_refcount(6, 5), 0);
    EXPECT_EQ(civ->fog_at(6, 5), 1);
    EXPECT_EQ(civ->fog_at(3, 5), 2);
    EXPECT_TRUE(m.units_on_spot(5, 5).empty());

    civ->remove_unit(u);
    EXPECT_TRUE(civ->units.empty());
    EXPECT_EQ(civ->lost_units[warrior], 1);
    EXPECT_EQ(civ->fog_at(4, 5), 1);
    EXPECT_TRUE(m.units_on_spot(4, 5).empty());
}

TEST_F(civilization_test, moves_across_the_seam_wrap_and_roads_save_movement) {
    unit* u = add(*civ, warrior, 0, 5);
    u->moves = 1;
    // Both ends of the step need the road. The step then costs a third of a move: one move less a
    // third leaves no whole move and two thirds.
    m.improve_terrain(0, 5, 1, improv_road);
    m.improve_terrain(39, 5, 1, improv_road);
    civ->move_unit(u, -1, 0, false);
    EXPECT_EQ(u->xpos, 39);
    EXPECT_EQ(u->num_moves(), 0);
    EXPECT_EQ(u->num_fract_moves(), 2);
    // The way back runs along the same road, but the last argument makes it a full step, which
    // uses up both remaining thirds.
    civ->move_unit(u, 1, 0, true); // after a fight: no road step
    EXPECT_EQ(u->xpos, 0);
    EXPECT_EQ(u->num_fract_moves(), 0);
}

TEST_F(civilization_test, a_carrier_takes_its_cargo_along_and_unloads_it_awake) {
    m.set_terrain(10, 25, sea);
    m.set_terrain(11, 25, sea);
    unit* ship = add(*civ, trireme, 10, 25);
    unit* a = add(*civ, warrior, 10, 19);
    unit* b = add(*civ, settler, 10, 19);
    board(a, ship);
    board(b, ship);
    a->fortified = true;
    ship->moves = 3;
    civ->move_unit(ship, 1, 0, false);
    // Cargo follows the ship's coordinates without being listed on the tile, so the tile at (11,
    // 25) holds one unit, the ship.
    EXPECT_EQ(a->xpos, 11);
    EXPECT_EQ(b->ypos, 25);
    EXPECT_EQ(m.units_on_spot(11, 25).size(), 1u);

    // Unloading puts the unit on the tile's list, cuts both links and clears the fortified flag
    // set above and the sentried flag set by boarding, so the unit is ready for orders.
    civ->unload_unit(a);
    EXPECT_FALSE(a->is_carried());
    EXPECT_FALSE(a->fortified);
    EXPECT_FALSE(a->sentried);
    EXPECT_EQ(ship->carried_units, std::list<unit*>{b});
    EXPECT_EQ(m.units_on_spot(11, 25).size(), 2u);
    civ->unload_unit(a); // not carried: stays listed once
    EXPECT_EQ(m.units_on_spot(11, 25).size(), 2u);

    b->moves = 1;
    civ->move_unit(b, 0, -1, false); // a carried unit is unloaded first
    EXPECT_TRUE(ship->carried_units.empty());
    EXPECT_EQ(m.units_on_spot(11, 24).front(), b);
}

TEST_F(civilization_test, removing_a_carrier_removes_and_counts_its_cargo) {
    unit* ship = add(*civ, trireme, 10, 25);
    unit* a = add(*civ, warrior, 10, 19);
    unit* b = add(*civ, warrior, 10, 19);
    board(a, ship);
    board(b, ship);
    // Removing the ship takes its cargo too: three units go, and each is counted as lost under its
    // own type.
    civ->remove_unit(ship);
    EXPECT_TRUE(civ->units.empty());
    EXPECT_EQ(civ->lost_units[warrior], 2);
    EXPECT_EQ(civ->lost_units[trireme], 1);
    EXPECT_TRUE(m.units_on_spot(10, 25).empty());
    EXPECT_EQ(civ->fog.get_refcount(10, 25), 0);

    // This unit lives on the stack and is in no civilization's list, so remove_unit must leave it
    // alone and not free it.
    unit stranger(1, warrior, 0, 0, 1, &types[warrior], 3);
    civ->remove_unit(&stranger); // not one of ours, though the id matches none
    civ->remove_unit(nullptr);
}

TEST_F(civilization_test, removing_one_cargo_unit_leaves_the_carrier_alone) {
    unit* ship = add(*civ, trireme, 10, 25);
    unit* a = add(*civ, warrior, 10, 19);
    board(a, ship);
    // The carrier's list must drop the unit as well, or the ship would keep a pointer to a unit
    // that is gone.
    civ->remove_unit(a);
    EXPECT_TRUE(ship->carried_units.empty());
    EXPECT_EQ(civ->units.size(), 1u);
}

// Cargo is mixed both ways: a foreign warrior on the own ship and an own warrior on a foreign
// ship. The civilization being destroyed must cut the links on both sides, because the other one
// is destroyed afterwards and would otherwise follow pointers to freed units.
TEST_F(civilization_test, destroying_a_civilization_with_carried_units_frees_everything) {
    auto other = make(0, false);
    unit* ship = add(*civ, trireme, 10, 25);
    unit* own = add(*civ, warrior, 10, 19);
    unit* foreign = add(*other, warrior, 11, 19);
    board(own, ship);
    board(foreign, ship); // only a damaged saved game mixes cargo; it must not crash
    unit* foreign_ship = add(*other, trireme, 12, 25);
    unit* passenger = add(*civ, warrior, 12, 19);
    board(passenger, foreign_ship);
    // Boarding already took the cargo off the map, so the two ships are the units left to remove
    // by hand before their owners go.
    m.remove_unit(ship); // the map is not the civilization's to clean up
    m.remove_unit(foreign_ship);
    civ.reset();
    EXPECT_EQ(foreign->carrying_unit, nullptr);
    EXPECT_TRUE(foreign_ship->carried_units.empty());
    other.reset();
}

TEST_F(civilization_test, entering_tiles_respects_foreign_units_and_peaceful_land) {
    auto other = make(0, false);
    add(*other, warrior, 6, 5);
    m.set_land_owner(0, 7, 5);
    // A foreign unit blocks a tile even without contact, whereas foreign land blocks only under
    // peace.
    EXPECT_FALSE(civ->can_enter_tile(6, 5));
    EXPECT_TRUE(civ->can_enter_tile(7, 5)); // not met: no peace to break
    civ->set_peace(0);
    EXPECT_FALSE(civ->can_enter_tile(7, 5));
    m.set_land_owner(9, 7, 5); // an owner beyond the table does not block
    EXPECT_TRUE(civ->can_enter_tile(7, 5));

    unit* u = add(*civ, warrior, 5, 5);
    // can_move_unit asks for more than can_enter_tile: the unit needs moves left, the step must
    // not be (0, 0), and the terrain must suit the unit, which ocean does not for a warrior.
    EXPECT_FALSE(civ->can_move_unit(u, -1, 0)); // no moves yet
    u->moves = 1;
    EXPECT_TRUE(civ->can_move_unit(u, -1, 0));
    EXPECT_FALSE(civ->can_move_unit(u, 0, 0));
    EXPECT_FALSE(civ->can_move_unit(u, 1, 0)); // a foreign unit
    m.set_terrain(5, 6, ocean);
    EXPECT_FALSE(civ->can_move_unit(u, 0, 1));
}

TEST_F(civilization_test, loading_needs_room_and_a_ready_unit) {
    unit* ship = add(*civ, galleon, 10, 25);
    unit* a = add(*civ, warrior, 10, 19);
    unit* b = add(*civ, warrior, 10, 19);
    EXPECT_FALSE(civ->can_load(a, ship)); // no moves yet
    a->moves = b->moves = 1;
    // The warriors stand six rows away from the ship, so can_load does not check distance; a
    // caller has to see to that itself.
    EXPECT_TRUE(civ->can_load(a, ship));
    board(a, ship);
    EXPECT_FALSE(civ->can_load(a, ship)); // already carried
    EXPECT_FALSE(civ->can_load(b, ship)); // the galleon holds one
}

TEST_F(civilization_test, refill_writes_finished_terrain_work_to_the_map) {
    unit* worker = add(*civ, settler, 5, 5);
    // One turn of work is left on each job, so a single refill_moves finishes both.
    worker->start_improving(improv_irrigation, 1);
    unit* blocked = add(*civ, settler, 7, 5);
    m.set_land_owner(0, 7, 5);
    // Civilization 0 was never made a peace partner here; its ownership of the tile alone is
    // enough to lose the work.
    blocked->start_improving(improv_road, 1);
    civ->refill_moves();
    EXPECT_EQ(m.get_improvements(5, 5), improv_irrigation);
    EXPECT_EQ(m.get_improvements(7, 5), 0); // foreign land: the work is lost
    EXPECT_EQ(worker->num_moves(), 1);
}

TEST_F(civilization_test, city_names_cycle_with_a_growing_new_prefix) {
    // Two names make a round, and each new round puts one more "New" in front. The fifth city
    // opens the third round, hence Alpha with two.
    const char* expected[] = {"Alpha", "Beta", "New Alpha", "New Beta", "New New Alpha"};
    int x = 2;
    for (const char* name : expected) {
        city* c = civ->found_city(x, 10);
        EXPECT_EQ(c->cityname, name);
        // Steps of four keep the cities' 3 by 3 blocks of land from overlapping.
        x += 4;
    }
    EXPECT_EQ(civ->cities.size(), 5u);
    EXPECT_EQ(civ->next_city_id, 6);

    // An empty range of names must still give a city some name.
    civilization nameless("None", 2, color(), &m, names.cend(), names.cend(), &improvements,
                          &despotism, false);
    EXPECT_FALSE(nameless.found_city(30, 15)->cityname.empty());
}

TEST_F(civilization_test, founding_places_the_city_claims_land_and_sights_radius_two) {
    city* c = civ->found_city(10, 10);
    EXPECT_EQ(m.city_on_spot(10, 10), c);
    EXPECT_EQ(c->civ_id, 1);
    EXPECT_EQ(c->city_id, 1);
    EXPECT_EQ(m.get_land_owner(11, 11), 1);
    // The city holds the tiles next to it in sight. Those two away are revealed once but not held,
    // so (12, 12) has fog 1 and refcount 0.
    EXPECT_EQ(civ->fog_at(11, 11), 2);
    EXPECT_EQ(civ->fog_at(12, 12), 1);
    EXPECT_EQ(civ->fog.get_refcount(12, 12), 0);
    EXPECT_EQ(civ->fog.get_refcount(10, 10), 1);
    EXPECT_EQ(civ->known_land_owner(11, 11), 1);
    EXPECT_EQ(c->get_idle_citizens(), 0); // its citizen went to work
    // The city's own tile is worked without a citizen, and the one citizen adds the second.
    EXPECT_EQ(c->get_worked_tiles().size(), 2u);

    // With false the city survives and stays on the map, which lets another civilization take it
    // over; add_city then sets its civ_id. With true it also leaves the map.
    civ->remove_city(c, false); // handed over: still on the map
    EXPECT_TRUE(civ->cities.empty());
    EXPECT_EQ(m.city_on_spot(10, 10), c);
    EXPECT_EQ(civ->fog.get_refcount(10, 10), 0);
    auto other = make(0, false);
    other->add_city(c);
    EXPECT_EQ(c->civ_id, 0);
    other->remove_city(c, true);
    EXPECT_EQ(m.city_on_spot(10, 10), nullptr);
}

TEST_F(civilization_test, only_one_other_palace_is_removed) {
    city* capital = civ->found_city(2, 10);
    city* second = civ->found_city(6, 10);
    city* third = civ->found_city(10, 10);
    second->built_improvements = {1, 2};
    third->built_improvements = {1};
    capital->built_improvements = {1};
    // The search stops at the first other city with a palace: second loses improvement 1 but keeps
    // its granary, and third is not touched.
    civ->remove_other_palaces(capital);
    EXPECT_EQ(second->built_improvements, std::set<unsigned int>{2});
    EXPECT_EQ(third->built_improvements, std::set<unsigned int>{1});
    EXPECT_EQ(capital->built_improvements, std::set<unsigned int>{1});
}

TEST_F(civilization_test, yields_follow_the_government_cap) {
    city* c = civ->found_city(10, 10);
    // Founding has put the citizen on a tile of its own choosing. Freeing it leaves the city tile,
    // so the sums below cover just that tile and the wheat.
    c->free_all_workers();
    m.set_resource(11, 10, wheat);
    c->add_worker(coord(1, 0));
    int food, prod, comm;
    civ->city_yields(*c, food, prod, comm);
    EXPECT_EQ(food, 3 + 4); // city tile 2 + 1, wheat 2 + 2
    EXPECT_EQ(prod, 1);
    EXPECT_EQ(comm, 1); // the city's road
    // The cap applies to each tile, not to the city's sum: food of 3 and 4 becomes 2 and 2,
    // together 4.
    despotism.max_tile_yield = 2;
    civ->city_yields(*c, food, prod, comm);
    EXPECT_EQ(food, 4);
}

TEST_F(civilization_test, workers_take_the_best_free_own_tiles) {
    city* c = civ->found_city(10, 10);
    // Level 1 land is the 3 by 3 block of grass (food 2). The most food wins while the
    // need is not covered (wheat), then shields (plains), then the first of equal tiles.
    m.set_resource(9, 11, wheat);
    m.set_terrain(11, 9, plains);
    // Two more citizens make three, which with the city tile gives four worked tiles.
    c->increment_city_size();
    c->increment_city_size();
    civ->assign_workers(*c);
    // Offsets are relative to the city and stand in the order of choice: city tile, wheat, plains,
    // then the first plain grass tile. The grass comes last although the founding citizen was
    // placed before the wheat and plains existed, so assign_workers starts over and does not keep
    // earlier placements.
    const std::list<coord> expected{coord(0, 0), coord(-1, 1), coord(1, -1), coord(-1, -1)};
    EXPECT_EQ(c->get_worked_tiles(), expected);
    EXPECT_EQ(c->get_idle_citizens(), 0);
}

TEST_F(civilization_test, workers_skip_foreign_and_claimed_tiles) {
    city* c = civ->found_city(10, 10);
    // Hands the whole 5 by 5 area to civilization 0, then gives back the city tile and (11, 10),
    // leaving a single tile a citizen could take.
    for (int dx = -2; dx <= 2; dx++)
        for (int dy = -2; dy <= 2; dy++)
            m.set_land_owner(0, 10 + dx, 10 + dy);
    m.set_land_owner(1, 10, 10);
    m.set_land_owner(1, 11, 10);
    // Claims are keyed by map position, not by offset from the city. The entry 7 differs from this
    // city's id, 1, so the last candidate is taken as well.
    civ->tile_claims[coord(11, 10)] = 7;
    c->increment_city_size();
    civ->assign_workers(*c);
    EXPECT_EQ(c->get_worked_tiles(), std::list<coord>{coord(0, 0)});
    EXPECT_EQ(c->get_idle_citizens(), 2);
    // With no tile left, next_good_tile returns the city's own offset (0, 0), which callers must
    // read as "none". Both citizens therefore stay idle.
    EXPECT_EQ(civ->next_good_tile(*c), coord(0, 0));
}

} // namespace

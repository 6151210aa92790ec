// Writes the fuzzers' seed corpus: small valid map and game files, whole and as the
// bare archives inside their bzip2 streams. Run once; its output is committed.
//   make_fuzz_corpus <corpus dir>
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "persist/archive_bytes.hpp"
#include "persist/archive_file.hpp"
#include "persist/map_files.hpp"
#include "persist/serialize_engine.hpp"
#include "persist/serialize_world.hpp"
#include "world/city.hpp"
#include "world/unit.hpp"

#include <boost/archive/binary_oarchive.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Builds little worlds in memory, serializes them and writes two files per seed: the bare Boost
// archive and its compressed counterpart. main sets up two maps and two games on top of the
// terrain, resource and map builders, then passes each to write_both as a callable that fills an
// archive. write_both renders that callable to bytes and loads them back before it writes
// anything, so a seed that cannot be read stops the run. The games hold pointers to maps local to
// main, and their civilizations are deleted by hand once the seed has been written.
resource_configuration terrain() {
    resource_configuration rc;
    const int classes[] = {class_ocean, class_sea, class_land, class_hills};
    for (int t = 0; t < 4; ++t) {
        rc.resource_name[t] = "T" + std::to_string(t);
        rc.terrain_type[t] = classes[t];
        rc.food[t] = t;
        rc.allow_city[t] = rc.allow_road[t] = t >= 2;
    }
    return rc;
}

resource_map resources() {
    resource_map r;
    r[1].resource_name = "Fish";
    r[1].food = 2;
    r[1].allowed_terrain[0] = 2;
    return r;
}

// Rows and columns 0 and 1 become terrain 1; the rest alternates between 2 and 3 in a
// checkerboard, so (3,3) gives 2 + 6 % 2 = 2 and (3,2) gives 3. Only terrains 2 and 3 allow cities
// and roads, which is why the road, the owner and the first start position sit at (3,3).
map small_map(int w, int h) {
    map m(w, h, terrain(), resources());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            m.set_terrain(x, y, x > 1 && y > 1 ? 2 + (x + y) % 2 : 1);
            m.set_river(x, y, x == y);
        }
    m.set_resource(1, 1, 1);
    m.improv_map.set(3, 3, improv_road);
    m.set_land_owner(0, 3, 3);
    m.set_civ_start_position(coord(3, 3), 0);
    m.set_civ_start_position(coord(5, 4), 1);
    return m;
}

// Binary mode keeps line-feed bytes inside the archive from being translated on platforms that do
// so. The temporary stream is flushed and closed at the end of the statement.
void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The inner scope ends the archive's life before the string is taken, so whatever it writes or
// flushes on destruction is in the result.
template <class Body> std::string raw(Body body) {
    std::ostringstream out;
    {
        boost::archive::binary_oarchive archive(out, 0);
        body(archive);
    }
    return out.str();
}

// Each seed must load, or the fuzzer starts from nothing but failures.
bool loads(const std::string& bytes, bool game) {
    std::string reason;
    bool ok;
    if (game) {
        // A game seed starts with a separate integer, which comes back through value and not
        // through the container. The objects made while loading are freed whether or not the load
        // succeeded.
        game_container g;
        int value = 0;
        ok = load_game_bytes(bytes.data(), bytes.size(), false, g, value, &reason);
        free_game_objects(g);
    } else {
        map m;
        ok = load_map_bytes(bytes.data(), bytes.size(), false, m, &reason);
    }
    if (!ok)
        std::fprintf(stderr, "seed does not load: %s\n", reason.c_str());
    return ok;
}

// The body runs once for the raw bytes and is handed on again for the compressed file, so it must
// write the same data each time and leave its captured objects unchanged.
template <class Body>
void write_both(const std::string& dir, const std::string& name, bool game, Body body) {
    const std::string bytes = raw(body);
    if (!loads(bytes, game))
        std::exit(1);
    write(dir + "/" + name + ".raw", bytes);
    std::string reason;
    if (!persist::write_archive_file(dir + "/" + name + ".bz2", body, reason))
        std::fprintf(stderr, "%s: %s\n", name.c_str(), reason.c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_corpus <corpus dir>\n");
        return 2;
    }
    const std::string dir = argv[1];
    const map plain = small_map(8, 6);
    write_both(dir + "/map", "plain", false,
               [&](boost::archive::binary_oarchive& a) { a << plain; });
    map wrapped = small_map(5, 5);
    // One direction wraps and the other does not, so the two flags differ in the saved map and
    // cannot be swapped unnoticed.
    wrapped.set_x_wrap(false);
    wrapped.set_y_wrap(true);
    write_both(dir + "/map", "wrapped", false,
               [&](boost::archive::binary_oarchive& a) { a << wrapped; });

    unit_configuration_map types;
    types[0].unit_name = "Settler";
    types[0].settler = true;
    types[0].max_moves = 1;
    types[1].unit_name = "Boat";
    types[1].sea_unit = true;
    types[1].carry_units = 2;
    types[1].bonuses[0] = {bonus_against_class, 1, 50};
    advance_map advances;
    advances[1] = advance(1, "Rowing");
    city_improvement_map improvements;
    improvements[1] = city_improvement(1, "Wall");
    government_map governments;
    governments[1] = government(1, "Chief");
    map world = small_map(8, 6);
    game_container game(types, advances, improvements, governments, &world, 3, 2, 1, 300);
    const std::vector<std::string> names{"One", "Two"};
    // The civilizations receive pointers into the game's own improvement and government tables,
    // not into the local maps the game was built from.
    for (unsigned id = 0; id < 2; ++id)
        game.add_civilization(new civilization(
            "C" + std::to_string(id), id, color(1, 2, 3), &world, names.cbegin(), names.cend(),
            &game.city_improvements, &game.governments.at(1), false));
    civilization& first = *game.civs[0];
    unit* boat = first.add_unit(1, 1, 0, &game.unit_confs.at(1), 3);
    unit* rider = first.add_unit(0, 1, 0, &game.unit_confs.at(0), 3);
    // The rider is taken off the map tile before it is put aboard. The link is stored on both
    // sides, in carrying_unit and in carried_units, and the two must agree.
    world.remove_unit(rider);
    rider->carrying_unit = boat;
    boat->carried_units.push_back(rider);
    game.civs[1]->add_unit(0, 6, 4, &game.unit_confs.at(0), 3);
    first.found_city(3, 3)->built_improvements.insert(1);
    // Three kinds of message are queued, so that the seed holds a discovery, a relationship change
    // and the end of anarchy, each with its own data.
    first.add_message(civ_discovery_msg(1));
    first.add_message(new_relationship_msg(1, relationship_war));
    first.add_message(anarchy_over_msg());
    game.declare_war(0, 1);
    // The fixed-width type makes save_binary write exactly four bytes ahead of the game; both game
    // seeds use the same value.
    const std::int32_t value = 7;
    write_both(dir + "/game", "small", true, [&](boost::archive::binary_oarchive& a) {
        a.save_binary(&value, sizeof value);
        a << game;
    });
    for (civilization* c : game.civs)
        delete c;

    // For the play fuzzer: fighters side by side at war, workers and cities that grow.
    unit_configuration_map armies = types;
    armies[2].unit_name = "Warrior";
    armies[2].max_moves = 1;
    armies[2].max_strength = 2;
    armies[2].production_cost = 5;
    armies[3].unit_name = "Worker";
    armies[3].worker = true;
    armies[3].max_moves = 1;
    city_improvement_map buildings = improvements;
    buildings[2] = city_improvement(2, "Granary");
    buildings[2].granary = true;
    buildings[2].culture = 4;
    map field = small_map(10, 8);
    game_container battle(armies, advances, buildings, governments, &field, 3, 2, 1, 300);
    for (unsigned id = 0; id < 2; ++id)
        battle.add_civilization(new civilization(
            "B" + std::to_string(id), id, color(3, 2, 1), &field, names.cbegin(), names.cend(),
            &battle.city_improvements, &battle.governments.at(1), false));
    // The warriors at (4,4) and (5,3) touch diagonally, one step apart in x and in y. These tiles,
    // like those of the worker, the settler and both cities, lie in the part of the map with
    // terrain 2 or 3.
    battle.civs[0]->add_unit(2, 4, 4, &battle.unit_confs.at(2), 3);
    battle.civs[0]->add_unit(3, 3, 4, &battle.unit_confs.at(3), 3);
    battle.civs[1]->add_unit(2, 5, 3, &battle.unit_confs.at(2), 3); // the first order attacks it
    battle.civs[1]->add_unit(0, 6, 5, &battle.unit_confs.at(0), 3);
    battle.civs[0]->found_city(2, 2)->built_improvements.insert(2);
    battle.civs[1]->found_city(7, 6)->production.set_unit_production(2);
    battle.declare_war(0, 1);
    // Runs after units, cities and the war are in place, so the saved state is the refreshed one.
    battle.refresh_all_civs();
    write_both(dir + "/game", "battle", true, [&](boost::archive::binary_oarchive& a) {
        a.save_binary(&value, sizeof value);
        a << battle;
    });
    for (civilization* c : battle.civs)
        delete c;
    return 0;
}

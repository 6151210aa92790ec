// Cost of one game round (next_civ through every civilization) of a game with 8
// civilizations, 80 cities and 400 units on maps of 80x60 and 1024x1024 tiles, against the
// floor of one pass that refills every unit and sums every city's yields, measured in the
// same run.
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "world/city.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int civ_count = 8;

resource_configuration terrain() {
    resource_configuration rc;
    rc.terrain_type[0] = class_ocean;
    rc.food[0] = 1;
    rc.comm[0] = 2;
    for (int t = 1; t < 4; ++t) {
        rc.terrain_type[t] = class_land;
        rc.food[t] = t;
        rc.prod[t] = 3 - t;
        rc.comm[t] = 1;
        rc.allow_city[t] = rc.allow_road[t] = true;
    }
    for (int t = 4; t < max_terrain_types; ++t)
        rc.terrain_type[t] = class_ocean;
    rc.city_food_bonus = rc.city_prod_bonus = 1;
    return rc;
}

// A game on a map of w x h land tiles: each civilization has a block of cities four tiles
// apart (ten or twenty), the blocks spread over the map, and units among them; cities build
// improvements, research goes on.
struct round_game {
    map m;
    std::unique_ptr<game_container> game;
    std::vector<std::unique_ptr<civilization>> civs;
    std::vector<std::string> names;

    round_game(int cities_per_civ, int units_per_civ, int w, int h)
        : m(w, h, terrain(), resource_map()) {
        unit_configuration_map types;
        types[0].unit_name = "Warriors";
        types[0].max_moves = 1;
        types[0].max_strength = 1;
        types[0].production_cost = 1000000; // cities never finish one: the count stays
        types[1].unit_name = "Workers";
        types[1].max_moves = 1;
        types[1].worker = true;
        types[1].production_cost = 1000000;
        city_improvement_map improvements;
        for (unsigned id = 1; id <= 6; ++id) {
            improvements[id] = city_improvement(id, "Building");
            improvements[id].cost = 40 * int(id);
            improvements[id].culture = 1;
            improvements[id].tax_bonus = 10;
        }
        advance_map advances;
        for (unsigned id = 1; id <= 40; ++id) {
            advances[id] = advance(id, "Advance");
            advances[id].cost = 30 * int(id);
            advances[id].needed_advances[0] = id > 1 ? id - 1 : 0;
        }
        government_map governments;
        governments[1] = government(1, "Chiefdom");
        governments[1].unit_upkeep = 0; // no disbanding: the unit count stays
        governments[2] = government(2, "Anarchy");
        game = std::make_unique<game_container>(types, advances, improvements, governments, &m, 3,
                                                2, 1, 1000000);
        for (int i = 0; i < 60; ++i)
            names.push_back("Town " + std::to_string(i));
        std::srand(1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                m.set_terrain(x, y, 1 + std::rand() % 3);
        for (int c = 0; c < civ_count; ++c) {
            civs.push_back(std::make_unique<civilization>(
                "Civ" + std::to_string(c), unsigned(c), color(), &m, names.cbegin(), names.cend(),
                &game->city_improvements, &game->governments[1], false));
            game->add_civilization(civs.back().get());
        }
        for (int c = 0; c < civ_count; ++c) {
            civilization& civ = *civs[std::size_t(c)];
            const int bx = (c % 4) * (w / 4) + 2, by = (c / 4) * (h / 2) + 4;
            std::vector<city*> cities;
            for (int k = 0; k < cities_per_civ; ++k) {
                city* town = civ.found_city(bx + (k % 5) * 4, by + (k / 5) * 8);
                town->production.set_improvement_production(1 + unsigned(k % 6));
                cities.push_back(town);
            }
            for (int u = 0; u < units_per_civ; ++u) {
                const city* home = cities[std::size_t(u % cities_per_civ)];
                const int type = u % 5 == 0 ? 1 : 0;
                civ.add_unit(type, home->xpos, home->ypos, &game->unit_confs.at(type), 3);
            }
        }
        game->update_land_ownership();
    }
};

// Runs f with standard output sent to /dev/null (the round and conflict lines).
template <class F> void quietly(F f) {
    std::fflush(stdout);
    const int saved = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
    f();
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
}

void one_round(round_game& g) {
    for (int i = 0; i < civ_count; ++i)
        g.game->next_civ();
}

void refill_and_yields(round_game& g) {
    long sum = 0;
    for (auto& civ : g.civs) {
        civ->refill_moves();
        for (const auto& entry : civ->cities) {
            int f, p, t;
            civ->city_yields(*entry.second, f, p, t);
            sum += f + p + t;
        }
    }
    benchmark::DoNotOptimize(sum);
}

void round_against_floor(benchmark::State& state) {
    round_game g(int(state.range(0)), int(state.range(1)), int(state.range(2)),
                 int(state.range(3)));
    quietly([&] { one_round(g); });
    double round_time = 0, floor_time = 0;
    long rounds = 0;
    quietly([&] {
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            one_round(g);
            auto t1 = std::chrono::steady_clock::now();
            refill_and_yields(g);
            auto t2 = std::chrono::steady_clock::now();
            round_time += std::chrono::duration<double>(t1 - t0).count();
            floor_time += std::chrono::duration<double>(t2 - t1).count();
            ++rounds;
        }
    });
    int units = 0, cities = 0;
    for (auto& civ : g.civs) {
        units += int(civ->units.size());
        cities += int(civ->cities.size());
    }
    const double per_round = round_time / rounds;
    state.counters["cities"] = cities;
    state.counters["units"] = units;
    state.counters["ms_per_round"] = per_round * 1e3;
    state.counters["us_per_city"] = per_round * 1e6 / cities;
    state.counters["us_per_unit"] = per_round * 1e6 / units;
    state.counters["x_floor"] = round_time / floor_time;
}

} // namespace

// The game asked for (10 cities and 50 units per civilization), then twice the cities and
// twice the units, which give the cost of one more city and one more unit; each on the
// start map's size and on the largest map.
BENCHMARK(round_against_floor)
    ->Args({10, 50, 80, 60})
    ->Args({20, 50, 80, 60})
    ->Args({10, 100, 80, 60})
    ->Args({10, 50, 1024, 1024})
    ->Args({20, 50, 1024, 1024})
    ->Args({10, 100, 1024, 1024})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Fuzz target: a game loaded from untrusted bytes plays a few rounds (every unit tries a
// move, a fight, a city, terrain work, boarding) without a crash, hang, overflow or leak,
// and what the game then saves loads again.
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "fuzz_input.hpp"
#include "persist/archive_bytes.hpp"
#include "persist/map_files.hpp"
#include "persist/serialize_engine.hpp"
#include "world/unit.hpp"

#include <boost/archive/binary_oarchive.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// Bounds that keep one input quick whatever the game holds.
constexpr std::size_t max_turns = 48;
constexpr std::size_t max_units_per_turn = 24;

// One order for a unit, picked from its identifier and the turn: mostly moves (which
// also attack, capture and board), sometimes the other orders.
action order_for(unit* u, std::size_t turn, int step) {
    static const int dx[] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int dy[] = {0, 1, 1, 1, 0, -1, -1, -1};
    const unsigned pick = unsigned(u->unit_id) * 7u + unsigned(turn) * 3u + unsigned(step);
    switch (pick % 12) {
    case 8:
        return action(unit_action_found_city, u);
    case 9:
        return action(u, 1 << (pick / 12 % 3)); // road, irrigation or mine
    case 10:
        return action(pick / 12 % 2 ? unit_action_load : unit_action_unload, u);
    case 11:
        return action(pick / 12 % 2 ? unit_action_fortify : unit_action_skip, u);
    default:
        return action(u, dx[pick % 8], dy[pick % 8]);
    }
}

void play(game_container& game) {
    if (game.civs.empty())
        return;
    if (game.current_civ >= game.civs.size())
        game.current_civ = 0;
    const std::size_t turns = std::min(max_turns, 3 * game.civs.size());
    for (std::size_t turn = 0; turn < turns; ++turn) {
        const int civ_id = game.current_civ_id();
        if (civ_id < 0)
            return;
        std::vector<unsigned> ids;
        for (const auto& entry : game.civs[std::size_t(civ_id)]->units)
            if (ids.size() < max_units_per_turn)
                ids.push_back(entry.first);
        for (unsigned id : ids)
            for (int step = 0; step < 2; ++step) {
                // A fight or a city may have taken the unit away.
                const auto& units = game.civs[std::size_t(civ_id)]->units;
                const auto it = units.find(id);
                if (it == units.end())
                    break;
                game.process_action(civ_id, order_for(it->second, turn, step));
            }
        for (const auto& entry : game.civs[std::size_t(civ_id)]->cities)
            game.city_growth_turns(*entry.second);
        game.process_action(civ_id, action(action_end_of_turn));
    }
}

std::string stored(const game_container& game) {
    std::ostringstream out;
    {
        boost::archive::binary_oarchive archive(out, 0);
        const std::int32_t value = 0;
        archive.save_binary(&value, sizeof value);
        archive << game;
    }
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game_container game;
    int value = 0;
    if (!load_game_bytes(reinterpret_cast<const char*>(data), size,
                         fuzz_input_is_compressed(data, size), game, value))
        return 0;
    std::srand(1); // the same fights for the same input
    play(game);

    // What the program saves, it loads.
    const std::string bytes = stored(game);
    game_container again;
    std::string reason;
    if (!load_game_bytes(bytes.data(), bytes.size(), false, again, value, &reason)) {
        std::fprintf(stderr, "a played game does not load again: %s\n", reason.c_str());
        std::abort();
    }
    free_game_objects(again);
    free_game_objects(game);
    return 0;
}

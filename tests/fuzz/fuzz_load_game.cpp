// Fuzz target: loading a game from untrusted bytes must fail cleanly or give a game
// whose objects are all owned and consistent (freed here without leaks).
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "fuzz_input.hpp"
#include "persist/archive_bytes.hpp"
#include "persist/map_files.hpp"
#include "world/city.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game_container game;
    int value = 0;
    if (load_game_bytes(reinterpret_cast<const char*>(data), size,
                        fuzz_input_is_compressed(data, size), game, value)) {
        // Forecasts read the loaded cities, tables and map.
        for (civilization* c : game.civs)
            for (const auto& entry : c->cities)
                game.city_production_turns(*entry.second, entry.second->production);
        free_game_objects(game);
    }
    return 0;
}

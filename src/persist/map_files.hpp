// Saving and loading maps and games as bzip2-compressed binary archives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class map;
class game_container;

// What saving does with a file already there: replace it, or keep it as NAME.map.bak.
enum previous_map_file { previous_replaced, previous_kept_as_bak };

// Writes save_dir() + name + ".map" through a temporary file, so a failed save
// leaves any existing file untouched. On failure prints "Could not save map %s: %s.\n",
// stores the reason in *error when given, and returns false. Names that would
// leave the save directory are refused.
bool save_map(const char* name, const std::string& ruleset_name, const map& m,
              std::string* error = nullptr, previous_map_file previous = previous_replaced);
// Writes a map file at path as save_map does, without printing; false with the reason.
bool write_map_file(const std::string& path, const map& m, std::string& reason,
                    const std::string& backup = std::string());
// Writes m to path, in any directory, as save_map does (reporting a failure the same way).
bool save_map_file(const std::string& path, const map& m, std::string* error = nullptr,
                   const std::string& backup = std::string());
// What loading a map file tells besides success: why it failed, and how many
// units and cities the file held, which the loaded map does not keep.
struct map_load_report {
    std::string error;
    std::size_t units_left_out = 0;
    std::size_t cities_left_out = 0;
    // Bytes the file holds after the map, which loading skips: decompressed ones, and
    // from a part that is no sound bzip2 stream on, the file's own.
    std::uint64_t bytes_after_map = 0;
};

// Loads into a fresh map and replaces m only on success; on failure prints
// "Could not load map %s: %s.\n" and returns false with m unchanged. The
// report, when given, is filled in either case.
// A map file with bytes after the map loads, with a warning ("Map %s: N bytes after the
// map were ignored.\n", "1 byte ... was"), be they inside the map's bzip2 stream, in
// later streams, or no bzip2 stream at all (counted as they lie in the file); a saved game
// is refused as "not a map file (it is a saved game)".
bool load_map(const char* path, map& m, map_load_report* report = nullptr);
// Loads as load_map does without printing anything.
bool read_map_file(const char* path, map& m, map_load_report& report);
// "N bytes after the map were ignored", "1 byte after the map was ignored".
std::string trailing_bytes_warning(const map_load_report& report);

// Writes saved_games_dir() + the dated game file name; failures as with save_map.
bool save_game(const char* name, const std::string& ruleset_name, const game_container& game,
               int value, std::string* error = nullptr);
// Loads into a fresh game state and, only when every check passed, moves its tables (and
// the rule records outside them that the game stored, into outside_records), map,
// civilizations and numbers into game (listeners and diplomats stay). The loaded
// civilizations and map are new heap objects that the caller owns from then on (see
// free_game_objects); the previous ones are not deleted. On failure prints
// "Could not load game %s: %s.\n" and returns false with game unchanged.
bool load_game(const char* path, game_container& game, int& value);

// Deletes the civilizations (with their units and cities), the map and the outside rule
// records of a game, as loading created them, and leaves the game without any.
void free_game_objects(game_container& game);

// Why a map name would not stay inside the save directory (empty, "." or "..",
// or holding a slash) or is not UTF-8 text, in words; "" for a name that does.
std::string map_name_refusal(const std::string& name);
// True when a map name stays inside the save directory: no refusal.
bool is_valid_map_name(const std::string& name);

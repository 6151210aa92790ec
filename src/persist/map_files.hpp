// Saving and loading maps and games as bzip2-compressed binary archives.
#pragma once

#include <string>

class map;
class game_container;

// Writes save_dir() + name + ".map" through a temporary file, so a failed save
// leaves any existing file untouched. On failure prints "Could not save map %s: %s.\n",
// stores the reason in *error when given, and returns false. Names that would
// leave the save directory are refused.
bool save_map(const char* name, const std::string& ruleset_name, const map& m,
              std::string* error = nullptr);
// Loads into a fresh map and replaces m only on success; on failure prints
// "Could not load map %s: %s.\n" and returns false with m unchanged.
bool load_map(const char* path, map& m);

bool save_game(const char* name, const std::string& ruleset_name, const game_container& game,
               int value, std::string* error = nullptr);
bool load_game(const char* path, game_container& game, int& value);

// True when a map name stays inside the save directory (no slash, not "." or "..", not empty).
bool is_valid_map_name(const std::string& name);

// Loading maps and games from bytes in memory: a whole file, or (compressed = false)
// the archive inside its bzip2 stream. Quiet: the reason of a failure goes to *error.
#pragma once

#include <cstddef>
#include <string>

class map;
class game_container;

bool load_map_bytes(const char* data, std::size_t size, bool compressed, map& m,
                    std::string* error = nullptr);
bool load_game_bytes(const char* data, std::size_t size, bool compressed, game_container& game,
                     int& value, std::string* error = nullptr);

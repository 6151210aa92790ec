// Reading a command's map file with the tool's own messages.
#pragma once

#include <string>

class map;

// Loads the map file at path into m; a failure prints "tessaria-maptool: Could not load
// map PATH: REASON." and a file with bytes after the map a warning line, both on stderr.
bool load_tool_map(const std::string& path, map& m);

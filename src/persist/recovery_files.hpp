// The recovery folder under the save directory, where the editor keeps copies of
// maps with unsaved changes: NAME.map for the map NAME, unnamed.map for a map
// that has no name yet.
#pragma once

#include <string>
#include <vector>

// save_dir() + "recovery/"; created by make_recovery_dir.
std::string recovery_dir();
// Creates the folder when it is missing; why it is not there to write into (the
// save folder is read-only, say), or "" when it is.
std::string make_recovery_dir();
// Where the copy of the map with that name goes.
std::string recovery_path(const std::string& map_name);
// The map name a copy was written for ("" for unnamed.map).
std::string recovered_map_name(const std::string& path);
// The copies there, newest first (by modification time, then by name).
std::vector<std::string> list_recovery_copies();

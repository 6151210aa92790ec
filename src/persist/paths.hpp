// The directories the program reads and writes, relative to the working directory;
// the save directory can be moved elsewhere (the user's folder of an installed editor).
#pragma once

#include <string>
#include <vector>

std::string ruleset_path(const std::string& ruleset_name, const std::string& suffix);
std::string rules_path(const std::string& ruleset_name);
// "./saves/" unless set_save_dir moved it; made when missing.
std::string save_dir();
// Where save_dir points from now on (ending in '/'); "" returns to "./saves/".
void set_save_dir(const std::string& dir);
std::string maps_dir(const std::string& ruleset_name);
std::string saved_games_dir(const std::string& ruleset_name);
// 0 when the directory exists or was created, 1 after a reported error.
int ensure_dir(const std::string& path);

// Regular files of a directory whose lower-cased extension equals extension
// (any file when it is empty), sorted by file name.
std::vector<std::string> list_files(const std::string& directory, const std::string& extension);

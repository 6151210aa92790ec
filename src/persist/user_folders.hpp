// The user's own folders, as the XDG base directory rules name them: data
// (maps) under $XDG_DATA_HOME, settings under $XDG_CONFIG_HOME, each with
// the fallback under the home folder when the variable is unset, empty or
// not an absolute path.
#pragma once

#include <string>

// $XDG_DATA_HOME/tessaria-mapedit/ or ~/.local/share/tessaria-mapedit/.
std::string user_data_dir();
// $XDG_CONFIG_HOME/tessaria-mapedit/ or ~/.config/tessaria-mapedit/.
std::string user_config_dir();
// user_data_dir() + "saves/": maps and recovery copies of an installed editor.
std::string user_save_dir();

// Creates the folder and the ones it lies in; 0 when it exists afterwards,
// 1 after "Could not create %s: %s\n".
int ensure_dirs(const std::string& path);

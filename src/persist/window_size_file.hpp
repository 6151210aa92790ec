// The editor window's size kept for the next start: one line "WIDTHxHEIGHT"
// in the file "window-size" of the user's config folder.
#pragma once

#include <string>

// user_config_dir() + "window-size".
std::string window_size_path();
// The size in the file; false (w and h untouched) when it is missing or is
// not two whole numbers from 1 to 16384 in that form.
bool read_window_size(const std::string& path, int& w, int& h);
// Writes the size through a temporary file renamed into place, making the
// folder when missing; false after a message on standard error.
bool write_window_size(const std::string& path, int w, int h);

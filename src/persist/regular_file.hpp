// Opening a file for loading only when it is a regular file.
#pragma once

#include <string>

namespace persist {

// Opens path for reading without blocking (a FIFO or a device could wait for ever), checks
// the type of the opened file and returns its descriptor, blocking again. Anything but a
// regular file is closed and refused: throws std::runtime_error with the reason.
int open_regular_file(const std::string& path);

} // namespace persist

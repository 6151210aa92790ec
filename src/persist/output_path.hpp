// Whether a path may be written as an output file: only a regular file is replaced, and
// a missing one created; a FIFO, a device, a folder or a link is never written through.
#pragma once

#include <string>

namespace persist {

// Why path cannot be an output file ("a FIFO, not a regular file", ...); "" when it is a
// regular file or does not exist.
std::string output_path_refusal(const std::string& path);

} // namespace persist

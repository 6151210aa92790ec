// The temporary files a save writes before it replaces its target: short hidden names in
// the target's folder that carry the writer's process id, so that the temporaries of a
// writer that died can be told from those of one still writing.
#pragma once

#include <string>

namespace persist {

// A new empty file ".tess-save-<pid>-XXXXXX" in the folder of path, readable as a plainly
// created file would be; its name does not grow with the target's. Throws
// std::runtime_error with the system's reason.
std::string create_save_temporary(const std::string& path);

// Deletes the save temporaries in the folder of path whose process no longer runs; those
// of running processes, this one included, stay. Quiet: what cannot be read or deleted
// is left.
void remove_stale_save_temporaries(const std::string& path);

} // namespace persist

// A file's identity from stat.
#include "persist/file_identity.hpp"

#include <sys/stat.h>

// Copies the stat fields; when stat fails for whatever reason the default identity comes back, so
// two failed lookups compare equal.
file_identity identity_of(const std::string& path) {
    file_identity id;
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return id;
    id.exists = true;
    id.size = std::uint64_t(st.st_size);
    id.mtime_s = std::int64_t(st.st_mtim.tv_sec);
    id.mtime_ns = std::int64_t(st.st_mtim.tv_nsec);
    id.inode = std::uint64_t(st.st_ino);
    id.device = std::uint64_t(st.st_dev);
    return id;
}

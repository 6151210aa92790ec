// What tells one state of a file from another without reading it: its size, its
// modification time to the nanosecond, and its inode and device (a file replaced by a
// rename is another inode). Kept when a map is loaded or saved, so that a later save can
// tell whether another program wrote the file meanwhile.
#pragma once

#include <cstdint>
#include <string>

struct file_identity {
    bool exists = false; // false also for "not known"
    std::uint64_t size = 0;
    std::int64_t mtime_s = 0;
    std::int64_t mtime_ns = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;

    bool operator==(const file_identity& o) const {
        return exists == o.exists && size == o.size && mtime_s == o.mtime_s &&
               mtime_ns == o.mtime_ns && inode == o.inode && device == o.device;
    }
    bool operator!=(const file_identity& o) const { return !(*this == o); }
};

// The identity of the file at path now (exists false when there is none).
file_identity identity_of(const std::string& path);

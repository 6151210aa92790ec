// What a fuzz input is: a whole file when it starts like a bzip2 stream, otherwise the
// archive that a file's bzip2 stream holds (so that mutations reach the archive reader).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

inline bool fuzz_input_is_compressed(const std::uint8_t* data, std::size_t size) {
    return size >= 3 && std::memcmp(data, "BZh", 3) == 0;
}

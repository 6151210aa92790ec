// bzip2 streams made in memory for the tests, as the writer makes them (block size 9,
// work factor 30).
#pragma once

#include <bzlib.h>

#include <stdexcept>
#include <string>

namespace persist_test {

inline std::string bzip2_of(const std::string& bytes) {
    std::string packed(bytes.size() + bytes.size() / 100 + 600, '\0');
    unsigned length = unsigned(packed.size());
    if (BZ2_bzBuffToBuffCompress(&packed[0], &length, const_cast<char*>(bytes.data()),
                                 unsigned(bytes.size()), 9, 0, 30) != BZ_OK)
        throw std::runtime_error("bzip2 compression failed");
    packed.resize(length);
    return packed;
}

} // namespace persist_test

// The file ends of the archive stream stack: writing through bzip2 into a temporary
// file that replaces the target only when complete, and reading a file's bzip2 stream
// into memory.
#pragma once

#include "persist/memory_input.hpp"

#include <boost/archive/binary_oarchive.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace persist {

// Writes path: a binary file stream on a temporary file in the same directory (after the
// temporaries of dead writers there are removed), a
// filtering stream with the bzip2 compressor (block size 9, work factor 30, 4096-byte
// buffer), a binary_oarchive with flags 0 on which body inserts; the temporary file is
// renamed over path after the archive, the bzip2 stream and the file are complete. On
// any failure the temporary file is removed, reason says why and the result is false.
bool write_archive_file(const std::string& path,
                        const std::function<void(boost::archive::binary_oarchive&)>& body,
                        std::string& reason);

// Reads the bzip2 stream of the regular file at path into out; throws on any failure.
void read_archive_file(const std::string& path, std::uint64_t limit, memory_chunks& out);

} // namespace persist

// The file ends of the archive stream stack: writing through bzip2 into a temporary
// file that replaces the target only when complete, and reading a file's bzip2 stream
// as it is parsed.
#pragma once

#include "persist/archive_input.hpp"

#include <boost/archive/binary_oarchive.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace persist {

// Writes path, which must be a regular file or not exist (anything else is refused
// before any work): a binary file stream on a temporary file in the same directory (after the
// temporaries of dead writers there are removed), a
// filtering stream with the bzip2 compressor (block size 9, work factor 30, 4096-byte
// buffer), a binary_oarchive with flags 0 on which body inserts; the temporary file is
// renamed over path after the archive, the bzip2 stream and the file are complete. With
// a backup path, a file already at path is first kept there (replacing an older one).
// On any failure the temporary file is removed, reason says why and the result is false.
bool write_archive_file(const std::string& path,
                        const std::function<void(boost::archive::binary_oarchive&)>& body,
                        std::string& reason, const std::string& backup = std::string());

// The reason a file of no bytes at all is refused with.
extern const char empty_file_reason[];

// Reads the archive in the bzip2 stream of the regular file at path through parse (see
// parse_bzip2); throws on any failure (empty_file_reason for an empty file).
void read_archive_file(const std::string& path, std::uint64_t limit,
                       const std::function<void(archive_input&)>& parse);

} // namespace persist

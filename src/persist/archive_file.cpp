// Writing archives safely and reading them as they are parsed.
#include "persist/archive_file.hpp"

#include "persist/output_path.hpp"
#include "persist/regular_file.hpp"
#include "persist/save_temporaries.hpp"

#include <boost/filesystem/operations.hpp>
#include <boost/iostreams/categories.hpp>
#include <boost/iostreams/device/file_descriptor.hpp>
#include <boost/iostreams/filter/bzip2.hpp>
#include <boost/iostreams/filtering_stream.hpp>
#include <boost/iostreams/stream.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace persist {

namespace {

std::string system_error_text(int err) {
    return err ? std::strerror(err) : "write error";
}

// The file stream as the chain's device, throwing on a failed write: a device that
// silently takes fewer bytes would leave the compressor waiting for room forever.
class checked_file_sink {
public:
    typedef char char_type;
    typedef boost::iostreams::sink_tag category;

    checked_file_sink(std::ofstream& file, const std::string& path) : file_(&file), path_(&path) {}
    std::streamsize write(const char* s, std::streamsize n) {
        errno = 0;
        file_->write(s, n);
        if (!*file_)
            throw std::runtime_error("could not write " + *path_ + ": " + system_error_text(errno));
        return n;
    }

private:
    std::ofstream* file_;
    const std::string* path_;
};

void sync_file(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        throw std::runtime_error(std::strerror(errno));
    const int rc = fsync(fd);
    const int err = errno;
    close(fd);
    if (rc != 0)
        throw std::runtime_error("could not write " + path + ": " + std::strerror(err));
}

void write_through(const std::string& temporary,
                   const std::function<void(boost::archive::binary_oarchive&)>& body) {
    namespace io = boost::iostreams;
    std::ofstream file(temporary, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!file)
        throw std::runtime_error(std::strerror(errno));
    {
        io::filtering_ostream out;
        out.push(io::bzip2_compressor(io::bzip2_params(9, 30), 4096));
        out.push(checked_file_sink(file, temporary), 4096);
        {
            boost::archive::binary_oarchive archive(out, 0);
            body(archive);
        }
        // Closing the chain finishes the bzip2 stream.
        out.reset();
    }
    errno = 0;
    file.close();
    if (file.fail())
        throw std::runtime_error("could not write " + temporary + ": " + system_error_text(errno));
    sync_file(temporary);
}

// Makes backup a second name of the file at path (a copy where the file system has no
// hard links); nothing to do when path does not exist.
void keep_previous(const std::string& path, const std::string& backup) {
    namespace fs = boost::filesystem;
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return;
    if (std::remove(backup.c_str()) != 0 && errno != ENOENT)
        throw std::runtime_error("could not replace " + backup + ": " + std::strerror(errno));
    if (link(path.c_str(), backup.c_str()) == 0)
        return;
    boost::system::error_code ec;
    fs::copy_file(path, backup, ec);
    if (ec)
        throw std::runtime_error("could not keep " + backup + ": " + ec.message());
}

} // namespace

bool write_archive_file(const std::string& path,
                        const std::function<void(boost::archive::binary_oarchive&)>& body,
                        std::string& reason, const std::string& backup) {
    reason = persist::output_path_refusal(path);
    if (!reason.empty())
        return false;
    std::string temporary;
    try {
        remove_stale_save_temporaries(path);
        temporary = create_save_temporary(path);
        write_through(temporary, body);
        if (!backup.empty())
            keep_previous(path, backup);
        if (std::rename(temporary.c_str(), path.c_str()) != 0)
            throw std::runtime_error(std::strerror(errno));
        return true;
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (!temporary.empty())
        std::remove(temporary.c_str());
    return false;
}

void read_archive_file(const std::string& path, std::uint64_t limit,
                       const std::function<void(archive_input&)>& parse) {
    namespace io = boost::iostreams;
    io::file_descriptor_source source(open_regular_file(path), io::close_handle);
    io::stream<io::file_descriptor_source> file(source);
    parse_bzip2(file, limit, parse);
}

} // namespace persist

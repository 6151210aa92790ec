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
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace persist {

namespace {

// The temporary file's descriptor as the chain's device: every write is taken whole or
// throws with the system's reason (a full disk says so), since a device that silently
// takes fewer bytes would leave the compressor waiting for room forever.
class checked_file_sink {
public:
    typedef char char_type;
    typedef boost::iostreams::sink_tag category;

    explicit checked_file_sink(int fd) : fd_(fd) {}
    std::streamsize write(const char* s, std::streamsize n) {
        std::streamsize done = 0;
        while (done < n) {
            const ssize_t w = ::write(fd_, s + done, std::size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                fail(w < 0 ? errno : ENOSPC);
            done += w;
        }
        return n;
    }
    // The reason alone: the caller names the file (not its temporary).
    [[noreturn]] void fail(int err) const { throw std::runtime_error(std::strerror(err)); }

private:
    int fd_;
};

// Closes the descriptor on every way out.
struct fd_holder {
    int fd;
    ~fd_holder() {
        if (fd >= 0)
            close(fd);
    }
};

void write_through(const std::string& temporary,
                   const std::function<void(boost::archive::binary_oarchive&)>& body) {
    namespace io = boost::iostreams;
    fd_holder file{open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC)};
    if (file.fd < 0)
        throw std::runtime_error(std::strerror(errno));
    const checked_file_sink sink(file.fd);
    {
        io::filtering_ostream out;
        out.push(io::bzip2_compressor(io::bzip2_params(9, 30), 4096));
        out.push(sink, 4096);
        {
            boost::archive::binary_oarchive archive(out, 0);
            body(archive);
        }
        // Closing the chain finishes the bzip2 stream.
        out.reset();
    }
    if (fsync(file.fd) != 0)
        sink.fail(errno);
    const int fd = file.fd;
    file.fd = -1;
    if (close(fd) != 0)
        sink.fail(errno);
}

// Makes backup a second name of the file at path (a copy where the file system has no
// hard links); nothing to do when path does not exist. The new name is made beside it
// and renamed over backup, so that two saves of one name at once both keep one.
void keep_previous(const std::string& path, const std::string& backup) {
    namespace fs = boost::filesystem;
    const std::string second = create_save_temporary(backup);
    std::remove(second.c_str()); // the name is this process's alone; link needs it free
    if (link(path.c_str(), second.c_str()) != 0) {
        if (errno == ENOENT)
            return;
        boost::system::error_code ec;
        fs::copy_file(path, second, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::remove(second.c_str());
            if (ec == boost::system::errc::no_such_file_or_directory)
                return;
            throw std::runtime_error("could not keep " + backup + ": " + ec.message());
        }
    }
    const int renamed = std::rename(second.c_str(), backup.c_str());
    const int err = errno;
    // Renaming onto another name of the same file does nothing: the second name stays.
    std::remove(second.c_str());
    if (renamed != 0)
        throw std::runtime_error("could not replace " + backup + ": " + std::strerror(err));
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

const char empty_file_reason[] = "empty file";

void read_archive_file(const std::string& path, std::uint64_t limit,
                       const std::function<void(archive_input&)>& parse) {
    namespace io = boost::iostreams;
    io::file_descriptor_source source(open_regular_file(path), io::close_handle);
    struct stat st;
    if (fstat(source.handle(), &st) == 0 && st.st_size == 0)
        throw std::runtime_error(empty_file_reason);
    io::stream<io::file_descriptor_source> file(source);
    parse_bzip2(file, limit, parse);
}

} // namespace persist

// Atomic output files, the refusal to write over an input, the progress line.
#include "maptool/tool_output.hpp"

#include "persist/output_path.hpp"
#include "persist/save_temporaries.hpp"

#include <boost/filesystem.hpp>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Handles the tool's messages on stderr and its output files. A file's content goes to a temporary
// that takes the target's name only after the callback, the flush to disk and the close have all
// succeeded; otherwise the temporary is removed and the caller gets a reason. The check against
// inputs is separate, so a command that must keep its input has to call it before writing.
int tool_failure(const char* format, ...) {
    std::fputs("tessaria-maptool: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    return status_failed;
}

bool names_an_input(const std::string& output, const std::vector<std::string>& inputs) {
    namespace fs = boost::filesystem;
    boost::system::error_code ec;
    for (const std::string& input : inputs) {
        // Compares the files themselves, so a link to an input counts as that input. The
        // comparison of normalized paths below still answers when this lookup fails: maps/../a.map
        // equals a.map.
        if (fs::equivalent(output, input, ec) && !ec)
            return true;
        if (fs::absolute(output).lexically_normal() == fs::absolute(input).lexically_normal())
            return true;
    }
    return false;
}

bool write_file_atomically(const std::string& path,
                           const std::function<bool(std::FILE*, std::string&)>& body,
                           std::string& reason) {
    reason = persist::output_path_refusal(path);
    if (!reason.empty())
        return false;
    std::string name;
    try {
        persist::remove_stale_save_temporaries(path);
        name = persist::create_save_temporary(path);
    } catch (const std::exception& e) {
        reason = std::string("cannot create a file beside it: ") + e.what();
        return false;
    }
    const int fd = open(name.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        std::remove(name.c_str());
        return false;
    }
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        reason = std::strerror(errno);
        close(fd);
        std::remove(name.c_str());
        return false;
    }
    bool ok = body(file, reason);
    // Reads errno, so it has to run directly after the call that failed.
    auto failed = [&] {
        ok = false;
        reason = std::strerror(errno);
    };
    // fflush empties the stdio buffer into the descriptor and fsync waits for the disk; both come
    // before the rename, so the target's name never moves to data still unwritten.
    if (ok && (std::fflush(file) != 0 || fsync(fileno(file)) != 0))
        failed();
    // The stream is closed even after a failure, but an earlier reason is kept.
    if (std::fclose(file) != 0 && ok)
        failed();
    if (ok && std::rename(name.c_str(), path.c_str()) != 0)
        failed();
    if (!ok)
        std::remove(name.c_str());
    return ok;
}

progress_line::progress_line(const std::string& what) : what_(what), shown_(isatty(2) != 0) {
    if (shown_)
        std::fprintf(stderr, "%s...", what_.c_str());
}

progress_line::~progress_line() {
    if (shown_)
        std::fprintf(stderr, "\r%s... done\n", what_.c_str());
}

void progress_line::update(long long done, long long total) {
    if (!shown_ || total <= 0)
        return;
    // Multiplies before dividing, since 1 / 3 would be 0 in integers while 100 / 3 gives 33.
    const int percent = int(done * 100 / total);
    if (percent == last_percent_)
        return;
    last_percent_ = percent;
    std::fprintf(stderr, "\r%s... %d%%", what_.c_str(), percent);
}

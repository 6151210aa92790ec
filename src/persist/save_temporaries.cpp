// Creating save temporaries and removing those their writers left behind.
#include "persist/save_temporaries.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace persist {

namespace {

// Creates uniquely named temporaries beside a save's target and clears out those whose writer has
// died. The process id in the name links both halves: creation writes it, and the clean-up parses
// it back and asks the system whether that process exists. A change to the name's pattern must
// therefore be made in the parser as well.
const char temporary_prefix[] = ".tess-save-";

// The folder part of path with its slash, or empty for the working directory.
std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The writer's process id of a save temporary's name, or 0 for any other name.
pid_t writer_of(const char* name) {
    const std::size_t prefix = sizeof temporary_prefix - 1;
    if (std::strncmp(name, temporary_prefix, prefix) != 0)
        return 0;
    const char* p = name + prefix;
    long pid = 0;
    const char* digits = p;
    for (; *p >= '0' && *p <= '9' && p - digits < 10; ++p)
        pid = pid * 10 + (*p - '0');
    // ".tess-save-412-a1B2c3" yields 412. An eleventh digit stops the loop short of the dash, so
    // such a name yields 0.
    if (p == digits || *p != '-' || std::strlen(p + 1) != 6 || pid <= 0 || pid > 0x7fffffff)
        return 0;
    return pid_t(pid);
}

bool process_gone(pid_t pid) {
    // Signal 0 only probes. A process of another user fails with EPERM, not ESRCH, and so counts
    // as running.
    return kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

std::string create_save_temporary(const std::string& path) {
    const std::string pattern =
        folder_of(path) + temporary_prefix + std::to_string(long(getpid())) + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0)
        throw std::runtime_error(std::strerror(errno));
    // The mask can only be read by setting it, so it is put back at once. mkstemp creates the file
    // for its owner alone; a mask of 022 widens that to 0644.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    return std::string(name.data());
}

void remove_stale_save_temporaries(const std::string& path) {
    const std::string folder = folder_of(path);
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    // Names are gathered first and unlinked after closedir, so the folder does not change while it
    // is being read.
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir)) {
        const pid_t writer = writer_of(entry->d_name);
        if (writer != 0 && process_gone(writer))
            stale.push_back(folder + entry->d_name);
    }
    closedir(dir);
    for (const std::string& name : stale)
        unlink(name.c_str());
}

} // namespace persist

// Opening files for loading: the type check on the opened descriptor, not on the name,
// so that an entry replaced after it was listed cannot slip through.
#include "persist/regular_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace persist {

int open_regular_file(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw std::runtime_error(std::strerror(errno));
    struct stat st;
    if (fstat(fd, &st) != 0) {
        const int err = errno;
        close(fd);
        throw std::runtime_error(std::strerror(err));
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        throw std::runtime_error(S_ISDIR(st.st_mode) ? "a directory, not a file"
                                                     : "not a regular file");
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

} // namespace persist

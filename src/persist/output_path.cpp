// The output check: on the entry itself (lstat), so that a link such as /dev/stdout is
// refused whatever it points to; renaming over it would replace the link, not its file.
#include "persist/output_path.hpp"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace persist {

namespace {

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISLNK(mode))
        return "a symbolic link";
    return "a special file";
}

} // namespace

std::string output_path_refusal(const std::string& path) {
    if (path.empty())
        return "the name is empty";
    if (path.back() == '/')
        return "a folder, not a regular file";
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? std::string() : std::string(std::strerror(errno));
    if (S_ISREG(st.st_mode))
        return std::string();
    return std::string(kind_of(st.st_mode)) + ", not a regular file";
}

} // namespace persist

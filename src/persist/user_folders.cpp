// The user's data and config folders from the environment.
#include "persist/user_folders.hpp"

#include <boost/filesystem/operations.hpp>

#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

// Builds folder paths as strings that end in a slash, so a file name can be appended directly. The
// environment is read again on each call, and the disk is touched only by ensure_dirs.
const char app_folder[] = "tessaria-mapedit/";

std::string home_dir() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; the password database is asked next, and "/" is the last
    // resort.
    if (home && *home)
        return home;
    const passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "/";
}

// $variable when it is an absolute path, else the home folder + fallback.
std::string base_dir(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    std::string dir = value && value[0] == '/' ? std::string(value) : home_dir() + "/" + fallback;
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

} // namespace

std::string user_data_dir() {
    return base_dir("XDG_DATA_HOME", ".local/share") + app_folder;
}

std::string user_config_dir() {
    return base_dir("XDG_CONFIG_HOME", ".config") + app_folder;
}

std::string user_save_dir() {
    return user_data_dir() + "saves/";
}

int ensure_dirs(const std::string& path) {
    boost::system::error_code ec;
    boost::filesystem::create_directories(path, ec);
    // Judged by ec and a second look, since create_directories also returns false for a folder
    // that already exists.
    if (!ec && boost::filesystem::is_directory(path, ec))
        return 0;
    std::fprintf(stderr, "Could not create %s: %s\n", path.c_str(),
                 ec ? ec.message().c_str() : "Not a directory");
    return 1;
}

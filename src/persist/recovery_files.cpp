// Names and listing of the recovery copies.
#include "persist/recovery_files.hpp"

#include "persist/paths.hpp"

#include <boost/filesystem/operations.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <utility>

namespace {

// Turns map names into recovery file paths and back, and lists the copies present. Every path
// starts from save_dir(), asked afresh each time, so the recovery folder follows a moved save
// directory. Asking for a path may create the save directory but not the recovery folder inside
// it; make_recovery_dir has to succeed before a copy is written.
const char unnamed_stem[] = "unnamed";
const char map_extension[] = ".map";

} // namespace

std::string recovery_dir() {
    return save_dir() + "recovery/";
}

std::string make_recovery_dir() {
    const std::string dir = recovery_dir();
    // An existing entry is no failure here; the stat below decides whether it is a folder.
    if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
        return "could not create " + dir + ": " + std::strerror(errno);
    struct stat st;
    if (stat(dir.c_str(), &st) != 0)
        return "could not create " + dir + ": " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode))
        return dir + " is not a folder";
    return std::string();
}

std::string recovery_path(const std::string& map_name) {
    return recovery_dir() + (map_name.empty() ? unnamed_stem : map_name) + map_extension;
}

std::string recovered_map_name(const std::string& path) {
    const std::string file = boost::filesystem::path(path).filename().string();
    // sizeof counts the closing null, hence 5 - 1 = 4; "north.map" has 9 characters and keeps the
    // first 5.
    const std::string::size_type ext = sizeof map_extension - 1;
    const std::string stem =
        file.size() >= ext && file.compare(file.size() - ext, ext, map_extension) == 0
            ? file.substr(0, file.size() - ext)
            : file;
    return stem == unnamed_stem ? std::string() : stem;
}

std::vector<std::string> list_recovery_copies() {
    std::vector<std::pair<std::time_t, std::string>> found;
    for (const std::string& path : list_files(recovery_dir(), map_extension)) {
        boost::system::error_code ec;
        const std::time_t when = boost::filesystem::last_write_time(path, ec);
        // A copy whose time cannot be read gets 0 and so sorts behind those with a real date.
        found.emplace_back(ec ? 0 : when, path);
    }
    // Stability matters: list_files delivers the paths by name, and equal times keep that order.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> paths;
    for (const auto& f : found)
        paths.push_back(f.second);
    return paths;
}

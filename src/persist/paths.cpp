// Directory names of rulesets and saves, directory creation and listing.
#include "persist/paths.hpp"

#include "persist/user_folders.hpp"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/filesystem.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>

// Builds the paths of rulesets and saves, creates the save directory on demand and lists a
// directory's files. The ruleset functions only join strings: the name "x" gives
// "./rulesets/x/rules". Maps and saved games share one folder, whichever ruleset is named. That
// folder depends on a variable shared by the whole process, so set_save_dir has to run before a
// path is asked for, as strings handed out earlier do not follow the move.
std::string ruleset_path(const std::string& ruleset_name, const std::string& suffix) {
    return "./rulesets/" + ruleset_name + suffix;
}

std::string rules_path(const std::string& ruleset_name) {
    return ruleset_path(ruleset_name, "/rules");
}

namespace {

const char working_saves[] = "./saves/";
std::string moved_save_dir; // empty: working_saves

} // namespace

std::string save_dir() {
    if (moved_save_dir.empty()) {
        ensure_dir(working_saves);
        return working_saves;
    }
    // A folder of the user's, which may lie several levels below existing ones.
    ensure_dirs(moved_save_dir);
    return moved_save_dir;
}

void set_save_dir(const std::string& dir) {
    moved_save_dir = dir;
    // Callers append file names directly, so "/home/maps" has to become "/home/maps/"; the empty
    // string stays empty because it selects the default.
    if (!moved_save_dir.empty() && moved_save_dir.back() != '/')
        moved_save_dir += '/';
}

std::string maps_dir(const std::string&) {
    return save_dir();
}

std::string saved_games_dir(const std::string&) {
    return save_dir();
}

int ensure_dir(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0)
        return 0;
    // Only a missing entry leads to mkdir, which makes one level and fails when the parent is
    // missing.
    if (errno == ENOENT) {
        if (mkdir(path.c_str(), 0755) == 0)
            return 0;
        std::fprintf(stderr, "Could not create %s: %s\n", path.c_str(), std::strerror(errno));
        return 1;
    }
    std::fprintf(stderr, "Could not stat %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
}

std::vector<std::string> list_files(const std::string& directory, const std::string& extension) {
    namespace fs = boost::filesystem;
    std::vector<fs::path> kept;
    boost::system::error_code ec;
    const fs::path dir(directory);
    if (!fs::exists(dir, ec) || ec)
        return {};
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (!fs::is_regular_file(it->status()))
            continue;
        // The extension keeps its dot and only the file's side is lowered: "A.MAP" matches ".map",
        // but an argument of ".MAP" would match nothing.
        if (!extension.empty() &&
            boost::algorithm::to_lower_copy(p.extension().string()) != extension)
            continue;
        kept.push_back(p);
    }
    // Directory iteration promises no order, so the sort is what makes the result repeatable.
    std::sort(kept.begin(), kept.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    std::vector<std::string> result;
    result.reserve(kept.size());
    for (const fs::path& p : kept)
        result.push_back(p.string());
    return result;
}

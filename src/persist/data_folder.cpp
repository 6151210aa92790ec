// Finding the data folder and the save folder, and entering them.
#include "persist/data_folder.hpp"

#include "persist/paths.hpp"
#include "persist/user_folders.hpp"

#include <boost/filesystem/operations.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace fs = boost::filesystem;

namespace {

// Decides which folder the data is read from and where maps are kept, then applies that choice to
// the process. find_data_places only looks and returns a data_places; enter_data_places then
// changes the working folder and sets the save folder. Other folders are stored as absolute paths,
// since a relative one would mean something else after the chdir.
bool is_dir(const fs::path& p) {
    boost::system::error_code ec;
    return fs::is_directory(p, ec);
}

bool same_folder(const std::string& a, const std::string& b) {
    boost::system::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

std::string absolute_dir(const std::string& dir) {
    return fs::absolute(dir).lexically_normal().string();
}

} // namespace

bool holds_data(const std::string& dir) {
    return is_dir(fs::path(dir) / "gfx") && is_dir(fs::path(dir) / "rulesets");
}

std::string program_dir() {
    boost::system::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string installed_data_dir(const std::string& program) {
    // Without this test an unknown program folder would give ../share/tessaria-mapedit relative to
    // the working folder.
    return program.empty() ? std::string()
                           : (fs::path(program) / ".." / "share" / "tessaria-mapedit").string();
}

data_places find_data_places(const std::string& named, const std::string& program) {
    data_places places;
    if (!named.empty()) {
        // A named folder that does not exist counts as a different one, so the failure shows up
        // later, at the chdir.
        if (!same_folder(named, "."))
            places = data_places{absolute_dir(named), fs::absolute(user_save_dir()).string()};
        return places;
    }
    if (holds_data("."))
        return places;
    const std::string installed = installed_data_dir(program);
    if (!installed.empty() && holds_data(installed))
        places = data_places{absolute_dir(installed), fs::absolute(user_save_dir()).string()};
    return places;
}

int enter_data_places(const data_places& places) {
    if (!places.in_working_folder() && chdir(places.data_dir.c_str()) != 0) {
        std::fprintf(stderr, "Could not enter the data folder %s: %s\n", places.data_dir.c_str(),
                     std::strerror(errno));
        return 1;
    }
    // Reached only after the folder was entered, so a failure leaves the save folder as it was.
    set_save_dir(places.save_dir);
    return 0;
}

void make_save_dir_with_samples(const data_places& places) {
    if (places.save_dir.empty() || is_dir(places.save_dir) || ensure_dirs(places.save_dir) != 0)
        return;
    const fs::path samples = fs::path(places.data_dir) / "maps";
    for (const std::string& file : list_files(samples.string(), ".map")) {
        boost::system::error_code ec;
        // The error code keeps one failed copy from stopping the others.
        fs::copy_file(file, fs::path(places.save_dir) / fs::path(file).filename(), ec);
        if (ec)
            std::fprintf(stderr, "Could not copy %s: %s\n", file.c_str(), ec.message().c_str());
    }
}

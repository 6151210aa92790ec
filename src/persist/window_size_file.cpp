// Reading and writing the remembered window size.
#include "persist/window_size_file.hpp"

#include "persist/save_temporaries.hpp"
#include "persist/user_folders.hpp"

#include <boost/filesystem/path.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <stdexcept>

namespace {

// Keeps a window size as one line of text. Reading checks form, then range, and sets the outputs
// last, so a refused file leaves them alone. Writing fills a temporary file and renames it over
// the target, so the old size stays in place until the new one is complete.
const int largest_side = 16384;

} // namespace

std::string window_size_path() {
    return user_config_dir() + "window-size";
}

bool read_window_size(const std::string& path, int& w, int& h) {
    std::ifstream in(path);
    std::string line;
    // The longest accepted size, 16384x16384, takes 11 characters, which leaves 5 for trailing
    // white space such as a carriage return.
    if (!in || !std::getline(in, line) || line.size() > 16)
        return false;
    std::smatch m;
    static const std::regex form("([0-9]{1,5})x([0-9]{1,5})\\s*");
    if (!std::regex_match(line, m, form))
        return false;
    // The pattern allows at most five digits, so std::stoi sees no more than 99999 and cannot
    // overflow.
    const int rw = std::stoi(m[1].str()), rh = std::stoi(m[2].str());
    if (rw < 1 || rh < 1 || rw > largest_side || rh > largest_side)
        return false;
    w = rw;
    h = rh;
    return true;
}

bool write_window_size(const std::string& path, int w, int h) {
    const std::string folder = boost::filesystem::path(path).parent_path().string();
    if (!folder.empty() && ensure_dirs(folder) != 0)
        return false;
    try {
        const std::string temporary = persist::create_save_temporary(path);
        std::FILE* f = std::fopen(temporary.c_str(), "w");
        const bool written = f && std::fprintf(f, "%dx%d\n", w, h) > 0;
        // Closing flushes the buffered text, so a full disk may show only here.
        const bool closed = f && std::fclose(f) == 0;
        if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
            // Saved first, because std::remove may change errno.
            const int error = errno;
            std::remove(temporary.c_str());
            std::fprintf(stderr, "Could not write %s: %s\n", path.c_str(), std::strerror(error));
            return false;
        }
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "Could not write %s: %s\n", path.c_str(), e.what());
        return false;
    }
    return true;
}

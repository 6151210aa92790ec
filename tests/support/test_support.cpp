/*
 * Gives tests a throwaway directory and a way to divert a standard descriptor into a temporary
 * file. Both classes set up in the constructor and undo it in the destructor, so a test that
 * leaves early still gets its working directory and stream back. Captured text is read through
 * read_file once release() has restored the descriptor.
 */
#include "test_support.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tess_test {

scratch_dir::scratch_dir(bool enter) {
    std::string templ = (fs::temp_directory_path() / "tess-test-XXXXXX").string();
    if (!mkdtemp(templ.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = templ;
    if (enter) {
        old_cwd_ = fs::current_path().string();
        fs::current_path(path_);
    }
}

scratch_dir::~scratch_dir() {
    std::error_code ec;
    // Leave the directory before deleting it. The error_code overloads keep the destructor from
    // throwing.
    if (!old_cwd_.empty())
        fs::current_path(old_cwd_, ec);
    // A test may have removed its own permissions on the directory, and remove_all could then not
    // empty it.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string scratch_dir::write(const std::string& name, const std::string& content) const {
    fs::path p = fs::path(path_) / name;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
    return p.string();
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool file_exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

captured_stream::captured_stream(int fd) : fd_(fd) {
    // Text buffered before the capture belongs to the old target, not to the file.
    std::fflush(fd == 2 ? stderr : stdout);
    char name[] = "/tmp/tess-capture-XXXXXX";
    int tmp = mkstemp(name);
    if (tmp < 0)
        throw std::runtime_error("mkstemp failed");
    file_ = name;
    saved_ = dup(fd_);
    dup2(tmp, fd_);
    close(tmp);
}

captured_stream::~captured_stream() {
    release();
}

std::string captured_stream::release() {
    // The destructor calls this again after an explicit release(); the second call must not touch
    // the closed descriptor.
    if (done_)
        return {};
    done_ = true;
    // Flush while fd_ still points at the file, or buffered text would go to the restored stream.
    std::fflush(fd_ == 2 ? stderr : stdout);
    dup2(saved_, fd_);
    close(saved_);
    std::string text = read_file(file_);
    std::remove(file_.c_str());
    return text;
}

} // namespace tess_test

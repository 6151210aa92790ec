// Helpers shared by the test programs: scratch directories and captured streams.
#pragma once

#include <string>

namespace tess_test {

// A fresh directory under the system temp dir, removed again on destruction.
// With enter = true the working directory moves into it for its lifetime.
class scratch_dir {
public:
    explicit scratch_dir(bool enter = false);
    ~scratch_dir();
    scratch_dir(const scratch_dir&) = delete;
    scratch_dir& operator=(const scratch_dir&) = delete;

    const std::string& path() const { return path_; }
    // Writes content to path()/name (creating parent folders) and returns the full path.
    std::string write(const std::string& name, const std::string& content) const;

private:
    std::string path_;
    std::string old_cwd_;
};

std::string read_file(const std::string& path);
// Whether anything (file, folder) is at path.
bool file_exists(const std::string& path);

// Captures what the code under test writes to stderr (or stdout), at the file
// descriptor level, so printf-style C output is caught too.
class captured_stream {
public:
    explicit captured_stream(int fd = 2);
    ~captured_stream();
    std::string release(); // stops capturing and returns the text
private:
    int fd_;
    int saved_;
    std::string file_;
    bool done_ = false;
};

} // namespace tess_test

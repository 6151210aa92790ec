// What the tool writes besides its report: files put in place atomically, never over one
// of its inputs, and a progress line on a terminal.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Exit statuses of every command.
enum tool_status {
    status_ok = 0,
    status_found = 1,  // check: errors (or warnings with --strict); diff: the maps differ
    status_failed = 2, // a file could not be read or written, or the command line is wrong
};

// Prints "tessaria-maptool: " and the formatted reason on one line of stderr; returns
// status_failed.
int tool_failure(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True when output names the same file as one of the inputs (also through another path).
bool names_an_input(const std::string& output, const std::vector<std::string>& inputs);

// Writes path, which must be a regular file or not exist, through a save temporary beside
// it (see create_save_temporary; those of dead writers there are removed first) that body fills and
// that replaces path only when body returned true and everything reached the disk. False with the
// reason (which body sets when it fails).
bool write_file_atomically(const std::string& path,
                           const std::function<bool(std::FILE*, std::string&)>& body,
                           std::string& reason);

// "what..." on stderr when it is a terminal, then the share done; nothing otherwise.
class progress_line {
public:
    explicit progress_line(const std::string& what);
    ~progress_line(); // ends the line with "done"
    progress_line(const progress_line&) = delete;
    progress_line& operator=(const progress_line&) = delete;
    void update(long long done, long long total);

private:
    std::string what_;
    bool shown_;
    int last_percent_ = -1;
};

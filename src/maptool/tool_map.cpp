// The map file of a command, its reasons carrying the tool's prefix like every other line.
#include "maptool/tool_map.hpp"

#include "maptool/tool_output.hpp"

#include "persist/map_files.hpp"

#include <cstdio>

bool load_tool_map(const std::string& path, map& m) {
    map_load_report report;
    if (!read_map_file(path.c_str(), m, report)) {
        tool_failure("Could not load map %s: %s.", path.c_str(), report.error.c_str());
        return false;
    }
    if (report.bytes_after_map != 0)
        std::fprintf(stderr, "tessaria-maptool: warning: %s: %s\n", path.c_str(),
                     trailing_bytes_warning(report).c_str());
    return true;
}

// Runs the built tessaria-maptool as a user would, in a scratch data folder that holds the
// default ruleset, a two-civilization copy of it ("duo") and the art; builds small maps.
#pragma once

#include "test_support.hpp"

#include "world/map.hpp"

#include <string>
#include <vector>

namespace maptool_test {

struct tool_run {
    int status = -1; // the exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Meadow (food 2, commerce 1, cities allowed) and the other terrain ids of the default
// ruleset that the fixtures use.
enum default_terrain { deep_ocean = 0, shallow_sea = 1, meadow = 2, hills = 12, mountains = 13 };

class tool_fixture {
public:
    tess_test::scratch_dir dir; // the data folder: rulesets/, gfx/, and the maps

    tool_fixture();
    // Runs the tool with args from the data folder (so without --data).
    tool_run run(const std::vector<std::string>& args) const;
    // Runs another program the same way.
    tool_run run_program(const std::string& program, const std::vector<std::string>& args) const;
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }

    // A 40 by 40 map on the default tables, columns wrapping: ocean with a meadow square
    // (x and y 2..37); the two civilizations of "duo" start at (10, 20) and (30, 20).
    map clean_duo_map() const;
    // Saves m into the data folder and returns its path.
    std::string save(const map& m, const std::string& name) const;
};

// The lines of a text, without their line ends.
std::vector<std::string> lines_of(const std::string& text);

} // namespace maptool_test

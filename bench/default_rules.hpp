// The default ruleset of the benchmarks that play or check generated maps.
// Header-only: every .cpp file of bench/ is a benchmark program of its own.
#pragma once

#include "maptool/tool_ruleset.hpp"

#include <cstdlib>
#include <unistd.h>

namespace bench {

// The default ruleset, read from the data folder, which becomes the working directory.
inline const ruleset_tables& default_rules() {
    static ruleset_tables r;
    static const bool loaded = [] {
        if (chdir(TESS_DATA_DIR) != 0)
            std::abort();
        return load_tool_ruleset("default", r);
    }();
    if (!loaded)
        std::abort();
    return r;
}

} // namespace bench

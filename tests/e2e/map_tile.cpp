// Reads a map file for the end-to-end tests: prints its size, then the
// terrain index of each tile asked for, one a line.
// Usage: e2e_map_tile FILE [X Y]...
#include "persist/map_files.hpp"
#include "world/map.hpp"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: e2e_map_tile FILE [X Y]...\n");
        return 2;
    }
    map m;
    if (!load_map(argv[1], m))
        return 1;
    std::printf("%d x %d\n", m.size_x(), m.size_y());
    for (int i = 2; i + 1 < argc; i += 2)
        std::printf("%d\n", m.get_terrain(std::atoi(argv[i]), std::atoi(argv[i + 1])));
    return 0;
}

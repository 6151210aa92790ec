// Entry point of tessaria-maptool.
#include "maptool/maptool.hpp"

int main(int argc, char** argv) {
    return run_maptool(argc, argv);
}

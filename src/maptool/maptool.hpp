// tessaria-maptool: map information, checks, generation, comparison and pictures from the
// command line, without a display, on the editor's own libraries.
#pragma once

// Runs one command line; returns the exit status (0 done, 1 found, 2 failed).
int run_maptool(int argc, char** argv);

// The command line of tessaria-maptool: which command, its files and its options, read
// with the C library's getopt_long; a wrong line gives a one-line reason.
#pragma once

#include "world/generator_options.hpp"
#include "world/map_transform.hpp"

#include <string>
#include <vector>

struct tool_options {
    std::string command;
    std::vector<std::string> files; // the command's operands as given, in order
    std::vector<std::string> paths; // the same, openable from the data folder
    std::string ruleset = "default";
    std::string data_dir;    // where rulesets/ and gfx/ lie; empty: the working directory
    std::string output;      // -o as given
    std::string output_path; // -o, openable from the data folder
    bool help = false;
    bool json = false;
    bool strict = false;
    // generate
    int width = 0;
    int height = 0;
    bool width_given = false;
    bool height_given = false;
    bool wrap_x = false;
    bool wrap_y = false;
    unsigned int seed = 0;
    bool seed_given = false;
    bool starts = false;
    generator_options generator;           // --style and its parameters
    std::string continents_parameter_seen; // the first continents-only option given, if any
    // render
    int tile = 32;
    // transform: the operations in the order given
    std::vector<map_transform> transforms;
    // playtest
    int games = 4;
    int rounds = 100;
    std::string chart;      // --chart as given
    std::string chart_path; // --chart, openable from the data folder
};

// The options a command takes besides -r, --ruleset, --data and --help.
enum option_flag {
    takes_json = 1,
    takes_strict = 2,
    takes_output = 4,
    takes_size = 8, // --width, --height, --wrap-x, --wrap-y, --seed, --starts
    takes_tile = 16,
    takes_style = 32,     // --style, --land, --continents, --temperature, --wetness
    takes_transform = 64, // --resize, --anchor, --shift, --flip-x, --flip-y, --rotate, --symmetrize
    takes_playtest = 128, // --games, --rounds, --seed, --chart
};

// Reads the options and operands of one command from args (args[0] is the command's name).
// False with the reason when an option is unknown or its value is not valid.
bool parse_command_line(const std::vector<std::string>& args, int accepted, tool_options& out,
                        std::string& reason);

// Reads a whole decimal number in lo..hi; false for anything else.
bool parse_number(const std::string& text, long long lo, long long hi, long long& value);

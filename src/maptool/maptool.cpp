// The tool's command table, its help texts and the steps every command shares: reading
// the command line and entering the data folder.
#include "maptool/maptool.hpp"

#include "maptool/commands.hpp"
#include "maptool/tool_output.hpp"
#include "persist/data_folder.hpp"

#include "persist/output_path.hpp"

#include <boost/filesystem.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Looks up the first argument in a static table, parses the command line against that entry's
// option bits and calls its run function, whose return value becomes the exit status. Between
// parsing and running, the process moves into the data folder unless the working folder already
// serves as one. File names are therefore made absolute first, since a relative name would point
// elsewhere after the move. Failures on the way, exceptions from a command included, end in
// tool_failure.
const char* const tool_version = "tessaria-maptool 1.0";

// Printed after the command list and again after each command's own help, so an option that every
// command takes is described here once and not in the table.
const char* const common_help =
    "  -r, --ruleset NAME  the ruleset (default: default)\n"
    "      --data DIR      the folder that holds rulesets/ and gfx/ (default: the working\n"
    "                      folder when it holds them, else the installed data)\n"
    "  -h, --help          this help\n";

// One row of the table. usage goes into the command list and into the command's own help, both of
// which add the line end; help must end with its own newline, because only the blank line after it
// is added.
struct command {
    const char* name;
    int accepted; // option_flag bits
    int (*run)(const tool_options&);
    const char* usage;
    const char* help;
};

// Listed by print_tool_help in this order. The limits and defaults in the texts are plain words
// that nothing ties to the code: the default seed of playtest, for one, is set in
// run_playtest_command, so a change there needs a change here.
const command commands[] = {
    {"info", takes_json, run_info, "info MAP [--json]",
     "Shows a map's size, wrapping, land share, terrain and resource counts, river tiles\n"
     "and start positions.\n"
     "      --json          the same as one JSON object\n"},
    {"check", takes_json | takes_strict, run_check, "check MAP [--json] [--strict]",
     "Checks a map against the ruleset: one problem a line as x,y: error|warning: sentence\n"
     "(-1,-1 for the map as a whole), the yields of each start, then a summary.\n"
     "Exit status 0 without errors, 1 with errors, 2 when the map cannot be read.\n"
     "      --json          the report as one JSON object\n"
     "      --strict        exit status 1 for warnings too\n"},
    {"generate", takes_size | takes_output | takes_style, run_generate,
     "generate --width W --height H [--wrap-x] [--wrap-y] --seed S [--starts]\n"
     "                   [--style classic|continents] [--land PCT] [--continents N|auto]\n"
     "                   [--temperature cold|temperate|hot] [--wetness dry|normal|wet] -o MAP",
     "Generates a random map with the ruleset's generator; the same seed, size, style,\n"
     "parameters and ruleset give the same file, as in the editor.\n"
     "      --width W, --height H  the size in tiles, 40 to 1024\n"
     "      --wrap-x, --wrap-y     columns, rows wrap around\n"
     "      --seed S               the seed, 0 to 4294967295\n"
     "      --starts               start positions for every civilization of the ruleset\n"
     "      --style STYLE          classic (the game's own, default) or continents\n"
     "      --land PCT             continents: the share of land, 10 to 90 (default 30)\n"
     "      --continents N         continents: how many, 1 to 32, or auto (default)\n"
     "      --temperature T        continents: cold, temperate (default) or hot\n"
     "      --wetness W            continents: dry, normal (default) or wet\n"
     "  -o, --output MAP           the map file to write\n"},
    {"diff", takes_json, run_diff, "diff A B [--json]",
     "Compares two maps: size, wrapping, differing tiles per layer, start positions, the\n"
     "terrain and resource tables, and the first changed tiles.\n"
     "Exit status 0 when equal, 1 when they differ, 2 when a map cannot be read.\n"
     "      --json          the comparison as one JSON object\n"},
    {"render", takes_output | takes_tile, run_render, "render MAP -o OUT.png [--tile N]",
     "Draws the whole map as a PNG with the game's art, as the editor shows it.\n"
     "      --tile N        pixels per tile: 32 (default), 16, 8, 4, or 1 for a terrain-colour\n"
     "                      overview\n"
     "  -o, --output FILE   the PNG file to write\n"},
    {"transform", takes_output | takes_transform, run_transform,
     "transform IN -o OUT [--resize WxH [--anchor A]] [--shift DX,DY] [--flip-x] [--flip-y]\n"
     "                   [--rotate 90|180|270] [--symmetrize lr|tb|quad|rot180]",
     "Resizes, shifts, flips, rotates or symmetrizes a whole map, the operations in the order\n"
     "given; every layer moves with its tiles. One summary line; exit status 2, and nothing\n"
     "written, when a value is bad or a transform is refused.\n"
     "      --resize WxH        the new size, 40 to 1024 each; the new area is ocean and the\n"
     "                          start positions falling outside are removed\n"
     "      --anchor A          where the old map stays on the resized one: nw, n, ne, w, c\n"
     "                          (default), e, sw, s, se\n"
     "      --shift DX,DY       a cyclic shift: (x, y) goes to ((x+DX) mod W, (y+DY) mod H)\n"
     "      --flip-x, --flip-y  mirror left-right, top-bottom\n"
     "      --rotate N          90, 180 or 270 degrees clockwise; 90 and 270 swap the sides\n"
     "                          and the wrap flags\n"
     "      --symmetrize M      copy the left half onto the right (lr), the top onto the\n"
     "                          bottom (tb), the top-left quarter onto the rest (quad) or\n"
     "                          the top half turned onto the bottom (rot180); the starts in\n"
     "                          the kept part mirror to the following civilizations\n"
     "  -o, --output MAP        the map file to write (it may be IN)\n"},
    {"playtest", takes_json | takes_strict | takes_playtest, run_playtest_command,
     "playtest MAP [--games G] [--rounds N] [--seed S] [--json] [--chart FILE.png] [--strict]",
     "Plays seeded games on the game's engine from every start with a simple fixed policy and\n"
     "reports per civilization: cities, population, food, production, commerce, science,\n"
     "land, advances and score (mean+-spread over the games), the rank, and the imbalance\n"
     "(best - worst) / mean score, flagged above 25% with the reasons (no room, poor land,\n"
     "blocked). The same seed gives the same report.\n"
     "Exit status 0, 1 when flagged as imbalanced under --strict, 2 on errors.\n"
     "      --games G       games to play, 1 to 64 (default 4), side by side on every core\n"
     "      --rounds N      rounds per game, 1 to 1000 (default 100)\n"
     "      --seed S        the seed every game's seed derives from, 0 to 4294967295\n"
     "                      (default 1)\n"
     "      --json          the report as one JSON object\n"
     "      --chart FILE    a PNG chart of the mean score per round, a line per civilization\n"
     "      --strict        exit status 1 when the map is flagged as imbalanced\n"},
};

// The caller picks the stream: stderr when the command line was empty, which is an error, and
// stdout when help was asked for.
void print_tool_help(std::FILE* out) {
    std::fprintf(out, "usage: tessaria-maptool COMMAND [OPTIONS]\n\ncommands:\n");
    for (const command& c : commands)
        std::fprintf(out, "  tessaria-maptool %s\n", c.usage);
    std::fprintf(out, "\noptions of every command:\n%s", common_help);
    std::fprintf(out, "\n'tessaria-maptool COMMAND --help' describes a command; "
                      "--version shows the version.\n");
}

// Matches the whole name, case included, so "Info" or "gen" finds nothing and gives null. The
// pointer leads into the static table and stays valid for the whole run.
const command* find_command(const std::string& name) {
    for (const command& c : commands)
        if (name == c.name)
            return &c;
    return nullptr;
}

// Makes the file operands openable after the working directory changes.
void resolve_paths(tool_options& o, bool moving) {
    namespace fs = boost::filesystem;
    // fs::absolute puts the current folder in front, so this has to run before chdir: in /home/u,
    // maps/a becomes /home/u/maps/a. The file need not exist, which an output usually does not. An
    // empty name means the option was not given and must stay empty, or it would turn into the
    // folder's own path. Without a move, names stay as typed.
    auto resolved = [&](const std::string& p) {
        return moving && !p.empty() ? fs::absolute(p).string() : p;
    };
    // paths runs parallel to files: paths[i] is the name to open and files[i] the name as typed,
    // for messages and reports. Clearing first keeps the indices matched.
    o.paths.clear();
    for (const std::string& f : o.files)
        o.paths.push_back(resolved(f));
    o.output_path = resolved(o.output);
    o.chart_path = resolved(o.chart);
}

} // namespace

// Help and version are answered before the data folder is looked for, so they work where no data
// is installed. From there the order is fixed: parse, find the folder, resolve the names, enter
// the folder, test the output, run.
int run_maptool(int argc, char** argv) {
    // Drops the program's name, so args[0] is the command; argc must be at least 1.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        print_tool_help(stderr);
        return status_failed;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        print_tool_help(stdout);
        return status_ok;
    }
    if (args[0] == "--version") {
        std::printf("%s\n", tool_version);
        return status_ok;
    }
    // Options such as --help and --version count as a command only in first place, handled above;
    // any other first word has to be in the table.
    const command* c = find_command(args[0]);
    if (!c)
        return tool_failure("unknown command %s (try --help)", args[0].c_str());

    tool_options options;
    std::string reason;
    // The parser gets every word, the command's name included, together with the option bits of
    // the entry, which for check are takes_json and takes_strict.
    if (!parse_command_line(args, c->accepted, options, reason))
        return tool_failure("%s: %s (try %s --help)", c->name, reason.c_str(), c->name);
    // Tested after parsing, so a line that the parser refuses ends in its message even when it
    // also asks for help.
    if (options.help) {
        std::printf("usage: tessaria-maptool %s\n\n%s\noptions of every command:\n%s", c->usage,
                    c->help, common_help);
        return status_ok;
    }
    const data_places places = find_data_places(options.data_dir, program_dir());
    // Has to come before chdir, while relative names still mean what the user typed.
    resolve_paths(options, !places.in_working_folder());
    // From here on a relative name is looked up in the data folder. Commands must therefore open
    // paths, output_path and chart_path, and keep files, output and chart for messages. When the
    // move fails, the message names the folder as given with --data, or the one that was found
    // when none was given.
    if (!places.in_working_folder() && chdir(places.data_dir.c_str()) != 0)
        return tool_failure("cannot enter the data folder %s: %s",
                            (options.data_dir.empty() ? places.data_dir : options.data_dir).c_str(),
                            std::strerror(errno));
    // Before any work: a FIFO or a device named as the output is never written.
    const std::string refusal =
        options.output.empty() ? std::string() : persist::output_path_refusal(options.output_path);
    // The test used the resolved path, but the message shows the name as typed. Only --output is
    // covered here; run_playtest_command tests its chart path itself.
    if (!refusal.empty())
        return tool_failure("%s: cannot write %s: %s", c->name, options.output.c_str(),
                            refusal.c_str());
    // An exception from a command becomes one message with the command's name and a failure status
    // instead of ending the process abruptly.
    try {
        return c->run(options);
    } catch (const std::exception& e) {
        return tool_failure("%s: %s", c->name, e.what());
    }
}

// The tool's command table, its help texts and the steps every command shares: reading
// the command line and entering the data folder.
#include "maptool/maptool.hpp"

#include "maptool/commands.hpp"
#include "maptool/tool_output.hpp"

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

const char* const tool_version = "tessaria-maptool 1.0";

const char* const common_help =
    "  -r, --ruleset NAME  the ruleset (default: default)\n"
    "      --data DIR      the folder that holds rulesets/ and gfx/ (default: the working "
    "folder)\n"
    "  -h, --help          this help\n";

struct command {
    const char* name;
    int accepted; // option_flag bits
    int (*run)(const tool_options&);
    const char* usage;
    const char* help;
};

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
    {"generate", takes_size | takes_output, run_generate,
     "generate --width W --height H [--wrap-x] [--wrap-y] --seed S [--starts] -o MAP",
     "Generates a random map with the ruleset's generator; the same seed, size and ruleset\n"
     "give the same file, as in the editor.\n"
     "      --width W, --height H  the size in tiles, 40 to 1024\n"
     "      --wrap-x, --wrap-y     columns, rows wrap around\n"
     "      --seed S               the seed, 0 to 4294967295\n"
     "      --starts               start positions for every civilization of the ruleset\n"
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
};

void print_tool_help(std::FILE* out) {
    std::fprintf(out, "usage: tessaria-maptool COMMAND [OPTIONS]\n\ncommands:\n");
    for (const command& c : commands)
        std::fprintf(out, "  tessaria-maptool %s\n", c.usage);
    std::fprintf(out, "\noptions of every command:\n%s", common_help);
    std::fprintf(out, "\n'tessaria-maptool COMMAND --help' describes a command; "
                      "--version shows the version.\n");
}

const command* find_command(const std::string& name) {
    for (const command& c : commands)
        if (name == c.name)
            return &c;
    return nullptr;
}

// Makes the file operands openable after the working directory changes.
void resolve_paths(tool_options& o) {
    namespace fs = boost::filesystem;
    const bool moving = !o.data_dir.empty();
    auto resolved = [&](const std::string& p) {
        return moving && !p.empty() ? fs::absolute(p).string() : p;
    };
    o.paths.clear();
    for (const std::string& f : o.files)
        o.paths.push_back(resolved(f));
    o.output_path = resolved(o.output);
}

} // namespace

int run_maptool(int argc, char** argv) {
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
    const command* c = find_command(args[0]);
    if (!c)
        return tool_failure("unknown command %s (try --help)", args[0].c_str());

    tool_options options;
    std::string reason;
    if (!parse_command_line(args, c->accepted, options, reason))
        return tool_failure("%s: %s (try %s --help)", c->name, reason.c_str(), c->name);
    if (options.help) {
        std::printf("usage: tessaria-maptool %s\n\n%s\noptions of every command:\n%s", c->usage,
                    c->help, common_help);
        return status_ok;
    }
    resolve_paths(options);
    if (!options.data_dir.empty() && chdir(options.data_dir.c_str()) != 0)
        return tool_failure("cannot enter the data folder %s: %s", options.data_dir.c_str(),
                            std::strerror(errno));
    // Before any work: a FIFO or a device named as the output is never written.
    const std::string refusal =
        options.output.empty() ? std::string() : persist::output_path_refusal(options.output_path);
    if (!refusal.empty())
        return tool_failure("%s: cannot write %s: %s", c->name, options.output.c_str(),
                            refusal.c_str());
    try {
        return c->run(options);
    } catch (const std::exception& e) {
        return tool_failure("%s: %s", c->name, e.what());
    }
}

// Program entry: the command line, library start-up, the editing phase and the
// top-level report of anything thrown out of it.
#include "app/program.hpp"
#include "app/stop_signals.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <boost/archive/archive_exception.hpp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <getopt.h>
#include <unistd.h>

namespace {

const int opt_data = 1000;
const int opt_help = 1001;
const option long_options[] = {{"data", required_argument, nullptr, opt_data},
                               {"help", no_argument, nullptr, opt_help},
                               {nullptr, 0, nullptr, 0}};

const char usage[] = "Usage: tessaria-mapedit [-r NAME] [--data DIR]\n"
                     "The map editor of the Tessaria strategy game.\n"
                     "  -r NAME     use the ruleset rulesets/NAME/ (default: default)\n"
                     "  --data DIR  the data folder, which holds gfx/ and rulesets/\n"
                     "  --help      show this text\n"
                     "In the editor, F1 shows every key and mouse action.\n";

} // namespace

int main(int argc, char** argv) {
    ruleset_name = "default";
    opterr = 0; // the message below is the only one
    int opt;
    std::string data_folder;
    while ((opt = getopt_long(argc, argv, "r:", long_options, nullptr)) != -1) {
        if (opt == 'r') {
            ruleset_name = optarg;
            continue;
        }
        if (opt == opt_help) {
            fputs(usage, stdout);
            return 0;
        }
        if (opt == opt_data && *optarg) {
            data_folder = optarg;
            continue;
        }
        // getopt_long names the option in optopt when its argument is missing.
        if (opt == opt_data || (opt == '?' && optopt == opt_data)) {
            fprintf(stderr, "--data needs a folder\n");
            return 2;
        }
        // A long option is named as given; for a short one optopt holds the offending
        // character both for an unknown option and for -r without argument.
        const char* given = optind > 0 && optind <= argc ? argv[optind - 1] : "";
        if (std::strncmp(given, "--", 2) == 0)
            fprintf(stderr, "Unrecognized option: %.*s\n", int(std::strcspn(given, "=")), given);
        else
            fprintf(stderr, "Unrecognized option: -%c\n", optopt);
        return 2;
    }
    if (enter_data_folder(data_folder) != 0)
        return 2;
    if (init_sdl() != 0)
        return 1;
    try {
        run();
    } catch (const boost::archive::archive_exception& e) {
        printf("boost::archive::archive_exception: %s (code %d).\n", e.what(), int(e.code));
    } catch (const std::exception& e) {
        printf("std::exception: %s\n", e.what());
    } catch (...) {
        printf("Unknown exception.\n");
    }
    TTF_Quit();
    SDL_Quit();
    // Ended by TERM, INT or HUP (the work kept): the status that signal gives.
    if (const int sig = caught_stop_signal())
        end_by_signal(sig);
    return 0;
}

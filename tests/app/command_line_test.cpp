// The editor's command line, run as a program: unknown options, --data
// without a folder and a data folder that cannot be entered end it with status
// 2 before any window opens; --help prints the usage and ends it with 0; a
// data folder named with --data is where it looks for its files.
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

struct outcome {
    int status;
    std::string err;
    std::string out;
};

// Runs the editor with args from a scratch folder without data, which is
// its home folder too.
outcome run_editor_program(const std::string& args) {
    tess_test::scratch_dir dir;
    const std::string command =
        "cd '" + dir.path() +
        "' && HOME=\"$PWD\" XDG_DATA_HOME= XDG_CONFIG_HOME= ASAN_OPTIONS=detect_leaks=0 " +
        TESS_MAPEDIT + std::string(" ") + args + " >out 2>err </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, tess_test::read_file(dir.path() + "/err"),
            tess_test::read_file(dir.path() + "/out")};
}

} // namespace

TEST(editor_command_line, bad_options_end_it_with_status_2) {
    struct case_ {
        const char* args;
        const char* message;
    };
    const case_ cases[] = {
        {"-x", "Unrecognized option: -x\n"},
        {"-r", "Unrecognized option: -r\n"},
        {"--bogus", "Unrecognized option: --bogus\n"},
        {"--bogus=1", "Unrecognized option: --bogus\n"},
        {"--data", "--data needs a folder\n"},
        {"--data=", "--data needs a folder\n"},
        {"-r default --data", "--data needs a folder\n"},
        {"--help=1", "Unrecognized option: --help\n"},
        {"--data /nonexistent/folder",
         "Could not enter the data folder /nonexistent/folder: No such file or directory\n"},
    };
    for (const case_& c : cases) {
        const outcome o = run_editor_program(c.args);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_EQ(o.err, c.message) << c.args;
    }
}

TEST(editor_command_line, help_prints_the_usage_on_standard_output_and_ends) {
    for (const char* args : {"--help", "-r default --help --data /nonexistent/folder"}) {
        const outcome o = run_editor_program(args);
        EXPECT_EQ(o.status, 0) << args;
        EXPECT_EQ(o.err, "") << args;
        EXPECT_EQ(o.out.rfind("Usage: tessaria-mapedit [-r NAME] [--data DIR]\n", 0), 0u) << o.out;
        for (const char* named : {"-r NAME", "--data DIR", "--help", "F1"})
            EXPECT_NE(o.out.find(named), std::string::npos) << named;
    }
}

TEST(editor_command_line, the_named_data_folder_is_where_the_rules_are_looked_for) {
    tess_test::scratch_dir data;
    data.write("gfx/readme.txt", "no rules beside this");
    const outcome o = run_editor_program("--data '" + data.path() + "'");
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("Could not open file ./rulesets/default/rules/civs.txt"),
              std::string::npos)
        << o.out << o.err;
}

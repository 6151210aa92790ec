// The scratch data folder, the program runner and the fixture maps.
#include "tool_fixture.hpp"

#include "default_tables.hpp"

#include "persist/map_files.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// Prepares a throwaway data folder whose art is a link and whose rules are copies, so that a
// second ruleset can differ in its civilization list alone. Programs are spawned inside that
// folder with their output sent to files there, which are read back once the program has ended. A
// map saved there can thus be named to the program by its bare file name. Every run writes the
// same two output files, so runs in one folder must not overlap.
extern char** environ;

namespace fs = std::filesystem;

namespace maptool_test {

namespace {

const std::string data_dir = TESS_DATA_DIR;

// Copies one level only: a subfolder in from, or a file already present in to, makes copy_file
// throw.
void copy_rules(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        fs::copy_file(entry.path(), to / entry.path().filename());
}

} // namespace

tool_fixture::tool_fixture() {
    const fs::path root(dir.path());
    fs::create_directory_symlink(fs::path(data_dir) / "gfx", root / "gfx");
    copy_rules(fs::path(data_dir) / "rulesets/default/rules", root / "rulesets/default/rules");
    copy_rules(fs::path(data_dir) / "rulesets/default/rules", root / "rulesets/duo/rules");
    // Has to follow the copying, since copy_file refuses an existing target. The row order matches
    // the ids clean_duo_map uses: Varossi is 0, Keltheni is 1.
    dir.write("rulesets/duo/rules/civs.txt", "# two civilizations\n"
                                             "Varossi 200 30 30 Varos Caldrine\n"
                                             "Keltheni 30 90 220 Kelth Aberwyn\n");
}

tool_run tool_fixture::run(const std::vector<std::string>& args) const {
    return run_program(TESS_MAPTOOL, args);
}

tool_run tool_fixture::run_program(const std::string& program,
                                   const std::vector<std::string>& args) const {
    std::vector<std::string> argv_text{program};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv_text is complete before pointers into it are taken; adding to it later could move the
    // strings and leave argv dangling.
    for (std::string& a : argv_text)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    const std::string out_file = path(".out"), err_file = path(".err");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // The tool runs in the data folder, as a map maker would run it there.
    posix_spawn_file_actions_addchdir_np(&actions, dir.path().c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    tool_run r;
    int wait_status = 0;
    // pid means something only after a successful spawn, so waitpid is reached only then. Either
    // failure is recorded and returns the default status -1.
    if (spawned != 0 || waitpid(pid, &wait_status, 0) != pid) {
        ADD_FAILURE() << "could not run " << argv[0];
        return r;
    }
    r.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    r.out = tess_test::read_file(out_file);
    r.err = tess_test::read_file(err_file);
    return r;
}

map tool_fixture::clean_duo_map() const {
    const tess_test::default_tables tables;
    map m(40, 40, tables.terrain, tables.resources);
    for (int y = 2; y <= 37; ++y)
        for (int x = 2; x <= 37; ++x)
            m.set_terrain(x, y, meadow);
    m.set_civ_start_position(coord(10, 20), 0);
    m.set_civ_start_position(coord(30, 20), 1);
    return m;
}

std::string tool_fixture::save(const map& m, const std::string& name) const {
    const std::string p = path(name);
    EXPECT_TRUE(save_map_file(p, m));
    return p;
}

// A closing line end adds no empty last line, a blank line inside is kept, and empty text gives no
// lines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace maptool_test

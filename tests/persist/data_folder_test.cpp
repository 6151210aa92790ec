// Which data folder and save folder the programs use, from where they are
// started and where they are installed, and the sample maps of a new save
// folder.
#include "persist/data_folder.hpp"
#include "persist/paths.hpp"
#include "persist/recovery_files.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// A scratch tree: a working folder, an installed program and its share
// folder, a home for the user's folders (XDG variables unset for the test).
class data_folder_test : public ::testing::Test {
protected:
    tess_test::scratch_dir root;
    std::string work, program, installed, home;
    std::string old_home;

    data_folder_test() {
        work = root.path() + "/work";
        program = root.path() + "/prefix/bin";
        installed = root.path() + "/prefix/share/tessaria-mapedit";
        home = root.path() + "/home";
        boost::filesystem::create_directories(work);
        boost::filesystem::create_directories(program);
        old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        old_cwd = boost::filesystem::current_path().string();
        boost::filesystem::current_path(work);
    }
    ~data_folder_test() override {
        boost::filesystem::current_path(old_cwd);
        setenv("HOME", old_home.c_str(), 1);
        set_save_dir("");
    }
    void make_data(const std::string& dir) {
        root.write(dir.substr(root.path().size() + 1) + "/gfx/city.png", "png");
        root.write(dir.substr(root.path().size() + 1) + "/rulesets/default/rules/civs.txt", "");
    }
    std::string user_saves() const { return home + "/.local/share/tessaria-mapedit/saves/"; }

private:
    std::string old_cwd;
};

} // namespace

TEST_F(data_folder_test, the_working_folder_with_data_comes_first_with_its_own_saves) {
    make_data(work);
    make_data(installed);
    const data_places p = find_data_places("", program);
    EXPECT_TRUE(p.in_working_folder());
    EXPECT_EQ(p.save_dir, "");
    ASSERT_EQ(enter_data_places(p), 0);
    EXPECT_EQ(save_dir(), "./saves/");
    EXPECT_EQ(boost::filesystem::current_path().string(), work);
}

TEST_F(data_folder_test, elsewhere_the_installed_data_and_the_users_save_folder) {
    make_data(installed);
    const data_places p = find_data_places("", program);
    EXPECT_TRUE(boost::filesystem::equivalent(p.data_dir, installed));
    EXPECT_EQ(p.save_dir, user_saves());
    ASSERT_EQ(enter_data_places(p), 0);
    EXPECT_TRUE(boost::filesystem::equivalent(boost::filesystem::current_path(), installed));
    // Made with all the folders it lies in; the recovery copies go below it.
    EXPECT_EQ(save_dir(), user_saves());
    EXPECT_TRUE(tess_test::file_exists(user_saves()));
    EXPECT_EQ(maps_dir("default"), user_saves());
    EXPECT_EQ(recovery_dir(), user_saves() + "recovery/");
}

TEST_F(data_folder_test, without_any_data_the_working_folder_is_used_as_before) {
    const data_places p = find_data_places("", program);
    EXPECT_TRUE(p.in_working_folder());
    EXPECT_TRUE(find_data_places("", "").in_working_folder());
}

TEST_F(data_folder_test, a_named_folder_is_used_as_given) {
    make_data(work);
    make_data(installed);
    const std::string other = root.path() + "/other";
    make_data(other);
    const data_places p = find_data_places("../other", program);
    EXPECT_TRUE(boost::filesystem::equivalent(p.data_dir, other));
    EXPECT_EQ(p.save_dir, user_saves());
    // The working folder named by itself keeps its saves/.
    EXPECT_TRUE(find_data_places(".", program).in_working_folder());
    EXPECT_TRUE(find_data_places(work, program).in_working_folder());
    // A folder that is not there is refused when entered.
    const data_places missing = find_data_places("../nowhere", program);
    tess_test::captured_stream err(2);
    EXPECT_EQ(enter_data_places(missing), 1);
    EXPECT_EQ(err.release(), "Could not enter the data folder " + missing.data_dir +
                                 ": No such file or directory\n");
    EXPECT_EQ(boost::filesystem::current_path().string(), work);
}

TEST_F(data_folder_test, a_new_user_save_folder_starts_with_the_sample_maps_once) {
    make_data(installed);
    root.write("prefix/share/tessaria-mapedit/maps/island.map", "sample");
    root.write("prefix/share/tessaria-mapedit/maps/notes.txt", "not a map");
    const data_places p = find_data_places("", program);
    make_save_dir_with_samples(p);
    EXPECT_EQ(tess_test::read_file(user_saves() + "island.map"), "sample");
    EXPECT_FALSE(tess_test::file_exists(user_saves() + "notes.txt"));
    // A folder the user has already is left as it is, deleted samples too.
    boost::filesystem::remove(user_saves() + "island.map");
    make_save_dir_with_samples(p);
    EXPECT_FALSE(tess_test::file_exists(user_saves() + "island.map"));
    // The working folder's own saves/ gets none.
    make_data(work);
    make_save_dir_with_samples(find_data_places("", program));
    EXPECT_FALSE(tess_test::file_exists(work + "/saves"));
}

TEST(data_folder, the_installed_data_lies_beside_the_program) {
    EXPECT_EQ(installed_data_dir("/usr/bin"), "/usr/bin/../share/tessaria-mapedit");
    EXPECT_EQ(installed_data_dir(""), "");
    EXPECT_FALSE(program_dir().empty());
}

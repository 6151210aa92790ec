// The user's folders from the XDG variables and the home folder, and making
// nested folders.
#include "persist/user_folders.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sets or unsets one variable for a scope.
class env_var {
public:
    // Copies the old value into a string, because the pointer from getenv may not survive the
    // setenv below. A null value unsets the variable. The name is kept as a bare pointer and must
    // outlive the object.
    env_var(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // had_ separates a variable that was unset from one that was empty, so each is put back as it
    // was.
    ~env_var() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    std::string old_;
};

} // namespace

TEST(user_folders, follow_the_xdg_variables_and_fall_back_to_the_home_folder) {
    struct case_ {
        const char* data_home;
        const char* config_home;
        std::string data;
        std::string config;
    };
    // One value lacks the final slash and one has it; both must give exactly one slash before the
    // program's folder.
    const case_ cases[] = {
        {nullptr, nullptr, "/home/u/.local/share/tessaria-mapedit/",
         "/home/u/.config/tessaria-mapedit/"},
        {"/x/data", "/x/config/", "/x/data/tessaria-mapedit/", "/x/config/tessaria-mapedit/"},
        // Empty and relative values are ignored, as the XDG rules say.
        {"", "relative/config", "/home/u/.local/share/tessaria-mapedit/",
         "/home/u/.config/tessaria-mapedit/"},
    };
    env_var home("HOME", "/home/u");
    for (const case_& c : cases) {
        // Rebuilt for each case, so no value leaks into the next one.
        env_var data("XDG_DATA_HOME", c.data_home);
        env_var config("XDG_CONFIG_HOME", c.config_home);
        EXPECT_EQ(user_data_dir(), c.data);
        EXPECT_EQ(user_config_dir(), c.config);
        EXPECT_EQ(user_save_dir(), c.data + "saves/");
    }
}

TEST(user_folders, ensure_dirs_makes_every_level_and_reports_what_it_cannot) {
    tess_test::scratch_dir dir;
    const std::string deep = dir.path() + "/a/b/c/";
    EXPECT_EQ(ensure_dirs(deep), 0);
    EXPECT_TRUE(tess_test::file_exists(deep));
    // Folders that already exist count as success.
    EXPECT_EQ(ensure_dirs(deep), 0);
    dir.write("plain", "x");
    tess_test::captured_stream err(2);
    // A regular file stands where a folder is needed, so no level can be made below it.
    EXPECT_EQ(ensure_dirs(dir.path() + "/plain/below"), 1);
    EXPECT_NE(err.release().find("Could not create " + dir.path() + "/plain/below: "),
              std::string::npos);
}

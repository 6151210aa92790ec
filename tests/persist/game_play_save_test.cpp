// The seeded game of the engine tests, saved and loaded in the middle: the loaded game plays
// on to the same end state as the one that never left memory.
#include "../engine/game_play.hpp"

#include "land_scan.hpp"
#include "persist/map_files.hpp"
#include "persist/paths.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game_play;

namespace {

TEST(game_play_save, saving_and_loading_halfway_gives_the_same_end_state) {
    tess_test::scratch_dir dir(true);
    std::string straight;
    {
        world w;
        set_up(w, 5);
        tess_test::captured_stream quiet(1);
        play_rounds(*w.game, 40);
        quiet.release();
        straight = digest(*w.game);
    }

    world w;
    set_up(w, 5);
    tess_test::captured_stream quiet(1);
    play_rounds(*w.game, 20);
    quiet.release();
    ASSERT_TRUE(save_game("halfway", "default", *w.game, 0));
    const std::vector<std::string> files = list_files("./saves/", ".game");
    ASSERT_EQ(files.size(), 1u);

    game_container loaded;
    int value = -1;
    ASSERT_TRUE(load_game(files[0].c_str(), loaded, value));
    EXPECT_EQ(loaded.round_number, 20);
    tess_test::captured_stream quiet_too(1);
    play_rounds(loaded, 20);
    quiet_too.release();
    EXPECT_EQ(digest(loaded), straight);
    EXPECT_TRUE(tess_test::land_counts_match(*loaded.game_map));
    free_game_objects(loaded);
}

} // namespace

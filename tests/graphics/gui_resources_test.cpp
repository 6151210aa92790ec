// Loading and freeing the graphics set: the unit-image defaults and their
// notes, city images per civilization, resources by id, short lists, the icon
// order, freeing, and the whole default set.
#include "graphics/draw.hpp"
#include "graphics/gfx_config.hpp"
#include "graphics/gui_resources.hpp"
#include "rules/rule_file.hpp"
#include "rules/rule_readers.hpp"
#include "sdl_environment.hpp"
#include "test_support.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using graphics_test::data_dir;
using graphics_test::font;

namespace {

// Exercises the loading and freeing of tile images, from single missing files up to the complete
// default set. Most tests use a fixture that copies the real images into a scratch directory, lets
// a test alter the configuration, loads through one helper that returns the stderr text, and frees
// in TearDown. They check the messages together with the slots, because a failed image leaves a
// null entry in place instead of shifting the ones after it. The last tests build the resources
// with make_gui_resources, and the final one runs from the data directory on the shipped ruleset.
unit_configuration_map unit_types(std::initializer_list<std::pair<int, const char*>> types) {
    unit_configuration_map m;
    for (const auto& t : types)
        m[t.first].unit_name = t.second;
    return m;
}

// Stops at the first match and compares colours exactly, so a shade that is off by one does not
// count.
bool has_pixel(SDL_Surface* s, const color& c) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (sdl_get_pixel(s, x, y) == c)
                return true;
    return false;
}

// A scratch working directory whose gfx/ holds the default images, and a
// configuration naming a few of them; every test frees what it loaded.
class graphics_set : public ::testing::Test {
protected:
    // The images are copied so that the relative ./gfx/ paths in the configuration resolve inside
    // the scratch directory.
    graphics_set() : dir(true) {
        fs::create_directories(dir.path() + "/gfx");
        for (const auto& entry : fs::directory_iterator(data_dir() + "/gfx"))
            if (entry.path().extension() == ".png")
                fs::copy_file(entry.path(),
                              dir.path() + "/gfx/" + entry.path().filename().string());
        config.terrain_files = {"./gfx/terrain_meadow.png", "./gfx/terrain_deep_ocean.png"};
        // Three unit images are listed, which the tests below rely on: with types 0 to 4, ids 3
        // and 4 are the ones left without an image.
        config.unit_files = {"./gfx/unit_settlers.png", "./gfx/unit_workers.png",
                             "./gfx/unit_clubmen.png"};
        config.resource_files = {"./gfx/resource_gold.png"};
        config.road_files = {"./gfx/road_nw.png", "./gfx/road_w.png"};
        config.river_files = {"./gfx/river_n.png"};
        config.default_unit_file = "./gfx/empty.png";
        config.city_file = "./gfx/city.png";
        config.food_icon_file = "./gfx/food_icon.png";
        config.prod_icon_file = "./gfx/prod_icon.png";
        config.comm_icon_file = "./gfx/comm_icon.png";
        config.irrigation_file = "./gfx/irrigation.png";
        config.mine_file = "./gfx/mine.png";
    }

    // Loads with res, returning what was printed on stderr.
    std::string load(const unit_configuration_map& types, const std::vector<color>& civs) {
        tess_test::captured_stream err;
        load_tile_images(res, config, types, civs);
        return err.release();
    }

    // Runs after a failed assertion too, and also after a test that has already freed the images
    // itself, so freeing must tolerate empty resources.
    void TearDown() override { free_tile_images(res); }

    tess_test::scratch_dir dir;
    gfx_config config;
    // The tile size matches the 32 by 32 that make_gui_resources sets.
    gui_resources res{font(), 32, 32, nullptr, nullptr, nullptr};
};

TEST_F(graphics_set, unit_types_without_a_listed_image_get_the_default_with_a_note_each) {
    const std::string err = load(
        unit_types({{0, "Alpha"}, {1, "Bravo"}, {2, "Charlie"}, {3, "Delta"}, {4, "Echo"}}), {});
    EXPECT_EQ(err, "Note: no graphics available for Unit Delta - using the default.\n"
                   "Note: no graphics available for Unit Echo - using the default.\n");
    ASSERT_EQ(res.unit_images.size(), 5u);
    for (SDL_Surface* s : res.unit_images)
        EXPECT_NE(s, nullptr);
    // The default is loaded per slot, so each slot owns its own surface.
    EXPECT_NE(res.unit_images[3], res.unit_images[4]);
}

// The slots are counted by the number of types, not by the highest id: ids 0, 1 and 7 make three
// slots. Slot 1 gets the default image, slot 2 has no type to name and stays null, and id 7 gets
// no slot.
TEST_F(graphics_set, an_id_without_a_unit_configuration_is_warned_about_and_stays_null) {
    config.unit_files = {"./gfx/unit_settlers.png"};
    const std::string err = load(unit_types({{0, "Alpha"}, {1, "Bravo"}, {7, "Far"}}), {});
    EXPECT_EQ(err, "Note: no graphics available for Unit Bravo - using the default.\n"
                   "Warning: no unit configuration for ID 2.\n");
    ASSERT_EQ(res.unit_images.size(), 3u);
    EXPECT_NE(res.unit_images[1], nullptr);
    EXPECT_EQ(res.unit_images[2], nullptr);
}

TEST_F(graphics_set, without_a_default_file_one_warning_names_the_first_id_without_graphics) {
    // Without a default there is a single warning for the whole range instead of a note per type.
    // The slots still exist as null, so the vector keeps one entry per type.
    config.default_unit_file.clear();
    const std::string err =
        load(unit_types({{0, "A"}, {1, "B"}, {2, "C"}, {3, "D"}, {4, "E"}}), {});
    EXPECT_EQ(err, "Warning: units with ID >= 3 have no graphics, and no default image file is "
                   "defined.\n");
    ASSERT_EQ(res.unit_images.size(), 5u);
    EXPECT_EQ(res.unit_images[3], nullptr);
    EXPECT_EQ(res.unit_images[4], nullptr);
}

TEST_F(graphics_set, list_lines_beyond_the_unit_types_are_ignored_and_not_loaded) {
    // The list now has four lines for two types. Trying to open the last one would print an error,
    // so the empty output shows that it was never touched.
    config.unit_files.push_back("./gfx/no_such_unit.png");
    const std::string err = load(unit_types({{0, "A"}, {1, "B"}}), {});
    EXPECT_EQ(err, "");
    EXPECT_EQ(res.unit_images.size(), 2u);
}

// The default stands in for a missing list line, not for a listed file that cannot be read, so
// slot 0 stays null and no note is printed.
TEST_F(graphics_set, a_unit_image_that_fails_to_load_leaves_its_slot_null) {
    config.unit_files = {"./gfx/no_such_unit.png", "./gfx/unit_workers.png"};
    const std::string err = load(unit_types({{0, "A"}, {1, "B"}}), {});
    // A search limited to position 0 tests for a prefix; the rest of the message is the library's
    // own error text and is not compared.
    EXPECT_EQ(err.rfind("Unable to load image './gfx/no_such_unit.png': ", 0), 0u) << err;
    EXPECT_EQ(res.unit_images[0], nullptr);
    EXPECT_NE(res.unit_images[1], nullptr);
}

TEST_F(graphics_set, each_civilization_gets_an_opaque_city_image_in_its_own_colour) {
    const color red(200, 30, 30), blue(30, 60, 210);
    EXPECT_EQ(load({}, {red, blue}), "");
    ASSERT_EQ(res.city_images.size(), 2u);
    ASSERT_NE(res.city_images[0], nullptr);
    ASSERT_NE(res.city_images[1], nullptr);
    EXPECT_NE(res.city_images[0], res.city_images[1]);
    for (SDL_Surface* s : res.city_images) {
        // A zero alpha mask means that the surface has no alpha channel. The key colour must be
        // gone completely, as any leftover would show up in the drawn city.
        EXPECT_EQ(s->format->Amask, 0u);
        EXPECT_FALSE(has_pixel(s, owner_key_color));
    }
    EXPECT_TRUE(has_pixel(res.city_images[0], red));
    // Guards against tinting one shared surface twice, which would let one owner's colour appear
    // in another's image.
    EXPECT_FALSE(has_pixel(res.city_images[0], blue));
    EXPECT_TRUE(has_pixel(res.city_images[1], blue));
}

// The city image is read once; when it is missing every civilization keeps a
// null slot (drawing a city then reports a failed blit) after one message.
TEST_F(graphics_set, a_missing_city_image_leaves_one_null_slot_per_civilization) {
    config.city_file = "./gfx/no_city.png";
    const std::string err = load({}, {color(1, 2, 3), color(4, 5, 6), color(7, 8, 9)});
    EXPECT_EQ(err.rfind("Unable to load image './gfx/no_city.png': ", 0), 0u) << err;
    // The first line feed is also the last character, so exactly one line was printed for three
    // civilizations.
    EXPECT_EQ(err.find('\n'), err.size() - 1);
    EXPECT_EQ(res.city_images, (std::vector<SDL_Surface*>{nullptr, nullptr, nullptr}));
}

TEST_F(graphics_set, resources_are_keyed_from_one_and_a_failed_load_stores_null) {
    config.resource_files = {"./gfx/resource_gold.png", "./gfx/no_such.png",
                             "./gfx/resource_fish.png"};
    const std::string err = load({}, {});
    EXPECT_EQ(err.rfind("Unable to load image './gfx/no_such.png': ", 0), 0u) << err;
    ASSERT_EQ(res.resource_images.size(), 3u);
    // Uses count because operator[] would insert the missing key. Key 2 is kept with a null value,
    // so the third file still lands at id 3.
    EXPECT_EQ(res.resource_images.count(0), 0u);
    EXPECT_NE(res.resource_images.at(1), nullptr);
    EXPECT_EQ(res.resource_images.at(2), nullptr);
    EXPECT_NE(res.resource_images.at(3), nullptr);
}

TEST_F(graphics_set, short_road_and_river_lists_leave_the_remaining_slots_null) {
    EXPECT_EQ(load({}, {}), "");
    // The sizes are fixed at 9 and 5 although the fixture lists only two roads and one river, so
    // indexing by direction stays within bounds. The terrain vector instead follows the length of
    // its list.
    ASSERT_EQ(res.road_images.size(), 9u);
    ASSERT_EQ(res.river_images.size(), 5u);
    EXPECT_NE(res.road_images[0], nullptr);
    EXPECT_NE(res.road_images[1], nullptr);
    for (int i = 2; i < 9; ++i)
        EXPECT_EQ(res.road_images[i], nullptr) << i;
    EXPECT_NE(res.river_images[0], nullptr);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(res.river_images[i], nullptr) << i;
    EXPECT_EQ(res.terrain_images.size(), 2u);
    EXPECT_NE(res.irrigation_image, nullptr);
    EXPECT_NE(res.mine_image, nullptr);
}

TEST_F(graphics_set, freeing_empties_everything_and_may_be_repeated) {
    load(unit_types({{0, "A"}}), {color(1, 1, 1)});
    // A cached, tinted unit image belongs to gui_resources and goes with it.
    res.unit_tile_cache[{0, color(1, 1, 1)}] = SDL_DisplayFormatAlpha(res.unit_images[0]);
    free_tile_images(res);
    EXPECT_TRUE(res.terrain_images.empty());
    EXPECT_TRUE(res.road_images.empty());
    EXPECT_TRUE(res.river_images.empty());
    EXPECT_TRUE(res.unit_images.empty());
    EXPECT_TRUE(res.city_images.empty());
    EXPECT_TRUE(res.resource_images.empty());
    EXPECT_EQ(res.irrigation_image, nullptr);
    EXPECT_EQ(res.mine_image, nullptr);
    // The cached surface is a separate converted copy, so it stays valid after the unit image it
    // came from is freed, and free_tile_images leaves the cache alone.
    EXPECT_EQ(res.unit_tile_cache.size(), 1u);
    free_tile_images(res);
}

TEST(make_gui_resources, loads_the_commerce_production_and_food_icons_in_that_order) {
    gfx_config config;
    // None of these files exists, so each attempt prints its own name and the order of the names
    // in the text gives the order of loading.
    config.comm_icon_file = "./gfx/missing_comm.png";
    config.prod_icon_file = "./gfx/missing_prod.png";
    config.food_icon_file = "./gfx/missing_food.png";
    tess_test::captured_stream err;
    gui_resources res = make_gui_resources(font(), config);
    const std::string text = err.release();
    const auto comm = text.find("missing_comm"), prod = text.find("missing_prod"),
               food = text.find("missing_food");
    // Checking the last name is enough: a missing one would give npos, the largest value, and then
    // one of the two comparisons below would fail.
    ASSERT_NE(food, std::string::npos) << text;
    EXPECT_LT(comm, prod);
    EXPECT_LT(prod, food);
    EXPECT_EQ(res.font, font());
    EXPECT_EQ(res.tile_w, 32);
    EXPECT_EQ(res.tile_h, 32);
    EXPECT_EQ(res.food_icon, nullptr);
    EXPECT_TRUE(res.terrain_images.empty() && res.unit_images.empty() &&
                res.unit_tile_cache.empty());
}

// The working directory moves into data/, as the program runs, and back.
class in_data_dir {
public:
    // The old path is stored before the body changes directory, and the destructor goes back even
    // when an assertion leaves the test early.
    in_data_dir() : old_(fs::current_path()) { fs::current_path(data_dir()); }
    ~in_data_dir() { fs::current_path(old_); }

private:
    fs::path old_;
};

TEST(default_graphics_set, loads_completely_and_silently_and_frees_cleanly) {
    // Must come first, since the rule files and images below are opened by relative paths.
    in_data_dir cwd;
    const std::string rules = "./rulesets/default/rules";
    const unit_configuration_map types = read_unit_file(rules + "/units.txt");
    // The expected counts come from the rule files themselves, so adding a terrain or resource
    // without an image makes the test fail.
    const std::size_t terrain_count = parse_file(rules + "/terrain.txt", 8, false).size();
    const std::size_t resource_count = read_resource_file(rules + "/resources.txt").size();
    const std::vector<color> civs = {{200, 30, 30},  {30, 60, 210},  {240, 200, 40},  {40, 160, 60},
                                     {150, 60, 190}, {240, 130, 20}, {250, 250, 250}, {20, 20, 20}};
    gfx_config config;
    load_gfx_config("default", config);

    // Capturing starts after the rules are read, so the text covers only the icons and tile
    // images.
    tess_test::captured_stream err;
    gui_resources res = make_gui_resources(font(), config);
    load_tile_images(res, config, types, civs);
    EXPECT_EQ(err.release(), "");

    EXPECT_NE(res.food_icon, nullptr);
    EXPECT_NE(res.prod_icon, nullptr);
    EXPECT_NE(res.comm_icon, nullptr);
    EXPECT_NE(res.irrigation_image, nullptr);
    EXPECT_NE(res.mine_image, nullptr);
    ASSERT_EQ(res.terrain_images.size(), terrain_count);
    std::set<color> minimap_colours;
    for (SDL_Surface* s : res.terrain_images) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 32);
        EXPECT_EQ(s->h, 32);
        // Takes the pixel at the middle of the 32 by 32 tile. The set merges equal colours, so two
        // terrains with the same one would leave it a single entry short of terrain_count.
        minimap_colours.insert(sdl_get_pixel(s, 16, 16));
    }
    EXPECT_EQ(minimap_colours.size(), terrain_count) << "terrains share a minimap colour";
    for (auto* group : {&res.road_images, &res.river_images, &res.unit_images, &res.city_images})
        for (SDL_Surface* s : *group)
            EXPECT_NE(s, nullptr);
    EXPECT_EQ(res.road_images.size(), 9u);
    EXPECT_EQ(res.river_images.size(), 5u);
    EXPECT_EQ(res.unit_images.size(), types.size());
    ASSERT_EQ(res.city_images.size(), civs.size());
    for (std::size_t i = 0; i < civs.size(); ++i)
        EXPECT_TRUE(has_pixel(res.city_images[i], civs[i])) << i;
    EXPECT_EQ(res.resource_images.size(), resource_count);
    for (const auto& entry : res.resource_images)
        EXPECT_NE(entry.second, nullptr) << entry.first;
    // Unit images keep the key colour after loading, unlike city images, because they are tinted
    // per owner later and kept in the tile cache.
    for (SDL_Surface* s : res.unit_images)
        EXPECT_TRUE(has_pixel(s, owner_key_color));

    free_tile_images(res);
    // The icons were loaded by make_gui_resources, yet free_tile_images resets them too, so they
    // must not be used after this call.
    EXPECT_EQ(res.food_icon, nullptr);
}

} // namespace

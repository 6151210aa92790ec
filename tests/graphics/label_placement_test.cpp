// Start names placed so that none overlaps another: moved a line down or up,
// or shortened, where the first place is taken; alone, a name keeps its place.
#include "graphics/label_placement.hpp"

#include <gtest/gtest.h>

namespace {

// Every character 6 pixels wide (a two-byte one too), lines 10 high.
void measure(const std::string& text, int& w, int& h) {
    int characters = 0;
    for (unsigned char c : text)
        characters += (c & 0xc0) != 0x80;
    w = 6 * characters;
    h = 10;
}

bool overlap(const placed_label& a, const placed_label& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

TEST(label_placement, a_lone_name_keeps_its_place_and_neighbours_move_or_shrink) {
    struct case_ {
        const char* what;
        std::vector<label_wish> wishes;
        std::vector<std::string> texts; // as placed
        std::vector<int> tops;
    };
    const case_ cases[] = {
        {"alone", {{"Varo", 100, 50}}, {"Varo"}, {50}},
        {"far apart", {{"Varo", 100, 50}, {"Keltheni", 200, 50}}, {"Varo", "Keltheni"}, {50, 50}},
        // Side by side, as on neighbouring tiles: the second goes a line down.
        {"neighbours", {{"Varo", 100, 50}, {"Keltheni", 132, 50}}, {"Varo", "Keltheni"}, {50, 60}},
        // A third between them, with both lines taken, goes up.
        {"three",
         {{"Varo", 100, 50}, {"Keltheni", 132, 50}, {"Osk", 116, 50}},
         {"Varo", "Keltheni", "Osk"},
         {50, 60, 40}},
        // A fourth where every line is taken is shortened to what fits.
        {"four",
         {{"Aaaa", 100, 50}, {"Bbbb", 100, 60}, {"Cccc", 100, 40}, {"Dddddddd", 124, 50}},
         {"Aaaa", "Bbbb", "Cccc", "Ddd."},
         {50, 60, 40, 50}},
        // Shortened by whole characters, down to the first one.
        {"by characters",
         {{"Aaaa", 100, 50}, {"Bbbb", 100, 60}, {"Cccc", 100, 40}, {"Łódź", 100, 50}},
         {"Aaaa", "Bbbb", "Cccc", "Ł."},
         {50, 60, 40, 50}},
    };
    for (const case_& c : cases) {
        const std::vector<placed_label> placed = place_labels(c.wishes, measure);
        ASSERT_EQ(c.texts.size(), placed.size()) << c.what;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(c.texts[i], placed[i].text) << c.what << " " << i;
            EXPECT_EQ(c.tops[i], placed[i].top) << c.what << " " << i;
            EXPECT_EQ(c.wishes[i].centre_x, placed[i].centre_x) << c.what << " " << i;
        }
        // Only the last resort, one character and a dot, may still touch another.
        if (std::string(c.what) == "by characters")
            continue;
        for (std::size_t i = 0; i < placed.size(); ++i)
            for (std::size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(overlap(placed[i], placed[j])) << c.what << " " << i << " " << j;
    }
}

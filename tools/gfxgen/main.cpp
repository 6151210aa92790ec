// gfxgen: draws the default art of a ruleset into data/gfx/ (one image per
// terrain, unit type and resource line of its rule files, plus the fixed
// images), writes the three graphics lists and renders a contact sheet.
//   gfxgen [data_dir [ruleset [contact_sheet.png]]]
// or draws the program's icon:
//   gfxgen --icon icon.png [scale]
#include "art_util.hpp"
#include "city_art.hpp"
#include "contact_sheet.hpp"
#include "icon_art.hpp"
#include "overlay_art.hpp"
#include "resource_art.hpp"
#include "terrain_art.hpp"
#include "unit_art.hpp"

#include "rules/resource_configuration.hpp"
#include "rules/rule_file.hpp"
#include "rules/rule_readers.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace gfxgen;

namespace {

// Draws an image for each name read from a ruleset's files, adds the fixed images and saves them
// all with lists of the file names; with --icon it saves one icon instead. main sets up the paths,
// then draw_ruleset_art and draw_fixed_art fill an art_set in memory. check looks through that set
// before write_set puts anything on disk, and the contact sheet is made last from the same set. A
// failed write does not stop the rest, but the exit status becomes 1.
struct paths {
    std::string gfx_dir;
    std::string rules_dir;
};

// One pixel of exactly the key colour, fully opaque, is enough; shades blended from it do not
// count.
bool has_key_colour(const canvas& c) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.get(x, y) == owner_key)
                return true;
    return false;
}

// Goes to standard output as a notice; it is not counted as a fault and leaves the exit status
// alone.
void note_generic(const char* what, const std::string& name) {
    std::printf("gfxgen: no art for %s '%s', drew a generic image\n", what, name.c_str());
}

// Writes the images and the list naming them, one line per image.
bool write_set(const paths& p, const std::vector<named_image>& images, const char* list_name) {
    bool ok = true;
    std::ofstream list(p.rules_dir + "/" + list_name);
    for (const auto& i : images) {
        // The save stands before && ok so that it still runs after an earlier image has failed.
        ok = i.image.save_png(p.gfx_dir + "/" + i.file) && ok;
        list << i.file << '\n';
    }
    // A stream stays in its failed state, so this one test after the loop also notices a list that
    // could not be opened.
    if (!list) {
        std::fprintf(stderr, "gfxgen: could not write %s/%s\n", p.rules_dir.c_str(), list_name);
        return false;
    }
    return ok;
}

art_set draw_ruleset_art(const paths& p) {
    art_set art;
    const std::vector<token_line> terrain_lines =
        parse_file(p.rules_dir + "/terrain.txt", 8, false);
    // Lines beyond max_terrain_types get neither an image nor a line in the list.
    const std::size_t terrain_count =
        std::min(terrain_lines.size(), static_cast<std::size_t>(max_terrain_types));
    for (std::size_t t = 0; t < terrain_count; ++t) {
        const std::string& name = terrain_lines[t][0];
        bool known = false;
        // "Deep Ocean" becomes terrain_deep_ocean.png, the form under which the sample map looks
        // it up. Names with the same slug would share one file.
        art.terrains.push_back({"terrain_" + slug(name) + ".png",
                                terrain_image(name, string_to_int(terrain_lines[t][4]), known)});
        // known starts out false and is read only after terrain_image has had the chance to set
        // it.
        if (!known)
            note_generic("terrain", name);
    }
    for (const auto& entry : read_unit_file(p.rules_dir + "/units.txt")) {
        const std::string& name = entry.second.unit_name;
        bool known = false;
        art.units.push_back({"unit_" + slug(name) + ".png", unit_image(name, entry.second, known)});
        if (!known)
            note_generic("unit type", name);
    }
    for (const auto& entry : read_resource_file(p.rules_dir + "/resources.txt")) {
        const std::string& name = entry.second.resource_name;
        bool known = false;
        art.resources.push_back({"resource_" + slug(name) + ".png", resource_image(name, known)});
        if (!known)
            note_generic("resource", name);
    }
    return art;
}

std::vector<named_image> draw_fixed_art() {
    std::vector<named_image> fixed;
    const char* const road_names[] = {"road_nw", "road_w",  "road_sw", "road_n", "road",
                                      "road_s",  "road_ne", "road_e",  "road_se"};
    // i / 3 - 1 is dx and i % 3 - 1 is dy: i = 1 gives (-1, 0) for road_w, and i = 4 gives (0, 0)
    // for the plain road. The names above must keep that order.
    for (int i = 0; i < 9; ++i)
        fixed.push_back({std::string(road_names[i]) + ".png", road_image(i / 3 - 1, i % 3 - 1)});
    fixed.push_back({"river_n.png", river_image(0, -1)});
    fixed.push_back({"river_w.png", river_image(-1, 0)});
    fixed.push_back({"river_e.png", river_image(1, 0)});
    fixed.push_back({"river_s.png", river_image(0, 1)});
    fixed.push_back({"river.png", river_image(0, 0)});
    fixed.push_back({"irrigation.png", irrigation_image()});
    fixed.push_back({"mine.png", mine_image()});
    fixed.push_back({"city.png", city_image()});
    fixed.push_back({"empty.png", placeholder_unit_image()});
    fixed.push_back({"food_icon.png", food_icon()});
    fixed.push_back({"prod_icon.png", prod_icon()});
    fixed.push_back({"comm_icon.png", comm_icon()});
    return fixed;
}

// Faults a reader of the images would trip over: images without the owner
// colour where the program tints, and units or resources with opaque corners.
int check(const art_set& art) {
    int faults = 0;
    auto fault = [&](const std::string& file, const char* what) {
        std::fprintf(stderr, "gfxgen: %s %s\n", file.c_str(), what);
        ++faults;
    };
    // Terrain is left out, as it has to fill its tile. The two corners looked at are the first and
    // the last pixel of a 32 x 32 image.
    for (const auto* group : {&art.units, &art.resources})
        for (const auto& i : *group)
            if (i.image.get(0, 0).a != 0 || i.image.get(31, 31).a != 0)
                fault(i.file, "has an opaque corner");
    for (const auto& i : art.units)
        if (!has_key_colour(i.image))
            fault(i.file, "has no owner colour");
    for (const auto& i : art.fixed)
        if ((i.file == "city.png" || i.file == "empty.png") && !has_key_colour(i.image))
            fault(i.file, "has no owner colour");
    return faults;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--icon") {
        const int scale = argc > 3 ? std::atoi(argv[3]) : 1;
        // atoi gives 0 for text that is not a number, so this test refuses that too. The largest
        // scale, 8, makes an icon of 512 x 512 pixels.
        if (scale < 1 || scale > 8) {
            std::fprintf(stderr, "gfxgen: the icon's scale is 1 to 8\n");
            return 1;
        }
        return icon_image(scale).save_png(argv[2]) ? 0 : 1;
    }
    // The arguments go by position, so a ruleset can be named only after a data directory, and a
    // sheet path only after both.
    const std::string data_dir = argc > 1 ? argv[1] : GFXGEN_DATA_DIR;
    const std::string ruleset = argc > 2 ? argv[2] : "default";
    const std::string sheet_path = argc > 3 ? argv[3] : "/tmp/contact_sheet.png";
    const paths p{data_dir + "/gfx", data_dir + "/rulesets/" + ruleset + "/rules"};
    try {
        art_set art = draw_ruleset_art(p);
        art.fixed = draw_fixed_art();
        // Comes before the first write, so a set with faults leaves the images and lists on disk
        // as they were.
        if (check(art) != 0)
            return 1;
        bool ok = write_set(p, art.terrains, "terrain-gfx.txt");
        // As in write_set, the call comes first so that the remaining sets are written even if one
        // has failed.
        ok = write_set(p, art.units, "units-gfx.txt") && ok;
        ok = write_set(p, art.resources, "resources-gfx.txt") && ok;
        for (const auto& i : art.fixed)
            ok = i.image.save_png(p.gfx_dir + "/" + i.file) && ok;
        ok = contact_sheet(art).save_png(sheet_path) && ok;
        std::printf("gfxgen: %zu terrain, %zu unit, %zu resource and %zu fixed images in %s; "
                    "contact sheet %s\n",
                    art.terrains.size(), art.units.size(), art.resources.size(), art.fixed.size(),
                    p.gfx_dir.c_str(), sheet_path.c_str());
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        // An exception thrown while rules are read or images drawn ends here with a message and
        // status 1.
        std::fprintf(stderr, "gfxgen: %s\n", e.what());
        return 1;
    }
}

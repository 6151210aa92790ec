// Builds the contact sheet: labelled 4x enlargements in sections, then a
// sample map drawn at 2x with rivers, roads, improvements, resources, units and
// cities layered as the map view layers them.
#include "contact_sheet.hpp"

#include "art_util.hpp"
#include "overlay_art.hpp"
#include "tiny_font.hpp"

#include <algorithm>
#include <set>

namespace gfxgen {

namespace {

// Sets the images out in titled grids, one section below the other, and ends with a small map put
// together from the same images. section_height is used twice, to size the sheet and to move top
// onward, so what draw_section draws has to fit the height it returns. sample_map looks its images
// up by file name through find and leaves out those it does not get. The art_set itself is only
// read; tinting works on copies.
const int zoom = 4;
const int per_row = 8;
// A cell is 140 x 150 pixels: the 128 pixels of the enlarged tile, a margin at the right, and 22
// rows below that hold the label.
const int cell_w = tile * zoom + 12;
const int cell_h = tile * zoom + 22;
const int section_gap = 22;
const rgba sheet_bg(40, 40, 44);
const rgba label_colour(230, 230, 230);

canvas checkerboard(int w, int h) {
    canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            c.set(x, y, ((x / 8 + y / 8) % 2) ? rgba(200, 200, 200) : rgba(150, 150, 150));
    return c;
}

int section_height(const std::vector<named_image>& images) {
    // Rounds up to whole rows: 9 images take (9 + 7) / 8 = 2 rows, 322 pixels with the title. An
    // empty set takes only the title's 22.
    const int rows = (static_cast<int>(images.size()) + per_row - 1) / per_row;
    return section_gap + rows * cell_h;
}

void draw_section(canvas& sheet, int top, const std::string& title,
                  const std::vector<named_image>& images) {
    draw_label(sheet, 8, top + 6, title, rgba(255, 220, 120), 2);
    const canvas board = checkerboard(tile * zoom, tile * zoom);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int x = 8 + static_cast<int>(i % per_row) * cell_w;
        const int y = top + section_gap + static_cast<int>(i / per_row) * cell_h;
        // The board is already at full size and goes down first; the image is enlarged over it.
        sheet.draw(board, x, y);
        sheet.draw(images[i].image, x, y, zoom);
        std::string label = images[i].file;
        // The size test comes first because size() - 4 would wrap on a shorter name.
        if (label.size() > 4 && label.compare(label.size() - 4, 4, ".png") == 0)
            label.resize(label.size() - 4);
        draw_label(sheet, x, y + tile * zoom + 4, label.substr(0, 32), label_colour, 1);
    }
}

// Returns a pointer into images, valid only while that vector is not changed, or nullptr if no
// file has that name.
const named_image* find(const std::vector<named_image>& images, const std::string& file) {
    for (const auto& i : images)
        if (i.file == file)
            return &i;
    return nullptr;
}

// A copy with the owner key replaced by colour, as the program tints images.
canvas tinted(const canvas& src, const rgba& colour) {
    // Only pixels equal to the key in all four channels change; edge pixels where the key was
    // blended with another colour keep their mixture.
    canvas c = src;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.get(x, y) == owner_key)
                c.set(x, y, colour);
    return c;
}

// The sample map, by terrain name so that it survives a reordered ruleset:
// each letter stands for a terrain, and rivers, roads, improvements,
// resources, units and cities lie at fixed places.
const char* const sample_terrain[] = {
    "oossiifftt", "osmmwfttff", "smmmpwwthh", "smmxxpmhnn",
    "ssvvddhnnh", "osvjjddvmm", "ossjjdvvmp",
};
// These have to agree with the strings above, 7 rows of 10 letters, because sample_map indexes the
// letters by them.
const int sample_cols = 10, sample_rows = 7;

// The names must equal those that draw_ruleset_art forms with slug, or the tile stays black on the
// map. A letter without a case, such as 'n', becomes mountains.
std::string terrain_file(char letter) {
    switch (letter) {
    case 'o':
        return "terrain_deep_ocean.png";
    case 's':
        return "terrain_shallow_sea.png";
    case 'm':
        return "terrain_meadow.png";
    case 'p':
        return "terrain_steppe.png";
    case 'w':
        return "terrain_woodland.png";
    case 't':
        return "terrain_taiga.png";
    case 'f':
        return "terrain_frostland.png";
    case 'i':
        return "terrain_icefield.png";
    case 'x':
        return "terrain_marshland.png";
    case 'v':
        return "terrain_savanna.png";
    case 'd':
        return "terrain_dunes.png";
    case 'j':
        return "terrain_jungle.png";
    case 'h':
        return "terrain_hills.png";
    default:
        return "terrain_mountains.png";
    }
}

using tile_set = std::set<std::pair<int, int>>;
// Each tile shares an edge with the next, since river pieces join in four directions only. The
// last one, (1, 3), has shallow sea to its west, where the river ends.
const tile_set sample_river = {{8, 2}, {7, 2}, {7, 3}, {6, 3}, {5, 3},
                               {4, 3}, {3, 3}, {2, 3}, {1, 3}};
// Roads also join diagonally, as from (4, 1) to (5, 2).
const tile_set sample_road = {{2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 3}, {6, 4}, {6, 5},
                              {7, 5}, {8, 5}, {3, 4}, {4, 4}, {5, 4}, {2, 5}, {2, 6}};
const tile_set sample_irrigation = {{2, 2}, {3, 2}, {1, 2}, {2, 4}, {7, 6}};
const tile_set sample_mine = {{9, 2}, {6, 4}};
const struct {
    int x, y;
    const char* file;
} sample_resources[] = {
    {1, 0, "resource_whales.png"},        {1, 4, "resource_fish.png"},
    {2, 2, "resource_wheat.png"},         {4, 2, "resource_horses.png"},
    {8, 1, "resource_game.png"},          {3, 5, "resource_spices.png"},
    {5, 5, "resource_oasis.png"},         {8, 3, "resource_iron.png"},
    {9, 4, "resource_gold.png"},          {6, 1, "resource_furs.png"},
    {4, 0, "resource_frost_crystal.png"},
};

canvas sample_map(const art_set& art) {
    canvas map(sample_cols * tile, sample_rows * tile, rgba(0, 0, 0));
    auto inside = [](int x, int y) {
        return x >= 0 && y >= 0 && x < sample_cols && y < sample_rows;
    };
    auto is_water = [&](int x, int y) {
        // Places off the map do not count as water, so a river gets no arm towards the border. The
        // inside test also guards the lookup.
        return inside(x, y) && (sample_terrain[y][x] == 'o' || sample_terrain[y][x] == 's');
    };
    auto put = [&](const std::vector<named_image>& set, const std::string& file, int x, int y,
                   const rgba* owner) {
        // A name that is not in the set is skipped, so a ruleset without some of these images
        // still gets a map.
        if (const named_image* i = find(set, file))
            map.draw(owner ? tinted(i->image, *owner) : i->image, x * tile, y * tile);
    };
    // Ordered by dx, then dy, to suit the index 3 * (dx + 1) + (dy + 1) used below: the western
    // neighbour (-1, 0) gives 1, road_w, and (0, 0) gives 4, the plain road.
    const char* const road_names[] = {"road_nw", "road_w",  "road_sw", "road_n", "road",
                                      "road_s",  "road_ne", "road_e",  "road_se"};
    const char* const river_names[] = {"river_n", "river_w", "river_e", "river_s"};
    // Offsets in the same order as river_names; y grows downwards, so north is -1.
    const int river_dirs[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    for (int y = 0; y < sample_rows; ++y)
        for (int x = 0; x < sample_cols; ++x) {
            // Later images cover earlier ones, so the order of the calls is the order of the
            // layers: ground, river, improvement, road.
            put(art.terrains, terrain_file(sample_terrain[y][x]), x, y, nullptr);
            if (sample_river.count({x, y})) {
                bool joined = false;
                for (int d = 0; d < 4; ++d) {
                    const int nx = x + river_dirs[d][0], ny = y + river_dirs[d][1];
                    if (sample_river.count({nx, ny}) || is_water(nx, ny)) {
                        put(art.fixed, std::string(river_names[d]) + ".png", x, y, nullptr);
                        joined = true;
                    }
                }
                // A river tile with neither river nor water beside it would otherwise show
                // nothing.
                if (!joined)
                    put(art.fixed, "river.png", x, y, nullptr);
            }
            if (sample_irrigation.count({x, y}))
                put(art.fixed, "irrigation.png", x, y, nullptr);
            else if (sample_mine.count({x, y}))
                put(art.fixed, "mine.png", x, y, nullptr);
            // The loops include dx = dy = 0, so a road tile always gets the plain road image
            // besides its arms.
            if (sample_road.count({x, y}))
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        if (sample_road.count({x + dx, y + dy}))
                            put(art.fixed,
                                std::string(road_names[3 * (dx + 1) + (dy + 1)]) + ".png", x, y,
                                nullptr);
        }
    for (const auto& r : sample_resources)
        put(art.resources, r.file, r.x, r.y, nullptr);
    // Every unit type and four cities, in four owners' colours.
    const rgba owners[] = {rgba(220, 40, 40), rgba(40, 90, 230), rgba(250, 210, 40),
                           rgba(150, 60, 200)};
    const int city_at[4][2] = {{3, 1}, {6, 4}, {2, 5}, {8, 5}};
    for (int k = 0; k < 4; ++k)
        put(art.fixed, "city.png", city_at[k][0], city_at[k][1], &owners[k]);
    const int unit_at[][2] = {{5, 1}, {4, 3}, {7, 6}, {9, 3}, {1, 5}, {5, 6}, {0, 1},
                              {1, 2}, {9, 0}, {9, 6}, {4, 6}, {0, 6}, {0, 3}};
    // 13 is the number of places in unit_at; further unit types are left out. Owners repeat after
    // four, so unit 5 takes owners[1].
    for (std::size_t u = 0; u < art.units.size() && u < 13; ++u)
        map.draw(tinted(art.units[u].image, owners[u % 4]), unit_at[u][0] * tile,
                 unit_at[u][1] * tile);
    return map;
}

} // namespace

canvas contact_sheet(const art_set& art) {
    const int map_zoom = 2;
    // The wider of the two parts decides: 8 + 8 * 140 = 1128 for the grid against 16 + 640 for the
    // map.
    const int width = std::max(8 + per_row * cell_w, 16 + sample_cols * tile * map_zoom);
    // Has to add up the same sections that top steps through below. Drawing is clipped at the
    // canvas edge, so a section missing here would cut off the map without a message.
    const int height = section_height(art.terrains) + section_height(art.units) +
                       section_height(art.resources) + section_height(art.fixed) + section_gap +
                       sample_rows * tile * map_zoom + 16;
    canvas sheet(width, height, sheet_bg);
    int top = 0;
    draw_section(sheet, top, "terrain", art.terrains);
    top += section_height(art.terrains);
    draw_section(sheet, top, "units", art.units);
    top += section_height(art.units);
    draw_section(sheet, top, "resources", art.resources);
    top += section_height(art.resources);
    draw_section(sheet, top, "fixed images", art.fixed);
    top += section_height(art.fixed);
    draw_label(sheet, 8, top + 6, "sample map", rgba(255, 220, 120), 2);
    sheet.draw(sample_map(art), 8, top + section_gap, map_zoom);
    return sheet;
}

} // namespace gfxgen

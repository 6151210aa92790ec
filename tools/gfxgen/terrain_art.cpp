// Terrain tiles of the default art: a textured ground per terrain type with a
// few details (waves, cracks, trees, reeds, dunes, hills, peaks).
#include "terrain_art.hpp"

#include "art_util.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace gfxgen {

namespace {

const double pi = 3.14159265358979;

struct terrain_art {
    rgba typical; // the colour at (16, 16)
    // Called as details(canvas, base, seed), with base equal to typical. Painters derive most
    // ground shades from base, so the catalogue and the generic tiles can share them.
    std::function<void(canvas&, const rgba&, unsigned)> details;
};

// A small wave crest: a light arc opening downwards.
void wave(canvas& c, double x, double y, const rgba& colour) {
    // The ellipse taken away lies 1 lower and is slightly narrower, which leaves a crescent. At
    // its middle it runs from y - 0.6 to y + 0.4, one pixel thick, and it thins out towards the
    // sides.
    c.paint(minus(ellipse(x, y + 1.6, 3.2, 2.2), ellipse(x, y + 2.6, 3.0, 2.2)), colour, true);
}

void waves(canvas& c, const rgba& base, double light,
           std::initializer_list<std::pair<int, int>> at) {
    // The crest colour is relative to base: deep_ocean asks for 0.22 and shallow_sea for a
    // stronger 0.35.
    for (const auto& p : at)
        wave(c, p.first, p.second, shade(base, light));
}

// foot is the y of the trunk's bottom and h the height of the crown above a trunk 2 high. With
// foot 13 and h 10 the crown runs from y = 1 to 11 and is 8.4 wide.
void conifer(canvas& c, double x, double foot, double h, const rgba& dark) {
    c.paint(box(x - 0.5, foot - 2, x + 0.5, foot), rgba(80, 56, 36));
    c.paint(polygon({{x, foot - 2 - h}, {x + h * 0.42, foot - 2}, {x - h * 0.42, foot - 2}}), dark);
    // Repaints only the left half in a lighter shade, so the tree looks lit from the left.
    c.paint(polygon({{x, foot - 2 - h}, {x, foot - 2}, {x - h * 0.42, foot - 2}}),
            shade(dark, 0.45));
}

// The whole tree is 2 * r + 2.5 high: foot 14 and r 4.5 put the crown's centre at y = 7 and its
// top at 2.5. The crown ends half a pixel below the trunk's top, so no gap shows.
void broadleaf(canvas& c, double x, double foot, double r, const rgba& crown) {
    c.paint(box(x - 0.5, foot - 3, x + 0.5, foot), rgba(92, 64, 40));
    c.paint(disc(x, foot - 2.5 - r, r), shade(crown, -0.25));
    // Each further disc is smaller and shifted up and left, so the dark first disc stays visible
    // as shadow at the lower right. r has to stay above 0.8.
    c.paint(disc(x - 0.6, foot - 3.1 - r, r - 0.8), crown);
    c.paint(disc(x - 1.4, foot - 3.8 - r, r * 0.35), shade(crown, 0.25));
}

// One pixel at the foot and three in the row above, so a tuft needs a free column on both sides.
void tuft(canvas& c, int x, int y, const rgba& colour) {
    c.set(x, y, colour);
    c.set(x - 1, y - 1, colour);
    c.set(x + 1, y - 1, colour);
    c.set(x, y - 1, colour);
}

void deep_ocean(canvas& c, const rgba& base, unsigned seed) {
    noise_fill(c, base, 0.10, 16, seed);
    waves(c, base, 0.22, {{6, 5}, {24, 9}, {11, 21}, {27, 25}, {4, 28}});
}

void shallow_sea(canvas& c, const rgba& base, unsigned seed) {
    noise_fill(c, base, 0.10, 16, seed);
    // The speckles get their own offset from seed, so they do not share the noise's seed.
    speckle(c, shade(base, 0.18), 0.05, seed + 7);
    waves(c, base, 0.35, {{7, 6}, {22, 4}, {26, 15}, {9, 18}, {19, 25}, {4, 28}});
}

void icefield(canvas& c, const rgba& base, unsigned seed) {
    noise_fill(c, base, 0.05, 16, seed);
    const rgba crack(150, 178, 206);
    // The first two cracks share the point (12, 11) and the next two (20, 20), so each pair reads
    // as a fork.
    c.paint(capsule(3, 7, 12, 11, 0.45), crack, true);
    c.paint(capsule(12, 11, 14, 4, 0.45), crack, true);
    c.paint(capsule(20, 20, 29, 17, 0.45), crack, true);
    c.paint(capsule(20, 20, 18, 29, 0.45), crack, true);
    c.paint(capsule(5, 24, 11, 27, 0.45), crack, true);
    speckle(c, rgba(255, 255, 255), 0.06, seed + 3);
}

void frostland(canvas& c, const rgba& base, unsigned seed) {
    noise_fill(c, base, 0.10, 8, seed);
    const rgba snow(236, 240, 244);
    c.paint(ellipse(7, 8, 4, 2), snow, true);
    c.paint(ellipse(24, 5, 3, 1.5), snow, true);
    c.paint(ellipse(25, 24, 4.5, 2), snow, true);
    c.paint(ellipse(8, 26, 2.5, 1.3), snow, true);
    speckle(c, rgba(96, 98, 92), 0.03, seed + 5);
    for (auto p : {std::make_pair(14, 26), std::make_pair(27, 13), std::make_pair(4, 16)})
        tuft(c, p.first, p.second, rgba(112, 120, 84));
}

void taiga(canvas& c, const rgba& base, unsigned seed) {
    noise_fill(c, base, 0.10, 8, seed);
    const rgba needle(18, 50, 34);
    // No tree may cover (16, 16), where terrain_image afterwards sets one ground-coloured pixel;
    // on a crown it would show as a stray dot. The same holds for woodland.
    conifer(c, 6, 13, 10, needle);
    conifer(c, 25, 10, 9, needle);
    // The tip lies at 8 - 2 - 7 = -1, so the tile's top edge cuts it off.
    conifer(c, 14, 8, 7, needle);
    conifer(c, 15, 31, 11, needle);
    conifer(c, 27, 29, 10, needle);
    conifer(c, 5, 30, 8, needle);
    conifer(c, 22, 21, 7, needle);
}

void woodland(canvas& c, const rgba& base, unsigned seed) {
    noise_fill(c, base, 0.10, 8, seed);
    const rgba crown(70, 150, 52);
    broadleaf(c, 7, 14, 4.5, crown);
    broadleaf(c, 25, 11, 4.5, crown);
    broadleaf(c, 13, 31, 4.5, crown);
    broadleaf(c, 27, 30, 4, crown);
}

void meadow(canvas& c, const rgba& base, unsigned seed) {
    noise_fill(c, base, 0.08, 8, seed);
    const rgba blade = shade(base, -0.25);
    for (auto p : {std::make_pair(5, 6), std::make_pair(20, 4), std::make_pair(27, 12),
                   std::make_pair(9, 14), std::make_pair(24, 22), std::make_pair(4, 24),
                   std::make_pair(14, 28), std::make_pair(29, 29)})
        tuft(c, p.first, p.second, blade);
    for (auto p : {std::make_pair(12, 7), std::make_pair(28, 6), std::make_pair(6, 19),
                   std::make_pair(19, 20), std::make_pair(23, 28)})
        c.set(p.first, p.second, rgba(250, 232, 90));
    c.set(3, 11, rgba(250, 250, 250));
    c.set(17, 11, rgba(250, 250, 250));
}

void steppe(canvas& c, const rgba& base, unsigned seed) {
    noise_fill(c, base, 0.08, 8, seed);
    const rgba dry = shade(base, -0.22);
    for (int k = 0; k < 9; ++k) {
        // One stroke per row, the rows running from y = 3 to 28.6. With a hash from 0 to 1, x lies
        // between 3 and 27, and the stroke's end at x + 4 stays within the tile.
        const double x = 3 + hash01(k, 1, seed) * 24, y = 3 + k * 3.2;
        // Leaves out a stroke whose middle falls near (16, 16), to keep plain ground around the
        // typical pixel. Only k = 4, at y = 15.8, can be skipped; its neighbours at 12.6 and 19
        // are too far away.
        if (std::fabs(x + 2 - 16) < 4 && std::fabs(y - 16) < 2)
            continue;
        c.paint(capsule(x, y, x + 4, y, 0.4), dry, true);
    }
    for (auto p : {std::make_pair(7, 10), std::make_pair(25, 20), std::make_pair(11, 27)})
        tuft(c, p.first, p.second, shade(base, -0.35));
}

void marshland(canvas& c, const rgba& base, unsigned seed) {
    noise_fill(c, base, 0.10, 8, seed);
    const rgba water(70, 104, 128);
    c.paint(ellipse(8, 9, 5.5, 2.5), water, true);
    c.paint(ellipse(24, 22, 6, 2.6), water, true);
    c.paint(ellipse(9, 26, 3.5, 1.6), water, true);
    c.paint(ellipse(25, 6, 3, 1.4), water, true);
    const rgba reed(50, 76, 40), top(112, 78, 44);
    for (auto p : {std::make_pair(14, 10), std::make_pair(16, 8), std::make_pair(19, 25),
                   std::make_pair(29, 19), std::make_pair(4, 20), std::make_pair(14, 27),
                   std::make_pair(28, 10)}) {
        // A stem one pixel wide and six rows high; for (14, 10) it covers y = 5 to 11.
        c.paint(box(p.first, p.second - 5, p.first + 1, p.second + 1), reed);
        // The head covers the stem's top row and one row above it, so it has to be painted after
        // the stem.
        c.paint(box(p.first, p.second - 6, p.first + 1, p.second - 4), top);
    }
}

void savanna(canvas& c, const rgba& base, unsigned seed) {
    noise_fill(c, base, 0.08, 8, seed);
    const rgba dry = shade(base, -0.2);
    for (auto p : {std::make_pair(4, 27), std::make_pair(20, 29), std::make_pair(27, 17),
                   std::make_pair(6, 15), std::make_pair(13, 22)})
        tuft(c, p.first, p.second, dry);
    // Acacias: thin trunks under flat, wide crowns.
    const rgba leaf(96, 110, 44);
    // The trunk ends at y = 5, inside the crown painted next (2.7 to 6.3), which hides its end.
    c.paint(capsule(9, 11, 10, 5, 0.5), rgba(90, 62, 38), true);
    c.paint(ellipse(9.5, 4.5, 6, 1.8), leaf);
    c.paint(ellipse(9, 3.8, 4.5, 1.1), shade(leaf, 0.2));
    c.paint(capsule(24, 30, 24.5, 25, 0.5), rgba(90, 62, 38), true);
    c.paint(ellipse(24.5, 24.5, 5, 1.6), leaf);
}

// Sets every pixel itself, so it needs no noise_fill. The sine completes one period across the
// width and phase gains exactly 3 over the height, so the ridges continue into neighbouring dune
// tiles.
void dunes(canvas& c, const rgba& base, unsigned seed) {
    for (int y = 0; y < tile; ++y)
        for (int x = 0; x < tile; ++x) {
            // Three ridges per tile, gently curved; light on the windward side.
            const double phase = (y + 2.5 * std::sin(x * 2 * pi / tile)) * 3 / tile;
            // phase can be negative: at x = 24, y = 0 it is about -0.23. floor still gives a
            // fraction from 0 up to 1, here 0.77, where truncation would leave it negative.
            const double f = phase - std::floor(phase);
            // Brightness climbs from 0 to 0.18 at f = 0.55, drops at once to -0.22 and fades back
            // to 0 at f = 1. The jump forms the sharp crest, and the equal ends hide the place
            // where f wraps.
            const double light = f < 0.55 ? f / 0.55 * 0.18 : -0.22 * (1 - (f - 0.55) / 0.45);
            c.set(x, y, shade(base, light + (hash01(x, y, seed) - 0.5) * 0.06));
        }
}

void jungle(canvas& c, const rgba& base, unsigned seed) {
    noise_fill(c, base, 0.14, 8, seed);
    for (int k = 0; k < 22; ++k) {
        const double x = hash01(k, 3, seed) * 32, y = hash01(k, 4, seed) * 32;
        // A leaf reaches 2.6 sideways and 1.5 up or down, less than the 3.5 kept free here, so
        // none covers the pixel at (16, 16).
        if (std::fabs(x - 16) < 3.5 && std::fabs(y - 16) < 3.5)
            continue;
        const rgba leaf = k % 3 == 0   ? rgba(60, 150, 50)
                          : k % 3 == 1 ? rgba(14, 70, 24)
                                       : rgba(36, 124, 40);
        c.paint(ellipse(x, y, 2.6, 1.5), leaf, true);
    }
    speckle(c, rgba(200, 60, 70), 0.006, seed + 2);
}

void hills(canvas& c, const rgba& base, unsigned seed) {
    noise_fill(c, base, 0.08, 8, seed);
    // Rounded mounds seen from the side, lit from the upper left.
    auto mound = [&](double cx, double cy, double rx, double ry) {
        // Removing everything below cy leaves the upper half of the ellipse, so cy is the mound's
        // flat foot: the first mound spans y = 7 to 13.
        const shape dome = minus(ellipse(cx, cy, rx, ry), box(-99, cy, 99, 99));
        c.paint_with(dome, [&](int x, int y) {
            // Treats the mound as a ball: nx and ny are the pixel centre's offsets as fractions of
            // the radii, and nz is the height towards the viewer.
            const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            // max guards the root against a pixel at the rim whose sum of squares slightly exceeds
            // 1, which would give NaN.
            const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
            // Negative nx and ny, up and to the left, add light. At the left foot light is 0.55,
            // which shade leaves at the ground colour; at the right foot it is -0.55, a shade of
            // -0.66.
            const double light = -0.55 * nx - 0.45 * ny + 0.7 * nz;
            return shade(base, (light - 0.55) * 0.6);
        });
    };
    mound(9, 13, 8, 6);
    mound(24, 10, 7, 5);
    mound(18, 27, 9, 6);
    speckle(c, shade(base, -0.3), 0.02, seed + 4);
}

void mountains(canvas& c, const rgba& base, unsigned seed) {
    noise_fill(c, shade(base, -0.1), 0.08, 8, seed);
    // Draws a triangle with its tip at (x, top) and its base at foot, reaching half to either
    // side: first all of it in shadow, then the lit left face, then the snow.
    auto peak = [&](double x, double top, double half, double foot) {
        c.paint(polygon({{x, top}, {x + half, foot}, {x - half, foot}}), shade(base, -0.3), true);
        c.paint(polygon({{x, top}, {x + 1.5, foot}, {x - half, foot}}), shade(base, 0.12), true);
        // The cap takes 30% of the height, and its corners use the same 0.3 of half, so they lie
        // exactly on the slopes. For the first peak snow is 6: corners at (20, 10) and (26, 10),
        // with a notch at (23, 8.5). Change the three factors together.
        const double snow = (foot - top) * 0.3;
        c.paint(polygon({{x, top},
                         {x + half * 0.3, top + snow},
                         {x, top + snow * 0.75},
                         {x - half * 0.3, top + snow}}),
                rgba(246, 246, 250), true);
    };
    // Ordered by foot, 24, 30 and 31, so that nearer peaks cover those behind.
    peak(23, 4, 10, 24);
    peak(10, 8, 10, 30);
    peak(26, 17, 7, 31);
}

// Keys have to match what slug returns. typical serves both as the painter's base colour and as
// the final pixel at (16, 16).
const std::map<std::string, terrain_art>& catalogue() {
    static const std::map<std::string, terrain_art> art = {
        {"deep_ocean", {rgba(22, 48, 128), deep_ocean}},
        {"shallow_sea", {rgba(46, 118, 198), shallow_sea}},
        {"icefield", {rgba(226, 236, 246), icefield}},
        {"frostland", {rgba(150, 158, 140), frostland}},
        {"taiga", {rgba(52, 96, 74), taiga}},
        {"woodland", {rgba(58, 128, 48), woodland}},
        {"meadow", {rgba(120, 196, 72), meadow}},
        {"steppe", {rgba(178, 176, 96), steppe}},
        {"marshland", {rgba(96, 118, 104), marshland}},
        {"savanna", {rgba(206, 172, 84), savanna}},
        {"dunes", {rgba(236, 212, 140), dunes}},
        {"jungle", {rgba(24, 100, 36), jungle}},
        {"hills", {rgba(146, 124, 72), hills}},
        {"mountains", {rgba(128, 118, 112), mountains}},
    };
    return art;
}

// Generic tiles by terrain class: sea, land, hills, mountains, ocean.
const terrain_art& generic(int terrain_class) {
    // These entries repeat catalogue colours by hand; a colour changed there has to be changed
    // here too if both are to match.
    static const std::map<int, terrain_art> art = {
        {0, {rgba(46, 118, 198), shallow_sea}}, {1, {rgba(120, 196, 72), meadow}},
        {2, {rgba(146, 124, 72), hills}},       {3, {rgba(128, 118, 112), mountains}},
        {4, {rgba(22, 48, 128), deep_ocean}},
    };
    const auto it = art.find(terrain_class);
    // An unlisted class gets the land tile. Entry 1 therefore has to exist, since at would throw
    // without it.
    return it != art.end() ? it->second : art.at(1);
}

} // namespace

canvas terrain_image(const std::string& name, int terrain_class, bool& known) {
    const auto& art = catalogue();
    const auto it = art.find(slug(name));
    known = it != art.end();
    // Both choices refer to entries in static maps, so the reference stays valid and nothing is
    // copied.
    const terrain_art& a = known ? it->second : generic(terrain_class);
    canvas c(tile, tile, a.typical);
    a.details(c, a.typical, seed_of(name));
    // Has to come after details, whose texture also changes this pixel, so that the minimap reads
    // the exact typical colour.
    c.set(16, 16, a.typical);
    return c;
}

} // namespace gfxgen

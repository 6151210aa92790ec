// The icon from the default art's own tiles.
#include "icon_art.hpp"

#include "art_util.hpp"
#include "city_art.hpp"
#include "terrain_art.hpp"

namespace gfxgen {

namespace {

// The town's roofs and banners in the first civilization's red.
const rgba icon_owner(200, 32, 32);

// Swaps only exact key pixels for the red, so the icon shows no cyan.
canvas tinted_city() {
    canvas c = city_image();
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.get(x, y) == owner_key)
                c.set(x, y, icon_owner);
    return c;
}

} // namespace

canvas icon_image(int scale) {
    struct piece {
        const char* terrain;
        int terrain_class;
        int x, y;
    };
    // The offsets are in unscaled pixels and form a square of 2 x 2 tiles.
    const piece ground[] = {{"Shallow Sea", 0, 0, 0},
                            {"Meadow", 1, tile, 0},
                            {"Woodland", 1, 0, tile},
                            {"Hills", 2, tile, tile}};
    canvas icon(2 * tile * scale, 2 * tile * scale);
    for (const piece& p : ground) {
        // terrain_image wants this flag, but the icon makes no use of the answer.
        bool known = false;
        icon.draw(terrain_image(p.terrain, p.terrain_class, known), p.x * scale, p.y * scale,
                  scale);
    }
    // Drawn last to lie over the ground. From 16 to 48 of 64 pixels, it covers the point where the
    // four tiles meet.
    icon.draw(tinted_city(), tile / 2 * scale, tile / 2 * scale, scale);
    return icon;
}

} // namespace gfxgen

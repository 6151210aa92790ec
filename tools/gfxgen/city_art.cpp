// The city of the default art: a square stone wall with corner towers and a
// gate around houses and a hall, on trodden ground; drawn fully opaque because
// the program shows city images without transparency.
#include "city_art.hpp"

#include "art_util.hpp"

namespace gfxgen {

namespace {

const rgba stone(160, 156, 148);
const rgba stone_dark(104, 100, 96);
const rgba plaster(232, 214, 176);

void house(canvas& c, double x, double y, double w, double h) {
    c.paint(box(x, y, x + w, y + h), plaster);
    c.paint(polygon({{x - 1, y + 0.5}, {x + w / 2, y - h * 0.7}, {x + w + 1, y + 0.5}}), owner_key);
    c.paint(box(x + w / 2 - 0.5, y + h - 2, x + w / 2 + 1, y + h), rgba(96, 64, 40));
}

void tower(canvas& c, double x, double y) {
    c.paint(box(x, y, x + 6, y + 6), stone_dark);
    c.paint(box(x + 1, y + 1, x + 5, y + 5), stone);
    c.paint(box(x + 1, y + 1, x + 2, y + 2), stone_dark);
    c.paint(box(x + 4, y + 1, x + 5, y + 2), stone_dark);
}

} // namespace

canvas city_image() {
    canvas c(tile, tile);
    noise_fill(c, rgba(176, 156, 116), 0.08, 8, 99);
    // The wall, its battlements and the gate.
    c.paint(minus(box(2, 4, 30, 30), box(5, 7, 27, 27)), stone_dark);
    c.paint(minus(box(3, 5, 29, 29), box(4, 6, 28, 28)), stone);
    for (int x = 6; x < 27; x += 3)
        c.paint(box(x, 4, x + 1.5, 5), stone);
    c.paint(box(13, 26, 19, 30), stone_dark);
    c.paint(box(14, 27, 18, 30), rgba(60, 40, 28));
    tower(c, 0, 2);
    tower(c, 26, 2);
    tower(c, 0, 25);
    tower(c, 26, 25);
    // Banners on the front towers.
    c.paint(box(2.5, 0, 3.2, 3), rgba(60, 44, 30));
    c.paint(box(3.2, 0, 6, 1.8), owner_key);
    c.paint(box(28.5, 0, 29.2, 3), rgba(60, 44, 30));
    c.paint(box(29.2, 0, 32, 1.8), owner_key);
    // The hall and the houses.
    c.paint(box(12, 11, 20, 19), plaster);
    c.paint(polygon({{10.5, 11.5}, {16, 6.5}, {21.5, 11.5}}), owner_key);
    c.paint(box(15, 15, 17, 19), rgba(96, 64, 40));
    house(c, 6, 12, 4, 4);
    house(c, 22, 12, 4, 4);
    house(c, 7, 21, 4, 4);
    house(c, 21, 21, 4, 4);
    return c;
}

} // namespace gfxgen

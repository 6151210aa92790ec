// Resource icons of the default art (whales, fish, wheat, horses, game,
// spices, oasis, iron, gold, furs, crystals) and the three yield icons.
#include "resource_art.hpp"

#include "art_util.hpp"

#include <functional>
#include <map>

namespace gfxgen {

namespace {

// Shared by wheat, gold and comm_icon, so a change to this yellow shows in all three pictures.
const rgba gold_yellow(240, 196, 48);
const rgba brown(128, 84, 46);

// Like the other painters here, this one layers its shapes from back to front: a later paint or
// set covers an earlier one, so the belly, eye and spout have to follow the body.
void whales(canvas& c) {
    const rgba body(70, 84, 110);
    c.paint(ellipse(14, 19, 8, 4), body);
    c.paint(polygon({{20, 18}, {25.5, 13.5}, {27, 15}, {23.5, 19}, {26.5, 22}, {25, 23.5}}), body);
    // The box removes the ellipse above y = 20.5, leaving a pale strip down to 22.6. The body
    // reaches 23, so a thin dark edge remains beneath it.
    c.paint(minus(ellipse(14, 20, 7, 2.6), box(-99, -99, 99, 20.5)), rgba(200, 206, 214));
    c.set(9, 18, rgba(240, 240, 240));
    const rgba spout(220, 236, 250);
    c.paint(capsule(11, 14, 11, 11.5, 0.6), spout);
    const std::pair<double, double> drops[] = {{8.5, 10.5}, {13.5, 10.5}, {10, 8.5},
                                               {12, 8.5},   {7, 12},      {15, 12}};
    for (const auto& d : drops)
        c.paint(disc(d.first, d.second, 0.8), spout);
}

void fish(canvas& c) {
    const rgba scales(236, 140, 56);
    c.paint(polygon({{19, 16}, {25, 11.5}, {24, 16}, {25, 20.5}}), scales);
    c.paint(ellipse(14.5, 16, 7, 4), scales);
    // The belly is cut flat at y = 17.2 and ends at 19.4, inside the body, which ends at 20.
    c.paint(minus(ellipse(14.5, 17, 6, 2.4), box(-99, -99, 99, 17.2)), rgba(250, 214, 150));
    c.paint(polygon({{13, 12.3}, {17, 10.5}, {17.5, 12.6}}), shade(scales, -0.2));
    // The white has to go down before the dark pixel at (10, 15), which lies within this disc.
    c.paint(disc(10.5, 15, 1.1), rgba(250, 250, 250));
    c.set(10, 15, rgba(20, 20, 20));
}

void wheat(canvas& c) {
    const rgba stalk(196, 160, 60);
    // Three ears at top_x 9.5, 16 and 22.5, the middle one 2 higher (top_y 8 against 10). All
    // stalks start at (16, 25) and fan out from there.
    for (int k = -1; k <= 1; ++k) {
        const double top_x = 16 + k * 6.5, top_y = 9 + (k == 0 ? -1 : 1);
        c.paint(capsule(16, 25, top_x, top_y + 4, 0.5), stalk);
        // Four pairs of grains, 2 apart; on the middle ear their centres lie at y = 9, 11, 13 and
        // 15.
        for (int g = 0; g < 4; ++g) {
            const double gy = top_y + g * 2;
            c.paint(ellipse(top_x - 1, gy + 1, 1, 1.4), gold_yellow);
            c.paint(ellipse(top_x + 1, gy + 1, 1, 1.4), gold_yellow);
        }
        c.paint(ellipse(top_x, top_y - 0.5, 0.9, 1.3), gold_yellow);
    }
    // The binding lies over the stalks, so it comes last. At its top, y = 20, the outer stalks
    // have spread to about x = 13 and 19, which is just its width.
    c.paint(box(13, 20, 19, 21.5), brown);
}

void horses(canvas& c) {
    const rgba coat(150, 96, 54), mane(70, 44, 28);
    c.paint(
        polygon(
            {{11, 25}, {12, 15}, {16, 9}, {21, 10}, {25, 15}, {23.5, 17}, {19, 15.5}, {19, 25}}),
        coat);
    c.paint(polygon({{15.5, 9.5}, {16.5, 6.5}, {18, 9.5}}), coat);
    // The mane reuses the coat's points (16, 9) and (12, 15), so the two join without a gap; move
    // them together.
    c.paint(polygon({{16, 9}, {11, 13}, {9.5, 22}, {12, 15}}), mane);
    c.paint(disc(20, 12, 0.9), rgba(20, 16, 14));
    c.paint(disc(24, 15.2, 0.7), rgba(40, 30, 24));
}

void game(canvas& c) {
    const rgba coat(160, 110, 64), antler(226, 210, 170);
    c.paint(ellipse(16, 18, 4, 5.5), coat);
    c.paint(ellipse(16, 23, 2.6, 2.2), shade(coat, 0.2));
    c.paint(ellipse(11.5, 15.5, 2.4, 1.2), coat);
    c.paint(ellipse(20.5, 15.5, 2.4, 1.2), coat);
    // Each antler is mirrored by side: the left beam runs from (14, 13) to (9, 6), the right one
    // from (18, 13) to (23, 6). The tines begin on the beam: 2 of its 5 units outwards it stands
    // at 13 - 7 * 2 / 5 = 10.2, hence the 10.3. A change to the beam's slope has to move both tine
    // starts as well.
    for (int side : {-1, 1}) {
        const double x = 16 + side * 2;
        c.paint(capsule(x, 13, x + side * 5, 6, 0.6), antler);
        c.paint(capsule(x + side * 2, 10.3, x + side * 0.8, 6.5, 0.55), antler);
        c.paint(capsule(x + side * 3.8, 7.7, x + side * 6.8, 8.5, 0.55), antler);
    }
    c.paint(disc(14.5, 17.5, 0.7), rgba(20, 16, 14));
    c.paint(disc(17.5, 17.5, 0.7), rgba(20, 16, 14));
    c.paint(disc(16, 24, 0.9), rgba(30, 24, 20));
}

void spices(canvas& c) {
    const rgba red(206, 40, 32), stem(60, 130, 40);
    c.paint(polygon({{11, 13}, {15, 13.5}, {14, 22}, {10, 27}, {11.5, 21}}), red);
    c.paint(polygon({{17, 12}, {21, 11.5}, {21.5, 19}, {24.5, 25}, {19, 20}}), shade(red, 0.12));
    c.paint(capsule(13, 13, 14, 9.5, 0.7), stem);
    c.paint(capsule(19, 12, 18.5, 8.5, 0.7), stem);
    c.set(12, 15, rgba(250, 150, 140));
    c.set(19, 14, rgba(250, 150, 140));
}

void oasis(canvas& c) {
    const rgba water(60, 130, 220), leaf(52, 150, 46);
    c.paint(ellipse(16, 24, 10, 3.5), water);
    c.paint(ellipse(13.5, 23.3, 4, 1), rgba(150, 200, 250));
    // Painted after the water because the trunk's foot, at y = 23, stands inside the pool.
    c.paint(capsule(17, 23, 15, 10, 0.9), rgba(140, 96, 56));
    // The decimal points matter: each make_pair has to yield a pair of doubles, as a braced list
    // needs one element type. With 21 in place of 21.0 the loop would not compile.
    for (auto tip :
         {std::make_pair(8.5, 12.5), std::make_pair(21.5, 12.5), std::make_pair(10.0, 6.5),
          std::make_pair(21.0, 7.0), std::make_pair(15.5, 4.5)})
        c.paint(capsule(15, 9.5, tip.first, tip.second, 1.2), leaf);
    // Covers the top of the trunk and the spot near (15, 9.5) from which the five leaves spread,
    // so it follows both.
    c.paint(disc(15, 10.5, 1.2), rgba(110, 72, 40));
}

void iron_ore(canvas& c) {
    const rgba rock(120, 122, 130), rust(170, 94, 60);
    c.paint(polygon({{7, 24}, {9, 17}, {14, 15}, {17, 19}, {16, 24}}), rock);
    // Overlaps the left rock between x = 14 and 17 and is painted later, so it stands in front.
    c.paint(polygon({{14, 24}, {17, 13}, {22, 11}, {26, 16}, {25, 24}}), shade(rock, 0.12));
    // The bright facets reuse corners of the rocks beneath, so that their upper edges coincide; a
    // moved rock corner needs the same move here.
    c.paint(polygon({{9, 17}, {14, 15}, {13, 18}}), shade(rock, 0.4));
    c.paint(polygon({{17, 13}, {22, 11}, {20, 15}}), shade(rock, 0.45));
    for (auto p : {std::make_pair(11, 21), std::make_pair(20, 17), std::make_pair(22, 21),
                   std::make_pair(18, 22)})
        c.paint(disc(p.first, p.second, 1), rust);
}

void gold(canvas& c) {
    // Draws one ingot, 12 wide and 5 high, with (x, y) the top left of its bounding box; the lit
    // strip lies just inside its upper edge.
    auto bar = [&](double x, double y) {
        c.paint(polygon({{x, y + 5}, {x + 2, y}, {x + 10, y}, {x + 12, y + 5}}), gold_yellow);
        c.paint(polygon({{x + 2.5, y + 0.8}, {x + 9.5, y + 0.8}, {x + 9.5, y + 2}, {x + 2, y + 2}}),
                rgba(255, 240, 160));
    };
    // The lower bars span x = 4 to 16 and 16 to 28. The third spans 10 to 22, centred over their
    // joint, and ends at y = 19, one pixel above their tops.
    bar(4, 20);
    bar(16, 20);
    bar(10, 14);
    // Five single pixels form a small cross around (24, 12) as a glint.
    c.set(24, 12, rgba(255, 255, 230));
    c.set(24, 11, rgba(255, 255, 230));
    c.set(23, 12, rgba(255, 255, 230));
    c.set(25, 12, rgba(255, 255, 230));
    c.set(24, 13, rgba(255, 255, 230));
}

void furs(canvas& c) {
    const rgba fur(150, 100, 60);
    // The hide is symmetric about x = 16: a point at x has its partner at 32 - x, such as 9 and
    // 23, so edit points in pairs.
    c.paint(polygon({{9, 8},
                     {13, 11},
                     {19, 11},
                     {23, 8},
                     {22, 14},
                     {24, 24},
                     {19, 22},
                     {16, 27},
                     {13, 22},
                     {8, 24},
                     {10, 14}}),
            fur);
    for (double y : {14.0, 17.5, 21.0})
        c.paint(capsule(13, y, 19, y, 0.6), shade(fur, -0.35));
    // Follows the stripes so that the lighter spine runs across them unbroken.
    c.paint(capsule(16, 12, 16, 24, 0.4), shade(fur, 0.25));
}

void frost_crystal(canvas& c) {
    const rgba ice(150, 210, 250), light(226, 246, 255);
    c.paint(polygon({{16, 5}, {19.5, 12}, {18, 26}, {14, 26}, {12.5, 12}}), ice);
    c.paint(polygon({{9, 13}, {12, 16}, {13, 26}, {9, 26}, {7, 18}}), shade(ice, -0.15));
    c.paint(polygon({{23, 11}, {25, 17}, {23, 26}, {19, 26}, {20, 16}}), shade(ice, -0.1));
    c.paint(polygon({{16, 5}, {16.8, 12}, {15.5, 24}, {14.5, 12}}), light);
    // The base covers the feet of the three crystals, which end at y = 26, and so has to be last.
    c.paint(box(6, 25.5, 26, 27), rgba(120, 150, 180));
}

// Deliberately absent from catalogue(): resource_image falls back to it when the lookup fails.
void generic_gem(canvas& c) {
    const rgba gem(170, 90, 210);
    c.paint(polygon({{11, 13}, {14, 10}, {18, 10}, {21, 13}, {16, 22}}), gem);
    c.paint(polygon({{11, 13}, {21, 13}, {16, 22}}), shade(gem, -0.2));
    c.paint(polygon({{14, 10}, {16, 13}, {12, 13}}), shade(gem, 0.4));
}

// Built once, on the first call, then shared by reference. Lookups use slug(name), so a key has to
// be spelt as slug would return it, or its painter is never found.
const std::map<std::string, std::function<void(canvas&)>>& catalogue() {
    static const std::map<std::string, std::function<void(canvas&)>> art = {
        {"whales", whales},
        {"fish", fish},
        {"wheat", wheat},
        {"horses", horses},
        {"game", game},
        {"spices", spices},
        {"oasis", oasis},
        {"iron", iron_ore},
        {"gold", gold},
        {"furs", furs},
        {"frost_crystal", frost_crystal},
    };
    return art;
}

// Gives the painter a fresh canvas and outlines the result. The outline comes after the painter
// because it has to follow the finished silhouette; painters therefore leave it out.
canvas outlined(const std::function<void(canvas&)>& paint) {
    canvas c(tile, tile);
    paint(c);
    c.outline();
    return c;
}

} // namespace

canvas resource_image(const std::string& name, bool& known) {
    const auto& art = catalogue();
    const auto it = art.find(slug(name));
    known = it != art.end();
    // The two choices differ in type, so generic_gem is converted to a temporary std::function,
    // which lives until outlined returns.
    return outlined(known ? it->second : generic_gem);
}

canvas food_icon() {
    return outlined([](canvas& c) {
        const rgba red(214, 44, 40);
        // Two discs overlapping between x = 12.5 and 19.5, with an ellipse below them, merge into
        // one apple shape.
        c.paint(disc(12.5, 18, 7), red);
        c.paint(disc(19.5, 18, 7), red);
        c.paint(ellipse(16, 23, 8, 5), red);
        c.paint(disc(11.5, 15.5, 2), rgba(246, 140, 130));
        c.paint(capsule(16, 12, 17, 7, 0.8), rgba(110, 70, 40));
        c.paint(ellipse(20.5, 8.5, 3.2, 1.6), rgba(70, 160, 50));
    });
}

canvas prod_icon() {
    return outlined([](canvas& c) {
        // The handle's upper end, (19, 13), lies inside the hammer head painted next, which hides
        // the joint.
        c.paint(capsule(8, 26, 19, 13, 1.5), rgba(150, 100, 56));
        c.paint(polygon({{14, 8}, {19, 3.5}, {28, 13.5}, {23, 18}}), rgba(150, 156, 166));
        c.paint(polygon({{14, 8}, {19, 3.5}, {20.3, 5}, {15.3, 9.5}}), rgba(210, 214, 222));
    });
}

canvas comm_icon() {
    return outlined([](canvas& c) {
        // The smaller disc on top leaves a darker rim 2 pixels wide.
        c.paint(disc(16, 16, 10), rgba(214, 160, 30));
        c.paint(disc(16, 16, 8), gold_yellow);
        c.paint(box(14.5, 9.5, 17.5, 22.5), rgba(214, 160, 30));
        c.paint(box(12, 12, 20, 14), rgba(214, 160, 30));
        c.paint(box(12, 18, 20, 20), rgba(214, 160, 30));
        c.paint(disc(12.5, 11.5, 1.4), rgba(255, 244, 180));
    });
}

} // namespace gfxgen

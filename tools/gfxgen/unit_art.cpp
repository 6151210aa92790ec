// Unit images of the default art: people, horses, wagons, engines and ships
// drawn from flat shapes, owner-coloured in cyan, outlined in dark brown.
#include "unit_art.hpp"

#include "art_util.hpp"

#include <functional>
#include <map>

namespace gfxgen {

namespace {

// Fixed colours shared by the figures. Parts meant to take the owner's colour are painted with
// owner_key instead, so none of these may be set to that cyan.
const rgba skin(226, 178, 136);
const rgba hair(70, 46, 30);
const rgba trousers(92, 64, 44);
const rgba wood(136, 90, 50);
const rgba dark_wood(88, 58, 34);
const rgba steel(196, 202, 210);
const rgba iron(112, 116, 124);
const rgba canvas_white(238, 232, 214);

// Left and right are as the viewer sees them: lx goes with the shoulder at cx - 3.2. The positions
// are canvas coordinates, not offsets, so callers build them from their own cx and feet; a figure
// moved without its hands would get stretched arms.
struct hands {
    double lx, ly, rx, ry; // left and right hand, absolute
};

// person() has a case for each value and no default, so a new value without a case would leave the
// head bald. rider() tells only helmet apart and draws plain hair for the rest.
enum headgear { bare, helmet, straw_hat, brimmed_hat, wild_hair };

// A standing person facing the viewer, about 21 pixels tall, feet at `feet`.
void person(canvas& c, double cx, double feet, const hands& h, headgear head) {
    // Later shapes cover earlier ones, so the order here is depth: legs, shoes, tunic, belt, arms,
    // then neck, head and headgear. Callers rely on the same rule: what they paint before the call
    // lies behind the figure, what they paint after lies in front.
    c.paint(capsule(cx - 1.6, feet - 8, cx - 2.2, feet - 1, 1.2), trousers);
    c.paint(capsule(cx + 1.6, feet - 8, cx + 2.2, feet - 1, 1.2), trousers);
    c.paint(box(cx - 3.8, feet - 1.2, cx - 0.8, feet), dark_wood);
    c.paint(box(cx + 0.8, feet - 1.2, cx + 3.8, feet), dark_wood);
    c.paint(polygon({{cx - 3, feet - 15},
                     {cx + 3, feet - 15},
                     {cx + 4.3, feet - 6.5},
                     {cx - 4.3, feet - 6.5}}),
            owner_key);
    c.paint(box(cx - 3.7, feet - 10, cx + 3.7, feet - 9), dark_wood);
    c.paint(capsule(cx - 3.2, feet - 14, h.lx, h.ly, 1.1), skin);
    c.paint(capsule(cx + 3.2, feet - 14, h.rx, h.ry, 1.1), skin);
    c.paint(box(cx - 1, feet - 16, cx + 1, feet - 14.5), skin);
    c.paint(disc(cx, feet - 18.2, 2.8), skin);
    switch (head) {
    case bare:
        // y grows downwards, so subtracting a box that runs from the disc's centre line to 99
        // keeps just the upper half, a cap above the face. The 99s merely mean "beyond the tile";
        // the same cut shapes the helmet and the straw hat's crown.
        c.paint(minus(disc(cx, feet - 18.6, 2.9), box(-99, feet - 18.6, 99, 99)), hair);
        break;
    case wild_hair:
        // Here the cut is only 4 pixels wide, so hair stays on both sides of the face as well as
        // on top.
        c.paint(minus(disc(cx, feet - 18.4, 3.4), box(cx - 2, feet - 18.4, cx + 2, 99)), hair);
        break;
    case helmet:
        c.paint(minus(disc(cx, feet - 18.4, 3.2), box(-99, feet - 18.4, 99, 99)), iron);
        c.paint(box(cx - 3.4, feet - 18.6, cx + 3.4, feet - 17.6), iron);
        break;
    case straw_hat:
        c.paint(ellipse(cx, feet - 19.4, 5, 1.2), rgba(222, 190, 92));
        c.paint(minus(disc(cx, feet - 19.4, 2.6), box(-99, feet - 19.4, 99, 99)),
                rgba(200, 168, 76));
        break;
    case brimmed_hat:
        c.paint(ellipse(cx, feet - 19.6, 4.8, 1.1), rgba(46, 40, 40));
        c.paint(box(cx - 2.4, feet - 23, cx + 2.4, feet - 19.6), rgba(46, 40, 40));
        c.paint(box(cx - 2.4, feet - 20.6, cx + 2.4, feet - 19.8), owner_key);
        break;
    }
}

// A horse facing right, body centred on (cx, cy), hooves at cy + 9.5.
void horse(canvas& c, double cx, double cy, const rgba& coat) {
    const rgba mane = shade(coat, -0.45);
    // The tail comes first so that the body hides its root.
    c.paint(capsule(cx - 7.5, cy - 1.5, cx - 10, cy + 5, 1.1), mane);
    for (double lx : {-5.5, -2.5, 3.5, 6.5})
        c.paint(capsule(cx + lx, cy + 1, cx + lx + (lx < 0 ? -0.5 : 0.5), cy + 9, 0.9), coat);
    // These offsets are the leg offsets plus the half pixel each leg slants outwards: -5.5 becomes
    // -6.0 and 6.5 becomes 7.0. Change both lists together or the hooves leave the legs.
    for (double lx : {-6.0, -3.0, 4.0, 7.0})
        c.paint(box(cx + lx - 1, cy + 8.5, cx + lx + 1, cy + 9.6), rgba(40, 34, 30));
    c.paint(ellipse(cx, cy, 8, 3.8), coat);
    c.paint(polygon({{cx + 5, cy - 1}, {cx + 8, cy - 8.5}, {cx + 11, cy - 7.5}, {cx + 9, cy + 1}}),
            coat);
    c.paint(
        polygon(
            {{cx + 8, cy - 9.5}, {cx + 14, cy - 7}, {cx + 14.3, cy - 5}, {cx + 10.5, cy - 4.6}}),
        coat);
    c.paint(polygon({{cx + 8.2, cy - 9.6}, {cx + 9.2, cy - 12}, {cx + 10, cy - 9.2}}), coat);
    c.paint(capsule(cx + 5.5, cy - 2, cx + 8.6, cy - 9.2, 0.9), mane);
    c.set(static_cast<int>(cx + 11), static_cast<int>(cy - 8), rgba(20, 16, 14));
}

// The upper body of a rider sitting at (cx, seat), hands reaching forward.
void rider(canvas& c, double cx, double seat, const rgba& body, headgear head, double hand_x,
           double hand_y) {
    // One leg and one arm are enough for the side view. Call this after horse() so that the leg
    // lies over the flank; the torso then covers the hip.
    c.paint(capsule(cx + 0.5, seat, cx + 2, seat + 6, 1.3), trousers);
    c.paint(polygon({{cx - 2.8, seat - 8},
                     {cx + 2.8, seat - 8},
                     {cx + 3.4, seat + 0.5},
                     {cx - 3.4, seat + 0.5}}),
            body);
    c.paint(capsule(cx + 2.5, seat - 7, hand_x, hand_y, 1.1), skin);
    c.paint(box(cx - 1, seat - 9, cx + 1, seat - 7.5), skin);
    c.paint(disc(cx, seat - 11.2, 2.7), skin);
    if (head == helmet) {
        c.paint(minus(disc(cx, seat - 11.5, 3.1), box(-99, seat - 11.5, 99, 99)), iron);
        // The plume trails to the left, away from the direction of travel, and carries the owner's
        // colour even when body does not.
        c.paint(capsule(cx, seat - 14.5, cx - 3, seat - 15.5, 0.8), owner_key);
    } else {
        c.paint(minus(disc(cx, seat - 11.6, 2.8), box(-99, seat - 11.6, 99, 99)), hair);
    }
}

// A dark disc with a lighter one 1.3 smaller on top leaves the rim. The spokes stop 1 short of r
// because their rounded ends add 0.5, which keeps them inside the rim.
void wheel(canvas& c, double cx, double cy, double r) {
    c.paint(disc(cx, cy, r), dark_wood);
    c.paint(disc(cx, cy, r - 1.3), rgba(170, 128, 74));
    c.paint(capsule(cx - r + 1, cy, cx + r - 1, cy, 0.5), dark_wood);
    c.paint(capsule(cx, cy - r + 1, cx, cy + r - 1, 0.5), dark_wood);
    c.paint(disc(cx, cy, 1.1), dark_wood);
}

void settlers(canvas& c) {
    c.paint(capsule(1.5, 20.5, 5, 20.5, 0.7), dark_wood);
    c.paint(minus(ellipse(16, 18, 11, 10), box(-99, 18, 99, 99)), canvas_white);
    // Subtracting "everything but the ellipse" from a stripe is an intersection: each 2.5 wide
    // stripe is trimmed to the curve of the cover. The ellipse must match the one painted just
    // above, or the stripes would spill over or fall short.
    for (double x : {8.0, 14.5, 21.0})
        c.paint(minus(box(x, 0, x + 2.5, 18), minus(box(0, 0, 99, 99), ellipse(16, 18, 11, 10))),
                owner_key);
    c.paint(box(4, 17, 28, 23), wood);
    c.paint(box(4, 19.5, 28, 20.5), dark_wood);
    wheel(c, 9, 24.5, 4.5);
    wheel(c, 23, 24.5, 4.5);
}

void workers(canvas& c) {
    const double cx = 12, feet = 30;
    // The handle goes in before the person so that the hand at cx + 6.6 closes over it. The blade
    // is painted last and hides the handle's lower end.
    c.paint(capsule(cx + 7, feet - 22, cx + 7, feet - 5, 0.6), wood);
    person(c, cx, feet, {cx - 4.5, feet - 8, cx + 6.6, feet - 12}, straw_hat);
    c.paint(polygon({{cx + 4.6, feet - 6},
                     {cx + 9.4, feet - 6},
                     {cx + 9.4, feet - 2},
                     {cx + 7, feet - 0.2},
                     {cx + 4.6, feet - 2}}),
            steel);
}

void clubmen(canvas& c) {
    const double cx = 13, feet = 30;
    person(c, cx, feet, {cx - 5, feet - 8, cx + 5.5, feet - 17}, wild_hair);
    c.paint(capsule(cx + 5.5, feet - 15.5, cx + 9, feet - 25, 0.9), wood);
    c.paint(ellipse(cx + 9.3, feet - 25.5, 2.3, 3), wood);
    c.paint(disc(cx + 8.6, feet - 26.4, 0.8), shade(wood, 0.25));
}

void bowmen(canvas& c) {
    const double cx = 12, feet = 30;
    // Quiver and arrow ends precede the person and so appear behind the shoulder.
    c.paint(box(cx - 6.5, feet - 20, cx - 3.5, feet - 11), dark_wood);
    c.paint(box(cx - 6, feet - 22, cx - 5, feet - 20), canvas_white);
    c.paint(box(cx - 4.5, feet - 22.5, cx - 3.5, feet - 20), canvas_white);
    person(c, cx, feet, {cx + 3, feet - 12.5, cx + 7, feet - 13}, bare);
    // The two discs touch at x = 7 (15 - 8 and 14 - 7), so their difference is a crescent that
    // thickens to 2 pixels at the right. Cutting away all left of cx + 6.5 leaves the bow, whose
    // ends lie near y = 9.8 and 24.2; the string below, from 10 to 24, joins them.
    c.paint(minus(minus(disc(cx + 3, feet - 13, 8), disc(cx + 2, feet - 13, 7)),
                  box(-99, -99, cx + 6.5, 99)),
            wood);
    c.paint(box(cx + 6.5, feet - 20, cx + 7.2, feet - 6), rgba(232, 226, 210));
    c.paint(capsule(cx + 1, feet - 13, cx + 12, feet - 13, 0.45), rgba(200, 180, 140));
    c.paint(polygon({{cx + 11.5, feet - 14.8}, {cx + 14.5, feet - 13}, {cx + 11.5, feet - 11.2}}),
            iron);
}

void spear_guard(canvas& c) {
    const double cx = 14, feet = 30;
    // The top of the shaft and the spearhead use fixed y values while the rest follows feet, so
    // changing feet alone alters the spear's length, not its tip. Shaft first, person second puts
    // the hand around it.
    c.paint(capsule(cx + 6.5, 5, cx + 6.5, feet - 1, 0.6), wood);
    c.paint(polygon({{cx + 6.5, 0.6}, {cx + 8.2, 5.5}, {cx + 6.5, 6.8}, {cx + 4.8, 5.5}}), steel);
    person(c, cx, feet, {cx - 5, feet - 11, cx + 6, feet - 13}, helmet);
    c.paint(ellipse(cx - 4.5, feet - 12, 4.2, 6.6), dark_wood);
    c.paint(ellipse(cx - 4.5, feet - 12, 3.1, 5.5), owner_key);
    c.paint(box(cx - 5, feet - 17, cx - 4, feet - 7), dark_wood);
}

void riders(canvas& c) {
    horse(c, 14, 20, rgba(150, 96, 54));
    c.paint(box(9, 15.5, 18, 20.5), owner_key);
    rider(c, 13.5, 15.5, owner_key, bare, 21, 14);
}

void blademen(canvas& c) {
    const double cx = 14, feet = 30;
    person(c, cx, feet, {cx - 5, feet - 11, cx + 5.5, feet - 16}, helmet);
    // The sword is painted over the raised hand, with the guard crossing the blade at nearly a
    // right angle. The shield afterwards hides the other hand.
    c.paint(capsule(cx + 6, feet - 18, cx + 10.5, feet - 28, 0.9), steel);
    c.paint(capsule(cx + 3.8, feet - 17.6, cx + 8, feet - 16, 0.7), dark_wood);
    c.paint(disc(cx + 5.4, feet - 15, 0.9), dark_wood);
    c.paint(disc(cx - 5, feet - 12, 4.6), dark_wood);
    c.paint(disc(cx - 5, feet - 12, 3.5), owner_key);
    c.paint(disc(cx - 5, feet - 12, 1.2), steel);
}

void chariot(canvas& c) {
    horse(c, 22, 19, rgba(120, 84, 56));
    c.paint(capsule(10, 21, 20, 20, 0.6), dark_wood);
    rider(c, 8.5, 15, canvas_white, helmet, 18, 15);
    // The car is painted after the rider to hide his leg and lower body, so he stands inside it;
    // the wheel then goes over the car.
    c.paint(polygon({{2, 13}, {14, 13}, {14, 22}, {4, 22}}), owner_key);
    c.paint(box(2, 12, 14, 13.5), dark_wood);
    wheel(c, 8.5, 23.5, 6);
}

void siege_engine(canvas& c) {
    // Taking a smaller triangle out of a larger one leaves an A-shaped frame. Both parts of the
    // throwing arm start at its pivot (16, 15): the long one to the cup, the short one to the iron
    // weight.
    c.paint(
        minus(polygon({{11, 22}, {16, 12}, {21, 22}}), polygon({{13.5, 22}, {16, 17}, {18.5, 22}})),
        wood);
    c.paint(capsule(16, 15, 4.5, 5, 1), wood);
    // Removing everything above y = 4 opens the cup, and the ball is then set into it.
    c.paint(minus(disc(4.5, 4.8, 3), box(-99, -99, 99, 4)), dark_wood);
    c.paint(disc(4.5, 3.8, 2), iron);
    c.paint(capsule(16, 15, 23, 19.5, 1), wood);
    c.paint(box(21.5, 17.5, 26.5, 22), iron);
    c.paint(box(2, 21, 30, 25), owner_key);
    c.paint(box(2, 21, 30, 22), dark_wood);
    wheel(c, 7, 26, 4);
    wheel(c, 25, 26, 4);
    c.paint(disc(16, 15, 1.2), dark_wood);
}

void lancers(canvas& c) {
    horse(c, 14, 20, rgba(214, 210, 200));
    c.paint(polygon({{7, 15.5}, {20, 15.5}, {21, 24}, {6.5, 24}}), owner_key);
    c.paint(box(6.5, 23, 21, 24), dark_wood);
    rider(c, 13.5, 15.5, iron, helmet, 19, 12);
    // The lance passes the rider's hand at (19, 12): at x = 19 it is at about y = 11.3. The
    // pennon's first corner (26, 8) lies on it too, so these points must move together.
    c.paint(capsule(5, 18, 31, 5.5, 0.7), wood);
    c.paint(polygon({{26, 8}, {31.5, 9.6}, {27, 11.5}}), owner_key);
}

void arquebusiers(canvas& c) {
    // The figure stands left of the middle to leave room for the barrel, which ends near x = 25,
    // and the smoke beyond it.
    const double cx = 10, feet = 30;
    person(c, cx, feet, {cx + 1, feet - 13, cx + 6, feet - 14}, brimmed_hat);
    c.paint(capsule(cx - 1, feet - 14.2, cx + 15, feet - 15.2, 0.7), rgba(60, 60, 66));
    c.paint(polygon({{cx - 3, feet - 15.5},
                     {cx + 2, feet - 15},
                     {cx + 2, feet - 13},
                     {cx - 3, feet - 11.5}}),
            wood);
    const rgba smoke(214, 214, 218);
    c.paint(disc(cx + 18, feet - 16, 2.2), smoke);
    c.paint(disc(cx + 20.5, feet - 18, 1.6), smoke);
    c.paint(disc(cx + 20, feet - 14, 1.3), smoke);
}

void coastal_galley(canvas& c) {
    // Five oars, at x = 7, 11.5, 16, 20.5 and 25. These values are exact in binary, so the <= test
    // does reach 25. The hull is painted next and hides the oars down to y = 26.
    for (double x = 7; x <= 25; x += 4.5)
        c.paint(capsule(x, 24, x - 2.5, 30, 0.55), rgba(176, 132, 80));
    c.paint(polygon({{1, 20}, {31, 20}, {27, 26}, {5.5, 26}}), wood);
    c.paint(box(2.5, 20, 29.5, 22.5), owner_key);
    c.paint(polygon({{27, 20}, {31.5, 16}, {30, 20}}), wood);
    c.paint(box(15.5, 3, 16.8, 20), dark_wood);
    c.paint(box(9, 5, 23.5, 16), canvas_white);
    c.paint(box(9, 7.5, 23.5, 9.5), owner_key);
    c.paint(box(9, 11.5, 23.5, 13.5), owner_key);
    c.paint(box(8, 4, 24.5, 5), dark_wood);
}

void ocean_carrack(canvas& c) {
    // Square sails bellied forward, on two masts, over a hull with castles.
    auto sail = [&](double x0, double y0, double x1, double y1) {
        // The extra point halfway down the right edge makes the sail bulge by 1.5 pixels.
        c.paint(polygon({{x0, y0}, {x1, y0}, {x1 + 1.5, (y0 + y1) / 2}, {x1, y1}, {x0, y1}}),
                canvas_white);
        // The shaded foot reaches 0.5 past x1 to follow that bulge: one pixel above the foot of a
        // 6 pixel high sail, the edge is 1.5 / 3 = 0.5 out.
        c.paint(box(x0, y1 - 1, x1 + 0.5, y1), shade(canvas_white, -0.2));
    };
    c.paint(box(11.5, 2, 12.7, 18), dark_wood);
    c.paint(box(21, 5, 22.2, 15), dark_wood);
    sail(7.5, 4, 16.5, 10);
    sail(8, 11.5, 16, 16.5);
    sail(18, 6.5, 25, 12.5);
    c.paint(polygon({{12.7, 0.5}, {17, 1.5}, {12.7, 2.8}}), owner_key);
    c.paint(polygon({{22.2, 3}, {26, 4}, {22.2, 5.2}}), owner_key);
    c.paint(polygon({{1.5, 18}, {31, 18}, {27.5, 27}, {6, 27}}), wood);
    c.paint(box(23, 14, 30.5, 18), wood);
    c.paint(box(1.5, 15.5, 7, 18), wood);
    c.paint(box(2, 18, 30.5, 20), owner_key);
    c.paint(box(6, 23, 26, 24), dark_wood);
}

// The generic figures reuse catalogue drawings, so a change to the galley, the workers or the
// spear guard also changes what unlisted types look like.
void generic_ship(canvas& c) {
    coastal_galley(c);
}
void generic_civilian(canvas& c) {
    workers(c);
}
void generic_soldier(canvas& c) {
    spear_guard(c);
}

// The map is built on the first call and lives until the program ends, so the returned reference
// stays valid. Keys must be spelled as slug() returns them; a mismatch raises no error, the unit
// just falls back to a generic figure.
const std::map<std::string, std::function<void(canvas&)>>& catalogue() {
    static const std::map<std::string, std::function<void(canvas&)>> art = {
        {"settlers", settlers},
        {"workers", workers},
        {"clubmen", clubmen},
        {"bowmen", bowmen},
        {"spear_guard", spear_guard},
        {"riders", riders},
        {"blademen", blademen},
        {"chariot", chariot},
        {"siege_engine", siege_engine},
        {"lancers", lancers},
        {"arquebusiers", arquebusiers},
        {"coastal_galley", coastal_galley},
        {"ocean_carrack", ocean_carrack},
    };
    return art;
}

} // namespace

canvas unit_image(const std::string& name, const unit_configuration& type, bool& known) {
    canvas c(tile, tile);
    const auto& art = catalogue();
    const auto it = art.find(slug(name));
    // known is set on every call, whatever it held before, and false still comes with a usable
    // image.
    known = it != art.end();
    if (known)
        it->second(c);
    else if (type.sea_unit || type.ocean_unit)
        generic_ship(c);
    else if (type.max_strength == 0)
        generic_civilian(c);
    else
        generic_soldier(c);
    // The outline comes after all painting, so that it follows the finished silhouette.
    c.outline();
    return c;
}

canvas placeholder_unit_image() {
    canvas c(tile, tile);
    const rgba stone(150, 150, 160);
    // A stone playing piece built from the ground up, each part overlapping the one below: foot,
    // body, collar, head and a highlight at the upper left. The collar is the one part in the
    // owner's colour.
    c.paint(ellipse(16, 27.5, 9, 2.5), shade(stone, -0.2));
    c.paint(polygon({{12.5, 13}, {19.5, 13}, {22, 26}, {10, 26}}), stone);
    c.paint(ellipse(16, 14, 5.5, 1.8), owner_key);
    c.paint(disc(16, 8.5, 4.6), stone);
    c.paint(disc(14.6, 7, 1.4), shade(stone, 0.35));
    c.outline();
    return c;
}

} // namespace gfxgen

// Mirror images of tiles, the civilizations their starts mirror to, and the kept part of a
// symmetrized map.
#include "world/map_symmetry.hpp"

#include "world/map.hpp"

#include <algorithm>
#include <set>

namespace {

struct mode_words {
    symmetry_mode mode;
    const char* name;
    const char* label;
};

// Row 0 doubles as the answer of words_of for a value outside the enum, so off must stay first;
// the other rows are found by their mode, not by their place.
const mode_words modes[] = {
    {symmetry_off, "off", "off"},
    {symmetry_lr, "lr", "mirror left-right"},
    {symmetry_tb, "tb", "mirror top-bottom"},
    {symmetry_quad, "quad", "four-way"},
    {symmetry_rot180, "rot180", "180-degree rotation"},
};

const mode_words& words_of(symmetry_mode mode) {
    for (const mode_words& w : modes)
        if (w.mode == mode)
            return w;
    return modes[0];
}

} // namespace

const char* symmetry_name(symmetry_mode mode) {
    return words_of(mode).name;
}

const char* symmetry_label(symmetry_mode mode) {
    return words_of(mode).label;
}

// The match is exact, case included, and out keeps its old value when the result is false.
bool parse_symmetry(const std::string& name, symmetry_mode& out) {
    for (const mode_words& w : modes)
        if (name == w.name) {
            out = w.mode;
            return true;
        }
    return false;
}

symmetry_mode next_symmetry(symmetry_mode mode) {
    // Counts on the enumerators running without gaps and on symmetry_rot180 being the last: quad
    // (3) gives 4, rot180 (4) goes back to 0.
    return mode == symmetry_rot180 ? symmetry_off : symmetry_mode(int(mode) + 1);
}

std::vector<mirror_image> mirror_images(const map& m, symmetry_mode mode, coord c) {
    c = coord(m.wrap_x(c.x), m.wrap_y(c.y));
    const coord lr(m.size_x() - 1 - c.x, c.y);
    const coord tb(c.x, m.size_y() - 1 - c.y);
    const coord both(lr.x, tb.y);
    std::vector<mirror_image> candidates;
    switch (mode) {
    case symmetry_off:
        break;
    case symmetry_lr:
        candidates = {{lr, 1}};
        break;
    case symmetry_tb:
        candidates = {{tb, 1}};
        break;
    case symmetry_quad:
        candidates = {{lr, 1}, {tb, 2}, {both, 3}};
        break;
    case symmetry_rot180:
        candidates = {{both, 1}};
        break;
    }
    std::vector<mirror_image> out;
    for (const mirror_image& i : candidates) {
        // The first image on a tile wins and keeps its step. On a 5 by 4 map quad takes (2, 0) to
        // lr (2, 0), which is c itself and dropped, tb (2, 3) with step 2, and both (2, 3),
        // dropped as a repeat.
        const bool seen = i.tile == c || std::any_of(out.begin(), out.end(), [&](const auto& o) {
                              return o.tile == i.tile;
                          });
        if (!seen)
            out.push_back(i);
    }
    return out;
}

std::vector<coord> symmetric_tiles(const map& m, symmetry_mode mode,
                                   const std::vector<coord>& tiles) {
    std::vector<coord> out;
    std::set<coord> seen;
    // The set only answers whether a tile was met before; the vector keeps the order of first
    // appearance.
    auto add = [&](coord c) {
        if (seen.insert(c).second)
            out.push_back(c);
    };
    for (const coord& c : tiles) {
        add(coord(m.wrap_x(c.x), m.wrap_y(c.y)));
        for (const mirror_image& i : mirror_images(m, mode, c))
            add(i.tile);
    }
    return out;
}

int mirrored_civ(int civ, int step, int civ_count) {
    if (civ < 0 || civ >= civ_count)
        return -1;
    // The check above also rules out a civ_count of 0, so the remainder is defined. Of two
    // civilizations, step 2 from civ 0 comes back to 0 and gives -1.
    const int other = (civ + step) % civ_count;
    return other == civ ? -1 : other;
}

std::vector<mirrored_start> mirrored_starts(const map& m, symmetry_mode mode, int civ, coord c,
                                            int civ_count) {
    std::vector<mirrored_start> out;
    for (const mirror_image& i : mirror_images(m, mode, c)) {
        const int other = mirrored_civ(civ, i.step, civ_count);
        // Different steps can reach the same civilization: with two of them, quad's steps 1 and 3
        // from civ 0 both give 1, and the left-right image is the one used.
        const bool taken = std::any_of(out.begin(), out.end(),
                                       [&](const mirrored_start& s) { return s.civ == other; });
        if (other >= 0 && !taken)
            out.push_back(mirrored_start{other, i.tile});
    }
    return out;
}

coord symmetry_source(symmetry_mode mode, int w, int h, coord c) {
    // Rounded up so that a centre line belongs to the kept part: for w = 5 the half is 3, columns
    // 0 to 2 stay, 3 copies 1 and 4 copies 0.
    const int half_w = (w + 1) / 2;
    const int half_h = (h + 1) / 2;
    switch (mode) {
    case symmetry_off:
        return c;
    case symmetry_lr:
        return c.x < half_w ? c : coord(w - 1 - c.x, c.y);
    case symmetry_tb:
        return c.y < half_h ? c : coord(c.x, h - 1 - c.y);
    case symmetry_quad:
        return coord(c.x < half_w ? c.x : w - 1 - c.x, c.y < half_h ? c.y : h - 1 - c.y);
    case symmetry_rot180: {
        // A half turn maps an odd middle row onto itself, so that row is split by columns. On a 5
        // by 3 map (3, 1) copies (1, 1), while the centre (2, 1) stays.
        const bool kept = c.y < h / 2 || (h % 2 == 1 && c.y == h / 2 && c.x < half_w);
        return kept ? c : coord(w - 1 - c.x, h - 1 - c.y);
    }
    }
    return c;
}

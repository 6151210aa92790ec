// Label placement: free spots tried in turn, then shortened texts.
#include "graphics/label_placement.hpp"

namespace {

// Places labels one after another so that they avoid those placed before them. place_labels tries
// the wished spot, then one label height below, then above, and after that shortens the text at
// the wished spot until it is free. Earlier wishes therefore take precedence over later ones. The
// result has one label per wish, in the same order, and the last resort may still overlap.
// Rectangles that merely touch do not count as overlapping, which is what lets a label sit
// directly below or above another.
bool overlaps(const placed_label& a, const placed_label& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool free_spot(const placed_label& p, const std::vector<placed_label>& placed) {
    for (const placed_label& other : placed)
        if (overlaps(p, other))
            return false;
    return true;
}

placed_label at(const std::string& text, int centre_x, int top, const label_measure& measure) {
    placed_label p;
    p.text = text;
    p.centre_x = centre_x;
    p.top = top;
    p.w = p.h = 0;
    // The size comes from the caller's measure, and x follows from it: a width of 41 around centre
    // 100 starts at 80.
    measure(text, p.w, p.h);
    p.x = centre_x - p.w / 2;
    p.y = top;
    return p;
}

// The text without its last character (a whole UTF-8 sequence).
std::string without_last(std::string text) {
    // Continuation bytes (10xxxxxx) go first, then the lead byte, so a two-byte character is
    // removed whole.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xc0) == 0x80)
        text.pop_back();
    if (!text.empty())
        text.pop_back();
    return text;
}

} // namespace

std::vector<placed_label> place_labels(const std::vector<label_wish>& wishes,
                                       const label_measure& measure) {
    std::vector<placed_label> placed;
    for (const label_wish& wish : wishes) {
        const placed_label wanted = at(wish.text, wish.centre_x, wish.top, measure);
        const placed_label spots[3] = {wanted,
                                       at(wish.text, wish.centre_x, wish.top + wanted.h, measure),
                                       at(wish.text, wish.centre_x, wish.top - wanted.h, measure)};
        bool done = false;
        // Once done is set the remaining spots are passed over, so the first free one wins.
        for (const placed_label& spot : spots)
            if (!done && free_spot(spot, placed)) {
                placed.push_back(spot);
                done = true;
            }
        // Shortened where it wants to be, "." marking the cut (a single
        // character stays as it is).
        if (!done && without_last(wish.text).empty()) {
            placed.push_back(wanted);
            done = true;
        }
        // "Rome" is tried as "Rom.", "Ro." and "R."; the last is taken even when it overlaps,
        // which ends the loop. The stem is not empty at the start, because the case above has
        // already dealt with empty and one-character texts.
        for (std::string stem = without_last(wish.text); !done;) {
            const placed_label shorter = at(stem + ".", wish.centre_x, wish.top, measure);
            if (free_spot(shorter, placed) || without_last(stem).empty()) {
                placed.push_back(shorter);
                done = true;
            }
            stem = without_last(stem);
        }
    }
    return placed;
}

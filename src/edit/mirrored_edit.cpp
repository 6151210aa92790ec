// Mirrored painting: the targets of an edit projected by the symmetry mode, mirrored start
// positions, and a paste at its mirror images.
#include "edit/mirrored_edit.hpp"

#include "world/map.hpp"
#include "world/tile_moves.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Applies start-position and rectangle edits together with their mirror images. Placing and
// erasing starts copy the start table before the first change and report the difference
// afterwards, while a move gathers its whole list and hands it over in one call. Pasting and
// clearing first work out a region_edit, test it with done(), then apply it and append it to
// applied; the map_changes they return never hold the rectangles themselves.
void refuse(std::string* refusal, const std::string& why) {
    if (refusal)
        *refusal = why;
}

// Whether tile t (folded) lies in area, which may run over the seam.
bool area_holds(const map& m, const tile_rect& area, coord t) {
    // On a wrapping axis the offset is taken modulo the map size: with 100 columns, an area at x
    // 98 of width 4 holds column 1, because floor_mod(-97, 100) is 3. The plain difference, -97,
    // would miss it.
    const int dx = m.x_wrapping() ? floor_mod(t.x - area.x, m.size_x()) : t.x - area.x;
    const int dy = m.y_wrapping() ? floor_mod(t.y - area.y, m.size_y()) : t.y - area.y;
    return dx >= 0 && dx < area.w && dy >= 0 && dy < area.h;
}

// c as a mirror image shows it: flipped, its starts the following civilizations'.
map_clipboard mirrored_clipboard(const map_clipboard& c, const mirror_flip& f, int civ_count) {
    // Works on a copy, since the caller uses the same clipboard for the other images and for the
    // paste itself.
    map_clipboard image = c;
    if (f.flip_x)
        flip_clipboard_x(image);
    if (f.flip_y)
        flip_clipboard_y(image);
    // Starts are collected in a new table because renaming keys in place could overwrite a
    // civilization not yet read. A negative result from mirrored_civ drops that start from the
    // image.
    std::map<int, coord> starts;
    for (const auto& s : image.starts) {
        const int other = mirrored_civ(s.first, f.step, civ_count);
        if (other >= 0)
            starts[other] = s.second;
    }
    image.starts = std::move(starts);
    return image;
}

// Frees the images of civ's start on c (folded) that still hold the starts of
// the civilizations they mirror to.
void free_mirrored_starts(map& m, symmetry_mode mode, int civ, coord c, int civ_count) {
    // Removal goes by civilization, not by tile, so the owner is compared first; otherwise a start
    // standing elsewhere would be lost.
    for (const mirrored_start& s : mirrored_starts(m, mode, civ, c, civ_count))
        if (m.start_position_owner(s.tile.x, s.tile.y) == s.civ)
            m.remove_civ_start_position(s.civ);
}

map_changes starts_changed_since(const map& m, const std::map<int, coord>& before) {
    map_changes out;
    note_start_positions(m, before, out);
    return out;
}

} // namespace

std::vector<coord> edit_targets(const map& m, symmetry_mode mode,
                                const std::vector<coord>& footprint) {
    return symmetric_tiles(m, mode, footprint);
}

map_changes place_mirrored_start(map& m, int x, int y, int civ, symmetry_mode mode, int civ_count,
                                 std::string* refusal) {
    const std::map<int, coord> before = m.get_start_positions();
    // Read before the press changes it: -1 means the press places a start, anything else that it
    // frees one.
    const int owner = m.start_position_owner(x, y);
    map_changes first = place_start_position(m, x, y, civ, refusal);
    if (first.empty() || mode == symmetry_off)
        return first;
    const coord c(m.wrap_x(x), m.wrap_y(y));
    if (owner == -1) {
        for (const mirrored_start& s : mirrored_starts(m, mode, civ, c, civ_count)) {
            // The owner is looked up anew for each image, as the press and earlier images have
            // already changed starts.
            const int there = m.start_position_owner(s.tile.x, s.tile.y);
            if (m.can_found_city_on(s.tile.x, s.tile.y) && (there == -1 || there == s.civ))
                m.set_civ_start_position(s.tile, s.civ);
        }
    } else {
        // Follows the owner that was just freed, which need not be civ, the tool's current
        // civilization.
        free_mirrored_starts(m, mode, owner, c, civ_count);
    }
    return starts_changed_since(m, before);
}

map_changes move_mirrored_start(map& m, int civ, coord to, symmetry_mode mode, int civ_count,
                                std::string* refusal) {
    const auto from = m.start_positions.find(civ);
    const coord c(m.wrap_x(to.x), m.wrap_y(to.y));
    // Dropping a start back on its own tile ends here, so its images are not realigned either.
    if (from == m.start_positions.end() || from->second == c)
        return map_changes();
    // The dragged start goes in first and so keeps its tile when an image falls on it.
    // move_start_positions expects distinct tiles, which the test below ensures.
    std::vector<start_move> moves{{civ, c}};
    for (const mirrored_start& s : mirrored_starts(m, mode, civ, c, civ_count))
        if (std::none_of(moves.begin(), moves.end(),
                         [&](const start_move& e) { return e.to == s.tile; }))
            moves.push_back(start_move{s.civ, s.tile});
    return move_start_positions(m, moves, refusal);
}

map_changes erase_mirrored_start(map& m, int x, int y, int civ, symmetry_mode mode, int civ_count) {
    if (m.start_position_owner(x, y) != civ)
        return map_changes();
    const std::map<int, coord> before = m.get_start_positions();
    const coord c(m.wrap_x(x), m.wrap_y(y));
    m.remove_civ_start_position(civ);
    free_mirrored_starts(m, mode, civ, c, civ_count);
    return starts_changed_since(m, before);
}

std::vector<mirror_flip> mirror_flips(symmetry_mode mode) {
    switch (mode) {
    case symmetry_off:
        break;
    case symmetry_lr:
        return {{true, false, 1}};
    case symmetry_tb:
        return {{false, true, 1}};
    case symmetry_quad:
        return {{true, false, 1}, {false, true, 2}, {true, true, 3}};
    // Flipping both ways is a half turn, so this mode has one image where the quad mode has three.
    case symmetry_rot180:
        return {{true, true, 1}};
    }
    return {};
}

map_changes paste_mirrored(map& m, const map_clipboard& c, coord at, symmetry_mode mode,
                           int civ_count, bool protect_coasts, std::vector<region_edit>& applied,
                           std::string* refusal) {
    // Worked out before any image is applied, so that a refusal leaves the map as it was.
    region_edit pasted = paste_region(m, c, at);
    if (!pasted.done()) {
        refuse(refusal, pasted.refusal);
        return map_changes();
    }
    // The caller's list may already hold edits; the coast pass below looks only at those from this
    // index on.
    const std::size_t first = applied.size();
    const std::vector<mirror_flip> flips = mirror_flips(mode);
    for (const mirror_flip& f : flips) {
        // The image's top-left corner comes from the far edge of the original: on a map 100 wide,
        // a clipboard 5 wide at x 10 covers columns 10 to 14, whose images are 89 to 85, so the
        // image starts at 85.
        const coord image_at(f.flip_x ? m.size_x() - at.x - c.size_x() : at.x,
                             f.flip_y ? m.size_y() - at.y - c.size_y() : at.y);
        region_edit image = paste_region(m, mirrored_clipboard(c, f, civ_count), image_at);
        // A refused image is left out without a word; the other images and the paste still go
        // ahead.
        if (!image.done())
            continue;
        apply_region_edit(m, image);
        applied.push_back(std::move(image));
    }
    if (!flips.empty())
        pasted = paste_region(m, c, at); // over what the images wrote
    apply_region_edit(m, pasted);
    applied.push_back(std::move(pasted));

    map_changes out;
    // The coast pass waits until every rectangle is applied, because it judges tiles by their
    // final terrain.
    const int sea = m.resconf.first_of_class(class_sea);
    std::set<coord> seen;
    for (std::size_t i = first; i < applied.size(); ++i)
        for (const coord& t : applied[i].coast_tiles) {
            if (!seen.insert(t).second || !m.resconf.is_ocean(m.get_terrain(t.x, t.y)))
                continue;
            // Ocean inside a pasted rectangle keeps the terrain the paste gave it, even beside
            // land from another image.
            const bool covered =
                std::any_of(applied.begin() + std::ptrdiff_t(first), applied.end(),
                            [&](const region_edit& e) { return area_holds(m, e.area, t); });
            if (!covered)
                paint_tile(m, t.x, t.y, sea, protect_coasts, out);
        }
    return out;
}

map_changes clear_rectangle(map& m, const tile_rect& r, std::vector<region_edit>& applied,
                            std::string* refusal) {
    region_edit e = clear_region(m, r);
    if (!e.done()) {
        refuse(refusal, e.refusal);
        return map_changes();
    }
    apply_region_edit(m, e);
    applied.push_back(std::move(e));
    // The list is empty on success as well as on refusal; what tells them apart is that applied
    // has grown.
    return map_changes();
}

// The keys of selections, the clipboard, symmetry and the transform dialog, in one table,
// and what they do: copy, cut, clear, float and place a paste, each change one undo step.
#include "editor/editor_window.hpp"

#include "edit/game_data.hpp"
#include "edit/mirrored_edit.hpp"
#include "engine/game_container.hpp"
#include "world/map.hpp"

#include <algorithm>

namespace {

// Turns keys, through one table, and left presses and drags into changes of `regions`, the state
// that all these methods share. Arming a selection ends a floating paste, and floating the
// clipboard ends an armed selection or a drag. A drag goes through press, motion and
// end_region_drag, in that order. The map itself changes only through document.apply_regions, when
// a rectangle is cleared or a paste is placed; a refused edit comes back as a text for the notice.
enum key_mods { plain, with_ctrl, any_mods };

struct region_key {
    SDLKey sym;
    key_mods mods;
    bool (editor_window::*act)(); // false: not used, the key goes on to the other shortcuts
};

// A key may stand here twice with different modifiers: R alone arms a selection, Ctrl+R opens the
// transform dialog. The first row that matches decides, so an any_mods row must not stand before
// another row of its key.
const region_key region_keys[] = {
    {SDLK_r, plain, &editor_window::arm_selection},
    {SDLK_a, with_ctrl, &editor_window::select_all},
    {SDLK_c, with_ctrl, &editor_window::copy_selection},
    {SDLK_x, with_ctrl, &editor_window::cut_selection},
    {SDLK_DELETE, plain, &editor_window::clear_selection},
    {SDLK_v, with_ctrl, &editor_window::float_clipboard},
    {SDLK_h, plain, &editor_window::flip_floating_x},
    {SDLK_v, plain, &editor_window::flip_floating_y},
    {SDLK_t, plain, &editor_window::turn_floating},
    {SDLK_m, plain, &editor_window::cycle_symmetry},
    {SDLK_r, with_ctrl, &editor_window::open_transform_dialog},
    {SDLK_ESCAPE, any_mods, &editor_window::drop_region},
};

std::string sentence_after(const char* what, const std::string& reason) {
    return std::string(what) + reason + ".";
}

const char nothing_selected[] =
    "Nothing is selected: R and a drag select a rectangle, Ctrl+A the whole map.";

} // namespace

bool editor_window::handle_region_key(const SDL_KeyboardEvent& key) {
    const bool ctrl = (key.keysym.mod & (KMOD_LCTRL | KMOD_RCTRL)) != 0;
    // A plain row matches only without Ctrl and a with_ctrl row only with it, so Ctrl+H does not
    // flip. Shift and Alt are not looked at: Shift+R arms as R does.
    for (const region_key& k : region_keys)
        if (k.sym == key.keysym.sym && (k.mods == any_mods || (k.mods == with_ctrl) == ctrl))
            return (this->*k.act)();
    return false;
}

// The column is not wrapped, so that a drag over the seam keeps growing to the right: with view_x
// 78 and zoom 16, a pointer 64 pixels right of the sidebar gives column 82, even on a map 80 wide.
// A pointer over the sidebar counts as the first column shown.
coord editor_window::unfolded_tile_at(int px, int py) const {
    const int a = std::max(0, px - sidebar_size * tile_w);
    return coord(view_x + a / zoom, view_y + std::max(0, py) / zoom);
}

bool editor_window::handle_region_press(const SDL_Event& event) {
    if (mouse_down_x < 0 || event.button.button != SDL_BUTTON_LEFT)
        return false;
    // The paste is placed at the tile of the press, and the press is used up even when the paste
    // is refused, so that it never falls through to the painting tools.
    if (regions.floating) {
        place_floating(mouse_down_x, mouse_down_y);
        regions.press_held = true;
        return true;
    }
    if (!regions.armed)
        return false;
    regions.press_held = true;
    regions.dragging = true;
    regions.drag_from = unfolded_tile_at(event.button.x, event.button.y);
    // Both corners are the pressed tile, so a click without motion still leaves a selection.
    regions.selection = rect_between(world(), regions.drag_from, regions.drag_from);
    return true;
}

bool editor_window::handle_region_drag(const SDL_Event& event) {
    if (!regions.dragging)
        return regions.press_held;
    regions.selection =
        rect_between(world(), regions.drag_from, unfolded_tile_at(event.motion.x, event.motion.y));
    return true;
}

// One R serves one drag. A press that placed a paste was no drag and leaves `armed` alone.
void editor_window::end_region_drag() {
    if (regions.dragging)
        regions.armed = false;
    regions.dragging = false;
    regions.press_held = false;
}

bool editor_window::arm_selection() {
    regions.armed = true;
    regions.floating = false;
    return true;
}

bool editor_window::select_all() {
    regions.selection = whole_map(world());
    return true;
}

// Each Escape undoes one layer: the floating paste first, then the armed or running drag, then the
// selection. With none left it returns false and the key goes on. The clipboard is kept
// throughout.
bool editor_window::drop_region() {
    if (regions.floating)
        regions.floating = false;
    else if (regions.armed || regions.dragging)
        regions.armed = regions.dragging = false;
    else if (!regions.selection.empty())
        regions.selection = tile_rect();
    else
        return false;
    return true;
}

// A selection made on another map may lie partly off this one: only its part on the map counts.
bool editor_window::copy_selection() {
    const tile_rect area = region_on_map(world(), regions.selection);
    if (area.empty()) {
        show_notice(nothing_selected);
        return true;
    }
    regions.clipboard = copy_region(world(), area);
    notice.clear();
    return true;
}

bool editor_window::cut_selection() {
    // Tested here because copy_selection returns true even when it copied nothing.
    if (region_on_map(world(), regions.selection).empty()) {
        show_notice(nothing_selected);
        return true;
    }
    // The copy comes first, since clearing changes the tiles. If the clear is refused, the
    // clipboard still holds the copy.
    copy_selection();
    return clear_selection();
}

bool editor_window::clear_selection() {
    const tile_rect area = region_on_map(world(), regions.selection);
    if (area.empty()) {
        show_notice(nothing_selected);
        return true;
    }
    std::string refusal;
    // The edit writes `refusal` by reference and the text is read right below, so apply_regions
    // has to run the edit before it returns.
    document.apply_regions([&](map& m, std::vector<region_edit>& applied) {
        return clear_rectangle(m, area, applied, &refusal);
    });
    if (refusal.empty())
        notice.clear();
    else
        show_notice(sentence_after("Cannot clear: ", refusal));
    return true;
}

// Refused at once when the clipboard could not be placed anywhere on this map.
bool editor_window::float_clipboard() {
    const map_clipboard& c = regions.clipboard;
    // Emptiness is tested before size. A clipboard exactly as large as the map is accepted.
    const char* why = c.empty() ? "the clipboard is empty"
                      : c.size_x() > world().size_x() || c.size_y() > world().size_y()
                          ? "the clipboard is larger than the map"
                          : nullptr;
    if (why) {
        show_notice(sentence_after("Cannot paste: ", why));
        return true;
    }
    regions.floating = true;
    regions.armed = regions.dragging = false;
    return true;
}

// Flips the clipboard itself, so a later Ctrl+V floats it flipped too. Without a floating paste it
// returns false, which leaves H to the other shortcuts.
bool editor_window::flip_floating_x() {
    if (regions.floating)
        flip_clipboard_x(regions.clipboard);
    return regions.floating;
}

bool editor_window::flip_floating_y() {
    if (regions.floating)
        flip_clipboard_y(regions.clipboard);
    return regions.floating;
}

bool editor_window::turn_floating() {
    if (!regions.floating)
        return false;
    map_clipboard& c = regions.clipboard;
    turn_clipboard(c);
    if (c.size_x() > world().size_x() || c.size_y() > world().size_y()) {
        // Four quarter turns make a full one, so three more take the first back. A 30 x 10
        // clipboard on a 40 x 20 map would become 10 x 30, too tall, and ends as 30 x 10 again.
        turn_clipboard(c);
        turn_clipboard(c);
        turn_clipboard(c);
        show_notice("Cannot turn the paste: turned it would be larger than the map.");
    }
    return true;
}

void editor_window::place_floating(int x, int y) {
    std::string refusal;
    const int civs = int(game->game_state->civs.size());
    document.apply_regions([&](map& m, std::vector<region_edit>& applied) {
        return paste_mirrored(m, regions.clipboard, coord(x, y), regions.symmetry, civs,
                              protect_coasts, applied, &refusal);
    });
    // After a refusal the paste keeps floating, so another place can be tried at once.
    if (!refusal.empty()) {
        show_notice(sentence_after("Cannot paste: ", refusal));
        return;
    }
    // Only the floating ends: the clipboard stays filled and Ctrl+V can paste it again.
    regions.floating = false;
    notice.clear();
}

bool editor_window::cycle_symmetry() {
    regions.symmetry = next_symmetry(regions.symmetry);
    return true;
}

std::vector<std::string> region_status_lines(const region_state& r) {
    std::vector<std::string> lines;
    auto size = [](int w, int h) { return std::to_string(w) + " x " + std::to_string(h); };
    if (r.symmetry != symmetry_off)
        lines.push_back(std::string("Symmetry: ") + symmetry_label(r.symmetry));
    // A floating paste hides the selection's line, though the selection itself is kept, so there
    // are at most two lines.
    if (r.floating)
        lines.push_back("Pasting " + size(r.clipboard.size_x(), r.clipboard.size_y()));
    else if (!r.selection.empty())
        lines.push_back("Selection: " + size(r.selection.w, r.selection.h));
    return lines;
}

// Presses, drags and releases on the map: the brush, straight lines, fills,
// the picker and start positions moved by dragging, all painted through one
// routine (paint_over) on the document.
#include "editor/editor_window.hpp"

#include "edit/mirrored_edit.hpp"
#include "edit/paint_targets.hpp"
#include "gui/click_button_at.hpp"
#include "world/map.hpp"

namespace {

bool held(int keys) {
    return (SDL_GetModState() & keys) != 0;
}

} // namespace

tool_settings editor_window::settings() const {
    return tool_settings{tool_value, brush_size, protect_coasts, regions.symmetry,
                         int(game->game_state->civs.size())};
}

// Palette buttons react on the press, with any mouse button. On the map the
// middle button (or Alt with the left one) picks, and a drag on paints with
// what it picked as the left button would; with the start tool a press
// on a start waits for the release, which moves it (and its mirror images)
// or, on the same tile without leaving it, removes it; otherwise the left button applies the tool
// and the right one erases, by the mode: a brush use, a Shift+line, a fill.
void editor_window::on_press(const SDL_Event& event) {
    if (mouse_down_x < 0) {
        click_button_at(palette, event);
        return;
    }
    const int x = mouse_down_x, y = mouse_down_y;
    const Uint8 which = event.button.button;
    if (which == SDL_BUTTON_MIDDLE || (which == SDL_BUTTON_LEFT && held(KMOD_ALT))) {
        pick_at(x, y);
        drag_paints = mode == mode_brush; // a drag on paints with what was picked
        return;
    }
    if (which != SDL_BUTTON_LEFT && which != SDL_BUTTON_RIGHT)
        return;
    const bool erase = which == SDL_BUTTON_RIGHT;
    if (tool == tool_start_position) {
        const int owner = world().start_position_owner(x, y);
        if (!erase && owner >= 0) {
            dragged_start = owner;
            drag_from = coord(x, y);
            dragged_away = false;
        } else {
            apply_tool(x, y, erase);
        }
        return;
    }
    if (mode == mode_fill) {
        fill_at(x, y, erase, held(KMOD_SHIFT));
        return;
    }
    if (held(KMOD_SHIFT) && paint_line(x, y, erase))
        return;
    apply_tool(x, y, erase);
    drag_paints = true;
}

// Once per newly entered tile while a brush press that began on the map is
// held, for the tools whose drag repeats the press (not start positions). The
// buttons held are those the motion event reports, so queued events are
// judged by their own state.
void editor_window::on_drag(const SDL_Event& event) {
    if (dragged_start >= 0 && coord(pointer_x, pointer_y) != drag_from)
        dragged_away = true;
    if (mouse_down_x < 0)
        return;
    const tool_entry* t = find_tool(tool);
    if ((mouse_down_x != last_x || mouse_down_y != last_y) && drag_paints && t && t->drag_repeats) {
        const bool erase = (event.motion.state & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0;
        apply_tool(mouse_down_x, mouse_down_y, erase);
    }
    last_x = mouse_down_x;
    last_y = mouse_down_y;
}

void editor_window::on_release(const SDL_Event& event) {
    const int civ = dragged_start;
    dragged_start = -1;
    if (civ < 0 || event.button.button != SDL_BUTTON_LEFT)
        return;
    int x, y;
    tile_at(event.button.x, event.button.y, x, y);
    if (x < 0)
        return; // let go over the sidebar: the start stays
    if (coord(x, y) == drag_from) {
        if (!dragged_away)
            apply_tool(x, y, false); // a plain press: the start goes
        return;                      // dragged off and back: nothing
    }
    const tool_settings s = settings();
    std::string refusal;
    const change_note note = document.apply_step([&](map& m) {
        return move_mirrored_start(m, civ, coord(x, y), s.symmetry, s.civ_count, &refusal);
    });
    report_tool_use(note.tiles, refusal);
}

map_changes editor_window::apply_tool(int x, int y, bool erase) {
    const tool_entry* t = find_tool(tool);
    if (!t)
        return map_changes();
    if (tool == tool_start_position) {
        std::string refusal;
        change_note note = document.apply_tool(*t, erase, x, y, settings(), &refusal);
        report_tool_use(note.tiles, refusal);
        return std::move(note.tiles);
    }
    last_painted = coord(x, y);
    has_last_painted = true;
    return paint_over(brush_targets(*t, coord(x, y), brush_size), erase, false);
}

bool editor_window::paint_line(int x, int y, bool erase) {
    const tool_entry* t = find_tool(tool);
    if (!t || !has_last_painted || tool == tool_start_position)
        return false;
    paint_over(line_targets(world(), *t, last_painted, coord(x, y), brush_size), erase, true);
    last_painted = coord(x, y);
    return true;
}

map_changes editor_window::fill_at(int x, int y, bool erase, bool whole_map) {
    const tool_entry* t = find_tool(tool);
    if (!t)
        return map_changes();
    return paint_over(fill_targets(world(), *t, erase, settings(), coord(x, y), whole_map), erase,
                      true);
}

std::vector<coord> editor_window::reached_tiles(const std::vector<coord>& targets) const {
    return edit_targets(world(), regions.symmetry, targets);
}

map_changes editor_window::paint_over(const std::vector<coord>& targets, bool erase,
                                      bool own_step) {
    const tool_entry* t = find_tool(tool);
    if (!t || targets.empty())
        return map_changes();
    const tool_settings s = settings();
    const std::vector<coord> tiles = reached_tiles(targets);
    std::string refusal;
    const map_document::edit_function edit = [&](map& m) {
        return paint_targets(m, tiles, *t, erase, s, &refusal);
    };
    change_note note = own_step ? document.apply_step(edit) : document.apply(edit);
    if (!own_step && !note.tiles.empty())
        refusal.clear();
    report_tool_use(note.tiles, refusal);
    return std::move(note.tiles);
}

void editor_window::pick_at(int x, int y) {
    const map& m = world();
    if (tool == tool_resource) {
        if (const int r = m.get_resource(x, y))
            select_resource(r);
        return;
    }
    const int t = m.get_terrain(x, y);
    if (t >= 0)
        select_terrain(t);
}

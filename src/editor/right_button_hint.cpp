// What the right button does per tool, as the tool table's erase actions do
// it, and the editor window drawing the line.
#include "editor/right_button_hint.hpp"

#include "edit/tool_table.hpp"
#include "editor/editor_window.hpp"
#include "graphics/fit_text.hpp"
#include "graphics/gui_resources.hpp"
#include "world/map.hpp"

std::string right_button_hint(const map& m, int tool, int value) {
    switch (tool) {
    case tool_terrain:
        return "Right: no effect";
    case tool_resource: {
        const auto found = m.rmap.find(value);
        const std::string name = found != m.rmap.end() && !found->second.resource_name.empty()
                                     ? found->second.resource_name
                                     : "resource";
        return "Right: erase " + name;
    }
    case tool_start_position:
        return "Right: erase its start";
    case tool_river:
        return "Right: erase river";
    default:
        return std::string();
    }
}

// Between the minimap's rectangle and the palette, cut to the sidebar's width.
void editor_window::draw_right_button_hint() {
    const std::string hint = right_button_hint(world(), tool, tool_value);
    TTF_Font* font = resources->font;
    if (!hint.empty() && font) {
        const int margin = 3;
        hint_labels.draw(screen, font, fit_text(font, hint, sidebar_size * tile_w - 2 * margin),
                         margin, sidebar_size * tile_h / 2, color(255, 255, 255), false);
    }
    hint_labels.end_frame();
}

// The status lines' texts, and the editor window drawing them.
#include "editor/status_line.hpp"

#include "edit/game_data.hpp"
#include "editor/editor_window.hpp"
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "graphics/fit_text.hpp"
#include "graphics/gui_resources.hpp"
#include "world/map.hpp"

namespace {

std::string pair(const char* before, int a, const char* between, int b) {
    return before + std::to_string(a) + between + std::to_string(b);
}

std::string resource_and_river(const map& m, int x, int y) {
    std::string text;
    if (const int r = m.get_resource(x, y))
        text = resource_name(m, r);
    if (m.has_river(x, y))
        text += text.empty() ? "River" : ", river";
    return text;
}

std::string start_owner(const map& m, const game_container& game, int x, int y) {
    const int owner = m.start_position_owner(x, y);
    if (owner < 0)
        return std::string();
    return "Start: " + civ_name(game, owner);
}

} // namespace

std::string terrain_name(const map& m, int t) {
    if (t >= 0 && t < max_terrain_types && !m.resconf.resource_name[t].empty())
        return m.resconf.resource_name[t];
    return "Terrain " + std::to_string(t);
}

std::string resource_name(const map& m, int id) {
    const auto found = m.rmap.find(id);
    return found != m.rmap.end() && !found->second.resource_name.empty()
               ? found->second.resource_name
               : "Resource " + std::to_string(id);
}

std::string civ_name(const game_container& game, int civ) {
    const auto& civs = game.civs;
    if (civ >= 0 && static_cast<std::size_t>(civ) < civs.size() && civs[std::size_t(civ)])
        return civs[std::size_t(civ)]->civname;
    return "civilization " + std::to_string(civ);
}

std::vector<std::string> status_lines(const map& m, const game_container& game, int x, int y,
                                      int zoom) {
    std::vector<std::string> lines;
    if (x >= 0 && y >= 0 && x < m.size_x() && y < m.size_y()) {
        lines.push_back(pair("Tile ", x, ", ", y));
        lines.push_back(terrain_name(m, m.get_terrain(x, y)));
        lines.push_back(resource_and_river(m, x, y));
        lines.push_back(start_owner(m, game, x, y));
    }
    lines.push_back("Zoom: " + std::to_string(zoom) + " px");
    lines.push_back(pair("Map: ", m.size_x(), " x ", m.size_y()));
    return lines;
}

// In the sidebar, each line cut to its width: the tool's lines below the
// palette (in one line when there is room for no more, none without room),
// and at the bottom, bottom-aligned, six lines whatever is shown for the tile
// under the pointer (or over a palette button its name), then a line more for
// each of the symmetry, selection and paste lines.
void editor_window::draw_status_line() {
    const int tile_lines = 6, margin = 4;
    TTF_Font* font = resources->font;
    const int skip = font ? TTF_FontLineSkip(font) : 15;
    const std::vector<std::string> tool = tool_lines();
    std::vector<std::string> below = palette_names(pointer_px, pointer_py);
    if (below.empty())
        below = status_lines(world(), *game->game_state, pointer_x, pointer_y, zoom);
    const std::vector<std::string> more = region_status_lines(regions);
    below.insert(below.end(), more.begin(), more.end());
    const int width = sidebar_size * tile_w - 2 * margin;
    auto draw_lines = [&](const std::vector<std::string>& lines, int y) {
        for (const std::string& line : lines) {
            if (!line.empty())
                status_labels.draw(screen, font, fit_text(font, line, width), margin, y,
                                   color(255, 255, 255), false);
            y += skip;
        }
    };
    const int bottom = screen->h - margin;
    const int block_top = bottom - (tile_lines + int(more.size())) * skip;
    const int palette_bottom = layout.protect_top + tile_h + margin;
    const int room = (block_top - palette_bottom) / skip;
    if (room >= int(tool.size()))
        draw_lines(tool, palette_bottom);
    else if (room >= 1)
        draw_lines({tool_line()}, block_top - skip);
    draw_lines(below, bottom - int(below.size()) * skip);
    status_labels.end_frame();
}

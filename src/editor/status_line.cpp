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

std::string terrain_name(const map& m, int t) {
    if (t >= 0 && t < max_terrain_types && !m.resconf.resource_name[t].empty())
        return m.resconf.resource_name[t];
    return "Terrain " + std::to_string(t);
}

std::string resource_and_river(const map& m, int x, int y) {
    std::string text;
    if (const int r = m.get_resource(x, y)) {
        const auto found = m.rmap.find(r);
        text = found != m.rmap.end() && !found->second.resource_name.empty()
                   ? found->second.resource_name
                   : "Resource " + std::to_string(r);
    }
    if (m.has_river(x, y))
        text += text.empty() ? "River" : ", river";
    return text;
}

std::string start_owner(const map& m, const game_container& game, int x, int y) {
    const int owner = m.start_position_owner(x, y);
    if (owner < 0)
        return std::string();
    const auto& civs = game.civs;
    if (static_cast<std::size_t>(owner) < civs.size() && civs[std::size_t(owner)])
        return "Start: " + civs[std::size_t(owner)]->civname;
    return "Start: civilization " + std::to_string(owner);
}

} // namespace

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

// Bottom-aligned in the sidebar, six lines high whatever is shown, and a line
// more for each of the symmetry, selection and paste lines, each cut to the
// sidebar's width.
void editor_window::draw_status_line() {
    const int margin = 4;
    TTF_Font* font = resources->font;
    const int skip = font ? TTF_FontLineSkip(font) : 15;
    std::vector<std::string> lines =
        status_lines(world(), *game->game_state, pointer_x, pointer_y, zoom);
    const std::vector<std::string> more = region_status_lines(regions);
    lines.insert(lines.end(), more.begin(), more.end());
    const int lines_high = 6 + int(more.size());
    const int width = sidebar_size * tile_w - 2 * margin;
    int y = screen->h - margin - lines_high * skip + (lines_high - int(lines.size())) * skip;
    for (const std::string& line : lines) {
        if (!line.empty())
            status_labels.draw(screen, font, fit_text(font, line, width), margin, y,
                               color(255, 255, 255), false);
        y += skip;
    }
    status_labels.end_frame();
}

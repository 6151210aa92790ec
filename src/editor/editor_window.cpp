// The editor window: its palette, the selection frames, and the translation
// of presses, drags and shortcuts into tool calls and dialogs.
#include "editor/editor_window.hpp"

#include "editor/game_data.hpp"
#include "engine/game_container.hpp"
#include "graphics/draw.hpp"
#include "graphics/gui_resources.hpp"
#include "graphics/placeholder_tile.hpp"
#include "gui/click_button_at.hpp"
#include "gui/plain_button.hpp"
#include "gui/texture_button.hpp"
#include "world/map.hpp"

#include <boost/bind/bind.hpp>
#include <cstdio>
#include <memory>

namespace {

const color white(255, 255, 255);
const color black(0, 0, 0);

} // namespace

// The palette sits on the black sidebar, so its images are drawn over black
// once here and then copied: the same pixels, without blending every frame.
// A missing image shows as the placeholder instead of failing to blit on
// every frame.
SDL_Surface* editor_window::palette_image(SDL_Surface* image) {
    if (!image) {
        SDL_Surface* stand_in = make_placeholder_tile(screen, tile_w, tile_h);
        if (stand_in)
            palette_images.push_back(stand_in);
        return stand_in;
    }
    const SDL_PixelFormat* f = screen->format;
    SDL_Surface* flat = SDL_CreateRGBSurface(SDL_SWSURFACE, image->w, image->h, f->BitsPerPixel,
                                             f->Rmask, f->Gmask, f->Bmask, 0);
    if (!flat)
        return image;
    SDL_FillRect(flat, nullptr, SDL_MapRGB(flat->format, 0, 0, 0));
    SDL_Rect to = {0, 0, 0, 0};
    if (SDL_BlitSurface(image, nullptr, flat, &to) != 0) {
        SDL_FreeSurface(flat);
        return image;
    }
    palette_images.push_back(flat);
    return flat;
}

editor_window::editor_window(SDL_Surface* screen_, game_data* game_, gui_resources* resources_,
                             const std::string& ruleset_)
    : main_window(screen_, game_, resources_, 4), tool(tool_terrain), tool_value(2), brush_size(1),
      palette_x(10), terrain_top(80), start_button_width(100), protect_button_width(100),
      resource_top(0), river_top(0), brush_top(0), start_top(0), protect_top(0),
      quit_requested(false), last_x(-1), last_y(-1), protect_coasts(false), ruleset(ruleset_),
      notice(resources_->font) {
    build_palette();
}

editor_window::~editor_window() {
    for (button* b : palette)
        delete b;
    for (SDL_Surface* s : palette_images)
        SDL_FreeSurface(s);
    SDL_FreeSurface(protect_on_face);
}

// Three buttons a row: terrains, then resources, then the river, the brush
// sizes, "Start positions" (only with civilizations) and "Protect coasts".
void editor_window::build_palette() {
    auto add = [this](std::unique_ptr<button> b) { palette.push_back(b.release()); };
    const map& m = world();
    int x = palette_x, y = terrain_top;
    auto advance = [&](int k) {
        if (k % 3 == 2) {
            y += tile_h;
            x = palette_x;
        } else {
            x += tile_w;
        }
    };
    const auto& terrain_images = resources->terrain_images;
    for (int i = 0; i < max_terrain_types && !m.resconf.resource_name[i].empty(); ++i) {
        SDL_Surface* image = static_cast<std::size_t>(i) < terrain_images.size()
                                 ? terrain_images[std::size_t(i)]
                                 : nullptr;
        add(std::make_unique<texture_button>("", rect(x, y, tile_w, tile_h), palette_image(image),
                                             boost::bind(&editor_window::select_terrain, this, i)));
        advance(i);
    }
    resource_top = y + 2 * tile_h;
    y = resource_top;
    x = palette_x;
    int k = 0;
    for (const auto& entry : m.rmap) {
        const auto image = resources->resource_images.find(entry.first);
        if (image != resources->resource_images.end()) {
            add(std::make_unique<texture_button>(
                "", rect(x, y, tile_w, tile_h), palette_image(image->second),
                boost::bind(&editor_window::select_resource, this, entry.first)));
            advance(k);
        }
        ++k;
    }
    river_top = y + 2 * tile_h;
    SDL_Surface* river = resources->river_images.empty() ? nullptr : resources->river_images[0];
    add(std::make_unique<texture_button>("", rect(palette_x, river_top, tile_w, tile_h),
                                         palette_image(river),
                                         boost::bind(&editor_window::select_river, this)));
    brush_top = river_top + 2 * tile_h;
    for (unsigned int s = 1, i = 0; s <= 5; s += 2, ++i) {
        char label[16];
        std::snprintf(label, sizeof label, "%ux%u", s, s);
        add(std::make_unique<plain_button>(
            rect(palette_x + int(i) * tile_w, brush_top, tile_w, tile_h), label, resources->font,
            white, black, boost::bind(&editor_window::set_brush_size, this, s)));
    }
    start_top = brush_top + 2 * tile_h;
    if (!game->game_state->civs.empty())
        add(std::make_unique<plain_button>(
            rect(palette_x, start_top, start_button_width, tile_h), "Start positions",
            resources->font, white, black,
            boost::bind(&editor_window::open_start_positions, this)));
    protect_top = start_top + 2 * tile_h;
    add(std::make_unique<plain_button>(rect(palette_x, protect_top, protect_button_width, tile_h),
                                       "Protect coasts", resources->font, white, black,
                                       boost::bind(&editor_window::toggle_protect_coasts, this)));
}

void editor_window::draw_sidebar() {
    draw_minimap();
    for (button* b : palette)
        b->draw(screen);
    auto frame = [this](int x, int y, int w) { draw_frame(x, y, w, tile_h, white, 1, screen); };
    if (tool == tool_terrain)
        frame(palette_x + (tool_value % 3) * tile_w, terrain_top + (tool_value / 3) * tile_h,
              tile_w);
    if (tool == tool_resource) {
        const int v = tool_value - 1;
        frame(palette_x + (v % 3) * tile_w, resource_top + (v / 3) * tile_h, tile_w);
    }
    if (tool == tool_river)
        frame(palette_x, river_top, tile_w);
    frame(palette_x + (brush_size / 2) * tile_w, brush_top, tile_w);
    if (tool == tool_start_position)
        frame(palette_x, start_top, start_button_width);
    if (protect_coasts)
        frame(palette_x, protect_top, protect_button_width);
    draw_protect_switch();
}

int editor_window::handle_input(const SDL_Event& event) {
    main_window::handle_input(event);
    handle_editor_input(event);
    return quit_requested ? 1 : 0;
}

int editor_window::handle_editor_input(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        on_drag(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
        last_x = mouse_down_x;
        last_y = mouse_down_y;
        on_press(event);
        break;
    case SDL_KEYDOWN: {
        const bool ctrl = (event.key.keysym.mod & (KMOD_LCTRL | KMOD_RCTRL)) != 0;
        switch (event.key.keysym.sym) {
        case SDLK_s:
            if (ctrl)
                open_save_prompt();
            break;
        case SDLK_n:
            if (ctrl)
                open_new_map_dialog();
            break;
        case SDLK_l:
            if (ctrl)
                open_load_dialog();
            break;
        case SDLK_q:
        case SDLK_ESCAPE:
            open_quit_dialog();
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return 0;
}

// Palette buttons react on the press, with any mouse button; on the map the
// left button applies the tool and the right one erases.
void editor_window::on_press(const SDL_Event& event) {
    if (mouse_down_x < 0) {
        click_button_at(palette, event);
        return;
    }
    if (event.button.button == SDL_BUTTON_LEFT)
        apply_tool(mouse_down_x, mouse_down_y, false);
    else if (event.button.button == SDL_BUTTON_RIGHT)
        apply_tool(mouse_down_x, mouse_down_y, true);
}

// Once per newly entered tile while a press that began on the map is held;
// start positions are placed by presses only. The buttons held are those the
// motion event reports, so queued events are judged by their own state.
void editor_window::on_drag(const SDL_Event& event) {
    if (mouse_down_x < 0)
        return;
    if ((mouse_down_x != last_x || mouse_down_y != last_y) && tool != tool_start_position) {
        const bool erase = (event.motion.state & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0;
        apply_tool(mouse_down_x, mouse_down_y, erase);
    }
    last_x = mouse_down_x;
    last_y = mouse_down_y;
}

map_changes editor_window::apply_tool(int x, int y, bool erase) {
    map& m = world();
    switch (tool) {
    case tool_terrain:
        if (erase)
            return map_changes();
        return paint_terrain(m, x, y, tool_value, brush_size, protect_coasts);
    case tool_resource:
        return erase ? erase_resource(m, x, y, tool_value) : place_resource(m, x, y, tool_value);
    case tool_start_position:
        return erase ? erase_start_position(m, x, y, tool_value)
                     : place_start_position(m, x, y, tool_value);
    case tool_river:
        return erase ? erase_river(m, x, y) : place_river(m, x, y);
    default:
        return map_changes();
    }
}

map_changes editor_window::paint_tile(int x, int y, int t) {
    map_changes out;
    ::paint_tile(world(), x, y, t, protect_coasts, out);
    return out;
}

int editor_window::select_terrain(int index) {
    tool = tool_terrain;
    tool_value = index;
    return 0;
}

int editor_window::select_resource(int id) {
    tool = tool_resource;
    tool_value = id;
    return 0;
}

int editor_window::select_river() {
    tool = tool_river;
    tool_value = 0;
    return 0;
}

int editor_window::set_brush_size(unsigned int size) {
    brush_size = static_cast<int>(size);
    return 0;
}

int editor_window::toggle_protect_coasts() {
    protect_coasts = !protect_coasts;
    return 0;
}

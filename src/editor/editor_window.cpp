// The editor window: its palette, the selection frames, and the translation
// of presses, drags and shortcuts into tool calls and dialogs.
#include "editor/editor_window.hpp"

#include "edit/game_data.hpp"
#include "edit/paint_targets.hpp"
#include "engine/game_container.hpp"
#include "graphics/draw.hpp"
#include "graphics/gui_resources.hpp"
#include "graphics/placeholder_tile.hpp"
#include "gui/click_button_at.hpp"
#include "gui/mouse_wheel.hpp"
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
        // Each missing image gets its own placeholder, owned by palette_images like the flattened
        // copies. If even that can't be made, the caller gets null.
        SDL_Surface* stand_in = make_placeholder_tile(screen, tile_w, tile_h);
        if (stand_in)
            palette_images.push_back(stand_in);
        return stand_in;
    }
    // The copy takes the screen's depth and colour masks but an alpha mask of 0, so drawing it
    // needs neither conversion nor blending.
    const SDL_PixelFormat* f = screen->format;
    SDL_Surface* flat = SDL_CreateRGBSurface(SDL_SWSURFACE, image->w, image->h, f->BitsPerPixel,
                                             f->Rmask, f->Gmask, f->Bmask, 0);
    // On failure the original image is used as it is. It is not added to palette_images, because
    // the destructor frees everything in there and this surface belongs to the resources.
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

// Members are initialised in the order the header declares them, not the order written here.
// layout reads the palette positions and button widths, and map_name, history and the ruleset
// references look into document, so those must stay declared before their users.
editor_window::editor_window(SDL_Surface* screen_, game_data* game_, gui_resources* resources_,
                             const std::string& ruleset_)
    : main_window(screen_, game_, resources_, 4), document(*game_->game_map), tool(tool_terrain),
      tool_value(2), brush_size(1), palette_x(10), terrain_top(80), start_button_width(100),
      protect_button_width(100), resource_top(0), river_top(0), brush_top(0), start_top(0),
      protect_top(0),
      layout(palette_x, terrain_top, tile_w, tile_h, start_button_width, protect_button_width),
      map_name(document.name()), quit_requested(false), last_x(-1), last_y(-1),
      protect_coasts(false), ruleset(ruleset_), history(document.history()),
      notice(resources_->font), ruleset_terrain(document.ruleset_terrain),
      ruleset_resources(document.ruleset_resources) {
    document.listen([this](const change_note& note) { follow_change(note); });
    document.listen([this](const change_note& note) { forget_playtest(note); });
    build_palette();
    show_caption();
}

editor_window::~editor_window() {
    // The dialogs go first: their closing handlers still see this window whole.
    for (window* w : subwindows)
        delete w;
    // Emptied at once, so nothing that runs during the rest of the teardown can reach a deleted
    // window through the list.
    subwindows.clear();
    // The buttons go before the surfaces they were given to draw.
    for (button* b : palette)
        delete b;
    for (SDL_Surface* s : palette_images)
        SDL_FreeSurface(s);
    // May still be null if the face was never made; SDL_FreeSurface accepts that.
    SDL_FreeSurface(protect_on_face);
}

// Three buttons a row: terrains, then resources, then the river, the brush
// sizes, "Start positions" (only with civilizations) and "Protect coasts".
void editor_window::build_palette() {
    // Ownership passes from the unique_ptr to the raw pointer in palette, which the destructor
    // deletes.
    auto add = [this](std::unique_ptr<button> b) { palette.push_back(b.release()); };
    const map& m = world();
    int terrains = 0;
    // The terrain count ends at the first unnamed entry, so a terrain after a gap would get no
    // button. The bound is tested first to keep the index inside the table.
    while (terrains < max_terrain_types && !m.resconf.resource_name[terrains].empty())
        ++terrains;
    std::vector<std::pair<int, bool>> resource_images;
    // The flag tells the layout whether the resource has an image.
    for (const auto& entry : m.rmap)
        resource_images.emplace_back(entry.first, resources->resource_images.count(entry.first));
    layout.lay_out(terrains, resource_images);
    resource_top = layout.resource_top;
    river_top = layout.river_top;
    brush_top = layout.brush_top;
    start_top = layout.start_top;
    protect_top = layout.protect_top;

    const auto& terrain_images = resources->terrain_images;
    // The ruleset may name more terrains than there are images; those past the end pass null and
    // get the placeholder.
    for (int i = 0; i < terrains; ++i) {
        SDL_Surface* image = static_cast<std::size_t>(i) < terrain_images.size()
                                 ? terrain_images[std::size_t(i)]
                                 : nullptr;
        add(std::make_unique<texture_button>("", layout.terrain(i), palette_image(image),
                                             boost::bind(&editor_window::select_terrain, this, i)));
    }
    for (const auto& entry : m.rmap) {
        rect area;
        // at() throws for an id without an image, so this relies on the layout giving an area only
        // to resources listed above with true.
        if (layout.resource(entry.first, area))
            add(std::make_unique<texture_button>(
                "", area, palette_image(resources->resource_images.at(entry.first)),
                boost::bind(&editor_window::select_resource, this, entry.first)));
    }
    SDL_Surface* river = resources->river_images.empty() ? nullptr : resources->river_images[0];
    add(std::make_unique<texture_button>("", layout.river(), palette_image(river),
                                         boost::bind(&editor_window::select_river, this)));
    // Makes the buttons 1x1, 3x3 and 5x5. Larger brushes are reached through step_brush_size and
    // have no button.
    for (unsigned int s = 1; s <= 5; s += 2) {
        char label[16];
        std::snprintf(label, sizeof label, "%ux%u", s, s);
        add(std::make_unique<plain_button>(layout.brush(int(s)), label, resources->font, white,
                                           black,
                                           boost::bind(&editor_window::set_brush_size, this, s)));
    }
    if (!game->game_state->civs.empty())
        add(std::make_unique<plain_button>(
            layout.start(), "Start positions", resources->font, white, black,
            boost::bind(&editor_window::open_start_positions, this)));
    add(std::make_unique<plain_button>(layout.protect(), "Protect coasts", resources->font, white,
                                       black,
                                       boost::bind(&editor_window::toggle_protect_coasts, this)));
}

// The frames lie where the layout put the buttons: a resource without
// button gets none.
// The buttons lie apart from everything drawn over the sidebar each frame.
void editor_window::draw_sidebar_ground(SDL_Surface* target) {
    for (button* b : palette)
        b->draw(target);
}

void editor_window::draw_sidebar() {
    draw_minimap();
    auto frame = [this](const rect& r) { draw_frame(r.x, r.y, r.w, r.h, white, 1, screen); };
    rect area;
    if (tool == tool_terrain)
        frame(layout.terrain(tool_value));
    // tool_value is a resource id only while the resource tool is chosen, so the tool is tested
    // before the lookup. area is used only when the lookup succeeds.
    if (tool == tool_resource && layout.resource(tool_value, area))
        frame(area);
    if (tool == tool_river)
        frame(layout.river());
    if (brush_size <= 5) // the larger sizes have no button
        frame(layout.brush(brush_size));
    if (tool == tool_start_position)
        frame(layout.start());
    if (protect_coasts)
        frame(layout.protect());
    draw_status_line();
    draw_right_button_hint();
    draw_protect_switch();
}

// Every press and release ends the step in progress, and so does a key
// (which may open a dialog that takes the release): one press to its release
// is one step.
int editor_window::handle_input(const SDL_Event& event) {
    // A turn of the wheel is no press: a drag goes on through it.
    const bool wheel = is_wheel_event(event);
    // Runs before the handlers, so that whatever this press or key changes starts a new step
    // instead of joining the last one.
    if ((event.type == SDL_MOUSEBUTTONDOWN && !wheel) || event.type == SDL_KEYDOWN)
        document.end_step();
    // The map display handles the event first; the editor's press handling then reads the
    // mouse_down position. Both results are ignored: only quit_requested decides the return value.
    main_window::handle_input(event);
    handle_editor_input(event);
    // Runs after the handlers, so that a change made on release, such as moving a dragged start
    // position, still belongs to the step of its press.
    if (event.type == SDL_MOUSEBUTTONUP && !wheel)
        document.end_step();
    return quit_requested ? 1 : 0;
}

int editor_window::handle_editor_input(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        pointer_px = event.motion.x;
        pointer_py = event.motion.y;
        // True only when none of the three buttons is held during the motion, so a drag doesn't
        // count as hovering.
        hovering =
            (event.motion.state & (SDL_BUTTON(SDL_BUTTON_LEFT) | SDL_BUTTON(SDL_BUTTON_MIDDLE) |
                                   SDL_BUTTON(SDL_BUTTON_RIGHT))) == 0;
        // A drag that belongs to the region tools must not paint as well, so the current tool sees
        // the motion only when they decline it.
        if (!handle_region_drag(event))
            on_drag(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Leaves before the resets below: a wheel turn in the middle of a drag must not clear the
        // state of the stroke in progress.
        if (is_wheel_event(event))
            break; // the wheel scrolls (main_window) and clicks nothing
        pointer_px = event.button.x;
        pointer_py = event.button.y;
        hovering = false;
        last_x = mouse_down_x;
        last_y = mouse_down_y;
        // What the last press left behind is cleared before either handler runs, so that the
        // handlers can set it for this press. Cleared any later, their choice would be lost.
        stroke_refused = false;
        drag_paints = false;
        dragged_start = -1;
        if (!handle_region_press(event))
            on_press(event);
        break;
    case SDL_MOUSEBUTTONUP:
        if (!is_wheel_event(event)) {
            hovering = false;
            // Called for every release of a real button, whether or not a region drag was under
            // way.
            end_region_drag();
            on_release(event);
        }
        break;
    case SDL_KEYDOWN: {
        // The first handler to use the key keeps it, and the order matters. Escape, for instance,
        // drops a floating paste or selection first, and reaches the quit case below only when
        // there was neither.
        if (handle_region_key(event.key) || handle_playtest_key(event.key) ||
            handle_paint_key(event.key))
            break;
        const bool ctrl = (event.key.keysym.mod & (KMOD_LCTRL | KMOD_RCTRL)) != 0;
        const bool shift = (event.key.keysym.mod & (KMOD_LSHIFT | KMOD_RSHIFT)) != 0;
        switch (event.key.keysym.sym) {
        case SDLK_z:
            // Tested before plain Ctrl, which is also true for Ctrl+Shift+Z and would turn the
            // redo into an undo.
            if (ctrl && shift)
                redo();
            else if (ctrl)
                undo();
            break;
        case SDLK_y:
            if (ctrl)
                redo();
            break;
        case SDLK_s:
            if (ctrl)
                open_save_prompt();
            break;
        case SDLK_n:
            // Ctrl+N asks about unsaved changes before the new-map dialog opens. Without Ctrl the
            // key walks the problems found by the check, backwards with Shift.
            if (ctrl)
                guard_unsaved(boost::bind(&editor_window::open_new_map_dialog, this));
            else
                step_problem(shift ? -1 : 1);
            break;
        case SDLK_l:
            if (ctrl)
                open_load_dialog();
            break;
        case SDLK_g:
            if (ctrl)
                open_generate_dialog();
            break;
        case SDLK_k:
            if (ctrl)
                open_check_dialog();
            break;
        case SDLK_q:
        case SDLK_ESCAPE:
            // With unsaved changes the Save, Discard or Cancel question takes the place of the
            // plain quit dialog, so the user is asked once, not twice.
            if (document.modified())
                guard_unsaved(boost::bind(&editor_window::confirm_quit, this));
            else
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

// The change is made inside document.apply, not on the map directly, so that the document can
// record it and tell its listeners. The tiles it reports are returned.
map_changes editor_window::paint_tile(int x, int y, int t) {
    return document
        .apply([this, x, y, t](map& m) {
            // The :: is needed: inside the class the plain name finds this member, which hides the
            // free function.
            map_changes out;
            ::paint_tile(m, x, y, t, protect_coasts, out);
            return out;
        })
        .tiles;
}

// What tool_value means depends on tool, so the select functions set both together. Setting one
// alone could make a terrain index be read as a resource id.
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

// next_brush_size picks the neighbouring size, so sizes without a button can be reached here.
int editor_window::step_brush_size(int step) {
    brush_size = next_brush_size(brush_size, step);
    return 0;
}

// Any value other than mode_fill becomes mode_brush, so mode holds one of the two whatever the
// caller passes.
int editor_window::set_paint_mode(int m) {
    mode = m == mode_fill ? mode_fill : mode_brush;
    return 0;
}

// paint_tile reads the flag at each call, so switching it affects later painting and leaves tiles
// already painted as they are.
int editor_window::toggle_protect_coasts() {
    protect_coasts = !protect_coasts;
    return 0;
}

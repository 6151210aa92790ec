// Moving the map window's view: zoom levels about a fixed tile, scrolling by
// keys (faster while an arrow is held), by the wheel and by the minimap.
#include "editor/main_window.hpp"

#include "edit/game_data.hpp"
#include "world/map.hpp"

#include <algorithm>

namespace {

bool ctrl_held(SDLMod mod) {
    return (mod & (KMOD_LCTRL | KMOD_RCTRL)) != 0;
}

bool shift_held(SDLMod mod) {
    return (mod & (KMOD_LSHIFT | KMOD_RSHIFT)) != 0;
}

} // namespace

int main_window::area_centre_x() const {
    return sidebar_size * tile_w + area_width / 2;
}

int main_window::area_centre_y() const {
    return screen->h / 2;
}

void main_window::set_zoom(int size, int px, int py) {
    if (size == zoom ||
        std::find(std::begin(zoom_levels), std::end(zoom_levels), size) == std::end(zoom_levels))
        return;
    // The pixel's offset into the map area, and the tile there.
    const int a = std::max(0, px - sidebar_size * tile_w), b = std::max(0, py);
    const int tx = view_x + a / zoom, ty = view_y + b / zoom;
    zoom = size;
    fit_screen();
    view_x = tx - a / zoom;
    view_y = ty - b / zoom;
    clamp_view();
}

void main_window::zoom_in(int px, int py) {
    const int* level = std::find(std::begin(zoom_levels), std::end(zoom_levels), zoom);
    if (level != std::begin(zoom_levels) && level != std::end(zoom_levels))
        set_zoom(*(level - 1), px, py);
}

void main_window::zoom_out(int px, int py) {
    const int* level = std::find(std::begin(zoom_levels), std::end(zoom_levels), zoom);
    if (level != std::end(zoom_levels) && level + 1 != std::end(zoom_levels))
        set_zoom(*(level + 1), px, py);
}

bool main_window::scroll_by(int dx, int dy) {
    const int old_x = view_x, old_y = view_y;
    // Around a wrapping map, else no further than its edges: as clamp_view keeps it.
    view_x += dx;
    view_y += dy;
    clamp_view();
    return view_x != old_x || view_y != old_y;
}

void main_window::centre_on_minimap(int x, int y) {
    const SDL_Rect area = minimap_area();
    const map& m = world();
    if (area.w == 0 || area.h == 0 || m.size_x() <= 0 || m.size_y() <= 0)
        return;
    const int j = std::max(0, std::min(x - area.x, area.w - 1));
    const int i = std::max(0, std::min(y - area.y, area.h - 1));
    // The middle of the block of tiles under the pixel.
    const long long mx = (2LL * j + 1) * m.size_x() / (2 * area.w);
    const long long my = (2LL * i + 1) * m.size_y() / (2 * area.h);
    view_x = int(mx) - visible_cols() / 2;
    view_y = int(my) - view_rows / 2;
    clamp_view();
}

// Arrows: steps of a tile at the first zoom level's size (more tiles when
// they are smaller), more steps while the key is held, at most half a
// screen. Page Up and Page Down: a screen up or down, with Shift left or
// right. Home and End: the left or right edge, with Ctrl the top or bottom.
// + and - zoom in and out about the map area's centre, 0 back to the first
// level. A move redraws at once.
bool main_window::handle_navigation_key(const SDL_KeyboardEvent& key) {
    const SDLKey sym = key.keysym.sym;
    const bool ctrl = ctrl_held(key.keysym.mod), shift = shift_held(key.keysym.mod);
    const int cols = std::max(1, visible_cols()), rows = std::max(1, screen->h / zoom);
    int dx = 0, dy = 0;
    switch (sym) {
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_UP:
    case SDLK_DOWN: {
        const Uint8* keys = SDL_GetKeyState(nullptr);
        const int steps = arrow_speed.steps(sym, keys && keys[sym], SDL_GetTicks());
        const bool across = sym == SDLK_LEFT || sym == SDLK_RIGHT;
        const int tiles =
            std::min(steps * std::max(1, tile_w / zoom), std::max(1, (across ? cols : rows) / 2));
        const int sign = sym == SDLK_LEFT || sym == SDLK_UP ? -1 : 1;
        (across ? dx : dy) = sign * tiles;
        break;
    }
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN: {
        const int sign = sym == SDLK_PAGEUP ? -1 : 1;
        if (shift)
            dx = sign * std::max(1, cols - 1);
        else
            dy = sign * std::max(1, rows - 1);
        break;
    }
    case SDLK_HOME:
    case SDLK_END: {
        const map& m = world();
        const bool end = sym == SDLK_END;
        const int old_x = view_x, old_y = view_y;
        if (ctrl)
            view_y = end ? m.size_y() - view_rows : 0;
        else
            view_x = end ? m.size_x() - visible_cols() : 0;
        clamp_view();
        if (view_x == old_x && view_y == old_y)
            return false;
        draw_stack();
        return true;
    }
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
    case SDLK_0:
    case SDLK_KP0: {
        const int before = zoom;
        if (sym == SDLK_MINUS || sym == SDLK_KP_MINUS)
            zoom_out(area_centre_x(), area_centre_y());
        else if (sym == SDLK_0 || sym == SDLK_KP0)
            set_zoom(zoom_levels[0], area_centre_x(), area_centre_y());
        else
            zoom_in(area_centre_x(), area_centre_y());
        if (zoom == before)
            return false;
        draw_stack();
        return true;
    }
    default:
        return false;
    }
    if (!scroll_by(dx, dy))
        return false;
    draw_stack();
    return true;
}

// Over the map area: up and down scroll by an eighth of the screen, with
// Shift left and right, with Ctrl they zoom in and out about the pointer.
// Over the sidebar the wheel does nothing.
bool main_window::handle_wheel(const SDL_MouseButtonEvent& button) {
    if (button.x < sidebar_size * tile_w)
        return false;
    const SDLMod mod = SDL_GetModState();
    const bool up = button.button == SDL_BUTTON_WHEELUP;
    if (ctrl_held(mod)) {
        const int before = zoom;
        if (up)
            zoom_in(button.x, button.y);
        else
            zoom_out(button.x, button.y);
        return zoom != before;
    }
    const int sign = up ? -1 : 1;
    if (shift_held(mod))
        return scroll_by(sign * std::max(1, visible_cols() / 8), 0);
    return scroll_by(0, sign * std::max(1, view_rows / 8));
}

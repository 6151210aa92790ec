// The map window: its view of the map handed to the renderer and the minimap,
// and the mouse translated into the tracked tiles; the keys, the wheel and the
// minimap move the view (view_navigation.cpp).
#include "editor/main_window.hpp"

#include "edit/game_data.hpp"
#include "graphics/draw.hpp"
#include "graphics/gui_resources.hpp"
#include "graphics/minimap.hpp"
#include "graphics/tile_writer.hpp"
#include "gui/mouse_wheel.hpp"
#include "world/map.hpp"

#include <algorithm>
#include <boost/bind/bind.hpp>
#include <cstdio>

namespace {

// Turns the window's state into frames and mouse events into map tiles. The view's top left tile,
// the zoom and the screen's size decide everything: view() packs them for the renderer, and
// tile_at goes the other way, from a pixel to a tile. Whatever moves the view or resizes the
// screen finishes in clamp_view, which puts the position back in range and looks up the pointer's
// tile again. A frame is composed in layers, sidebar before map before overlay, and derived
// windows fill in their parts through the virtual hooks. The minimap samples are shared between
// drawing and the timed refresh.
const color black(0, 0, 0);

} // namespace

main_window::main_window(SDL_Surface* screen_, game_data* game_, gui_resources* resources_,
                         int sidebar_size_)
    : tessaria_window(screen_, game_, resources_), tile_w(tile_width), tile_h(tile_height),
      zoom(tile_width), view_cols(0), view_rows(0), view_x(0), view_y(0), mouse_down_x(-1),
      mouse_down_y(-1), sidebar_size(sidebar_size_), pointer_x(-1), pointer_y(-1), area_width(0) {
    // Comes after the initialisers because it divides by zoom and multiplies sidebar_size by
    // tile_w.
    fit_screen();
}

// Tile counts round up so that a partly shown tile is counted: 1000 pixels at zoom 32 give (1000 +
// 31) / 32 = 32 columns. The columns span the whole screen, sidebar included; visible_cols counts
// those of the map area alone.
void main_window::fit_screen() {
    view_cols = (screen->w + zoom - 1) / zoom;
    view_rows = (screen->h + zoom - 1) / zoom;
    // The sidebar is measured in tile_w, not zoom, so zooming leaves its width alone. A screen
    // narrower than the sidebar gives a map area of 0, not a negative width.
    area_width = std::max(0, screen->w - sidebar_size * tile_w);
}

void main_window::screen_resized(SDL_Surface* new_screen, int old_w, int old_h) {
    tessaria_window::screen_resized(new_screen, old_w, old_h);
    // The sizes must be renewed before clamp_view, which limits the position by the area's width
    // and the row count.
    fit_screen();
    clamp_view();
}

main_window::~main_window() {
    // SDL_FreeSurface accepts null, so a window that never drew its sidebar needs no test.
    SDL_FreeSurface(sidebar_ground);
}

const map& main_window::world() const {
    // Looked up through the game at each call, so a map put there later is the one shown. There
    // must be a map by the time the view is clamped or drawn.
    return *game->game_map;
}

render_view main_window::view() const {
    render_view v;
    v.origin_x = view_x;
    v.origin_y = view_y;
    v.left = sidebar_size * tile_w;
    v.width = area_width;
    // Whole rows, so the height may reach past the screen's bottom: 1080 pixels at zoom 32 are 34
    // rows, or 1088 pixels.
    v.height = view_rows * zoom;
    v.tile_w = zoom;
    v.tile_h = zoom;
    return v;
}

map_sight main_window::sight() const {
    using namespace boost::placeholders;
    // The bound calls go through this window's virtual methods, so a derived window's overrides
    // decide what is shown. They hold a bare pointer to the window, so the sight must not outlive
    // it.
    map_sight s;
    s.visibility = boost::bind(&main_window::tile_visibility, this, _1, _2);
    s.row_visibility = boost::bind(&main_window::row_visibility, this, _1, _2, _3, _4);
    s.unit_shown = boost::bind(&main_window::show_unit, this, _1);
    s.city_details = boost::bind(&main_window::show_city_details, this, _1);
    s.known_advances = known_advances();
    s.start_positions = show_start_positions();
    return s;
}

// Asks tile_visibility once for each column on the map, so overriding that method is enough for
// the rows to agree with it. Columns outside the map get 0 without a call; the row y is not
// checked here.
void main_window::row_visibility(int y, const int* xs, int n, unsigned char* out) const {
    const int width = world().size_x();
    for (int i = 0; i < n; ++i)
        out[i] =
            static_cast<unsigned char>(xs[i] >= 0 && xs[i] < width ? tile_visibility(xs[i], y) : 0);
}

int main_window::tile_screen_x(int x) const {
    return view().tile_x(world(), x);
}

int main_window::tile_screen_y(int y) const {
    return view().tile_y(world(), y);
}

bool main_window::in_view(int x, int y) const {
    return view().in_view(world(), x, y);
}

void main_window::tile_at(int px, int py, int& x, int& y) const {
    // With a sidebar of 128 pixels, zoom 16 and view_x 10, pixel 200 is 72 into the map area,
    // which is 4 tiles, so it shows column 14.
    const int a = px - tile_w * sidebar_size;
    // Tested before dividing, because integer division rounds towards zero and would count pixels
    // just left of the edge as the first column.
    if (a < 0) {
        x = -1;
        y = -1;
        return;
    }
    x = world().wrap_x(a / zoom + view_x);
    y = world().wrap_y(py / zoom + view_y);
}

int main_window::visible_cols() const {
    return (area_width + zoom - 1) / zoom;
}

void main_window::clamp_view() {
    const map& m = world();
    // A wrapping axis folds the position round instead of stopping it; an empty map gets 0 without
    // calling the wrap.
    if (m.x_wrapping())
        view_x = m.size_x() > 0 ? m.wrap_x(view_x) : 0;
    else
        view_x = std::max(0, std::min(view_x, m.size_x() - visible_cols()));
    // Without wrapping, the outer max wins when the map is smaller than the view: 20 rows in a
    // view of 34 give min(view_y, -14), then 0.
    if (m.y_wrapping())
        view_y = m.size_y() > 0 ? m.wrap_y(view_y) : 0;
    else
        view_y = std::max(0, std::min(view_y, m.size_y() - view_rows));
    // The map may have moved under a pointer that did not, so its tile is found again from the
    // last pixel. Before any mouse event there is no pixel to use.
    if (pointer_px >= 0)
        tile_at(pointer_px, pointer_py, pointer_x, pointer_y);
}

void main_window::centre_view_on(int x, int y) {
    // With 20 columns visible, centring on column 50 starts the view at 40; clamp_view then pulls
    // it back at an edge.
    view_x = x - visible_cols() / 2;
    view_y = y - view_rows / 2;
    clamp_view();
}

void main_window::centre_view_at(int x, int y, int px, int py) {
    // The inverse of tile_at: column 14 wanted at pixel 200, with a 128 pixel sidebar and zoom 16,
    // gives 14 - 72 / 16 = 10. Pixels over the sidebar count as the map area's left edge.
    view_x = x - std::max(0, px - sidebar_size * tile_w) / zoom;
    view_y = y - std::max(0, py) / zoom;
    clamp_view();
}

int main_window::draw() {
    compose();
    if (SDL_Flip(screen) != 0) {
        std::fprintf(stderr, "Unable to flip: %s\n", SDL_GetError());
        return 1;
    }
    return 0;
}

int main_window::compose() {
    const int sidebar_px = sidebar_size * tile_w;
    if (sidebar_size > 0) {
        // Clearing comes first, as it overwrites the whole strip that draw_sidebar then fills.
        clear_sidebar(sidebar_px);
        draw_sidebar();
    }
    // A failure only cuts this frame's map short.
    renderer.draw(screen, world(), *game->game_state, *resources, view(), sight());
    draw_overlay();
    return 0;
}

// Black over the sidebar, with what never changes on it. Copied from a
// surface made once rather than filled and drawn, with plain memory copies
// where the screen's pixels can be written directly (cheaper than the blit,
// whose stores bypass the cache eight bytes at a time).
void main_window::clear_sidebar(int width) {
    // Made again only when the sidebar's width or the screen's height differs, so a change in what
    // draw_sidebar_ground draws does not show until then.
    if (!sidebar_ground || sidebar_ground->w != width || sidebar_ground->h != screen->h) {
        SDL_FreeSurface(sidebar_ground);
        const SDL_PixelFormat* f = screen->format;
        sidebar_ground = SDL_CreateRGBSurface(SDL_SWSURFACE, width, screen->h, f->BitsPerPixel,
                                              f->Rmask, f->Gmask, f->Bmask, f->Amask);
        // If the surface cannot be made the pointer stays null, the sidebar is drawn directly
        // below, and the next frame tries again.
        if (sidebar_ground) {
            SDL_FillRect(sidebar_ground, nullptr, SDL_MapRGB(sidebar_ground->format, 0, 0, 0));
            draw_sidebar_ground(sidebar_ground);
        }
    }
    tile_writer writer;
    // Falls through three ways: the direct copy, then SDL's blit, then filling and drawing on the
    // screen itself when neither copy worked.
    if (sidebar_ground && writer.prepare(screen, width, screen->h)) {
        writer.move_to(0, 0);
        const SDL_Rect all = {0, 0, Uint16(width), Uint16(screen->h)};
        if (writer.copy(sidebar_ground, all, 0))
            return;
    }
    SDL_Rect to = {0, 0, 0, 0};
    if (sidebar_ground && SDL_BlitSurface(sidebar_ground, nullptr, screen, &to) == 0)
        return;
    draw_rect(screen, 0, 0, width, screen->h, black);
    draw_sidebar_ground(screen);
}

// The map's proportions inside the sidebar's top rectangle (the sidebar's
// width by half of it): as large as fits, in the middle of it.
SDL_Rect main_window::minimap_area() const {
    const int box_w = std::max(0, sidebar_size * tile_w),
              box_h = std::max(0, sidebar_size * tile_h / 2);
    const map& m = world();
    int w = box_w, h = box_h;
    if (m.size_x() > 0 && m.size_y() > 0) {
        // Compares the two proportions by cross multiplying, in 64 bits so that large sizes do not
        // overflow. A box of 200 by 100 and a square map of 100 give 20000 > 10000, so the width
        // becomes 100 and the minimap starts at x 50.
        if (static_cast<long long>(box_w) * m.size_y() > static_cast<long long>(box_h) * m.size_x())
            w = std::max(1, int(static_cast<long long>(box_h) * m.size_x() / m.size_y()));
        else
            h = std::max(1, int(static_cast<long long>(box_w) * m.size_y() / m.size_x()));
    }
    // The minimum of 1 pixel above can exceed a box of size 0; cutting back to the box keeps the
    // area empty, which draw_minimap and timed_change test for.
    w = std::min(w, box_w);
    h = std::min(h, box_h);
    return SDL_Rect{Sint16((box_w - w) / 2), Sint16((box_h - h) / 2), Uint16(w), Uint16(h)};
}

void main_window::draw_minimap() {
    const SDL_Rect area = minimap_area();
    if (area.w == 0 || area.h == 0)
        return;
    ::draw_minimap(screen, area, world(), *resources,
                   tile_rect{view_x, view_y, visible_cols(), view_rows}, sight(), &minimap_tiles);
}

// Does nothing once the samples have settled, until recheck_minimap unsettles them.
bool main_window::timed_change() {
    const SDL_Rect area = minimap_area();
    if (area.w == 0 || area.h == 0 || minimap_tiles.settled())
        return false;
    return minimap_tiles.update(world(), area.w, area.h);
}

int main_window::handle_input(const SDL_Event& event) {
    // The wheel scrolls or zooms; it neither presses nor releases the
    // tracked button, so a drag goes on through it.
    if (is_wheel_event(event)) {
        // A wheel notch arrives as a press and a release; acting on the press alone moves the view
        // once.
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            pointer_px = event.button.x;
            pointer_py = event.button.y;
            handle_wheel(event.button);
        }
        return 0;
    }
    switch (event.type) {
    case SDL_KEYDOWN:
        handle_navigation_key(event.key);
        break;
    case SDL_MOUSEBUTTONDOWN: {
        const int x = event.button.x, y = event.button.y;
        // Stored before the view can move, since clamp_view finds the pointer's tile from this
        // pixel.
        pointer_px = x;
        pointer_py = y;
        // A press over the sidebar gives -1, which is also the mark for no held tile, so such a
        // press starts no tracked drag.
        tile_at(x, y, mouse_down_x, mouse_down_y);
        tile_at(x, y, pointer_x, pointer_y);
        const SDL_Rect mini = minimap_area();
        if (event.button.button == SDL_BUTTON_LEFT && x >= mini.x && x < mini.x + mini.w &&
            y >= mini.y && y < mini.y + mini.h) {
            minimap_held = true;
            centre_on_minimap(x, y);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        pointer_px = event.motion.x;
        pointer_py = event.motion.y;
        tile_at(event.motion.x, event.motion.y, pointer_x, pointer_y);
        // No bounds test here: a drag begun on the minimap goes on steering the view after the
        // pointer leaves it.
        if (minimap_held)
            centre_on_minimap(event.motion.x, event.motion.y);
        // A drag that crosses onto the sidebar sets the tile to -1 and is not followed again until
        // the next press.
        if (mouse_down_x >= 0)
            tile_at(event.motion.x, event.motion.y, mouse_down_x, mouse_down_y);
        break;
    case SDL_MOUSEBUTTONUP:
        // The release of any button but the wheel ends both the tracked drag and the hold on the
        // minimap.
        mouse_down_x = -1;
        mouse_down_y = -1;
        minimap_held = false;
        break;
    default:
        break;
    }
    return 0;
}

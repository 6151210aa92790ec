// The window that shows the world: a sidebar on the left and a scrollable,
// zoomable view of the map beside it, drawn by the map renderer; the window
// keeps the view's position and tile size, scrolls with the keys, the mouse
// wheel and the minimap, and tracks the tile under the pointer and under the
// held mouse button.
#pragma once

#include "editor/scroll_speed.hpp"
#include "graphics/map_renderer.hpp"
#include "graphics/map_sight.hpp"
#include "graphics/minimap.hpp"
#include "graphics/render_view.hpp"
#include "gui/tessaria_window.hpp"

#include <set>

class city;
class map;
class unit;

class main_window : public tessaria_window {
public:
    int tile_w; // the sidebar's unit and the map's tile size at the first zoom level
    int tile_h;
    int zoom;         // pixels per map tile on screen: one of zoom_levels
    int view_cols;    // screen width in map tiles, rounded up
    int view_rows;    // screen height in map tiles, rounded up
    int view_x;       // map column at the map area's left edge
    int view_y;       // map row at the top edge
    int mouse_down_x; // tile under the held mouse button, -1 when none
    int mouse_down_y;
    int sidebar_size;    // in tiles
    int pointer_x;       // map tile under the pointer, -1 when it is not over the map area
    int pointer_y;       // (kept up to date by every view change, see clamp_view)
    int pointer_px = -1; // the pointer's screen pixel at the last mouse event, -1 before any
    int pointer_py = -1;
    map_renderer renderer;         // draws the map area; keeps its rendered labels
    minimap_samples minimap_tiles; // what each minimap pixel shows, kept between frames

    // The tile sizes of the zoom levels, largest first.
    static constexpr int zoom_levels[4] = {32, 16, 8, 4};

    main_window(SDL_Surface* screen, game_data* game, gui_resources* resources, int sidebar_size);
    ~main_window() override;

    // Keys and the mouse wheel scroll and zoom; a press or drag on the
    // minimap centres the view; mouse presses, drags and releases track the
    // tile.
    int handle_input(const SDL_Event& event) override; // always 0
    // One frame: sidebar, map, overlay, flip. 1 only when the flip fails.
    int draw() override;
    int compose() override; // the frame without the flip; 0

    virtual bool show_start_positions() const { return false; }
    // 0 never seen (nothing drawn), 1 seen but not in sight (shaded), 2 in sight.
    virtual int tile_visibility(int, int) const { return 2; }
    // tile_visibility of the tiles (xs[i], y), i < n, for the renderer's rows.
    virtual void row_visibility(int y, const int* xs, int n, unsigned char* out) const;
    virtual bool show_city_details(const city&) const { return true; }
    virtual bool show_unit(const unit&) const { return true; }
    // Null: every resource is shown.
    virtual const std::set<unsigned int>* known_advances() const { return nullptr; }
    virtual void draw_overlay() {}
    virtual void draw_sidebar() {}
    // What never changes on the black sidebar (the editor's palette): drawn
    // once onto the surface the sidebar is cleared from.
    virtual void draw_sidebar_ground(SDL_Surface*) {}

    // The map in miniature in the sidebar's top rectangle, with the view's outline.
    void draw_minimap();
    SDL_Rect minimap_area() const;
    // The map may have changed anywhere (an edit, an undo, a load): the
    // minimap samples it all again over the next passes.
    void recheck_minimap() { minimap_tiles.unsettle(); }
    // A slice of the minimap sampled again until a whole round finds nothing
    // new; true when a sample changed.
    bool timed_change() override;

    // The map area as the renderer draws it: from the sidebar's right edge to
    // the screen's, with tiles of zoom pixels.
    render_view view() const;
    // What the window's hooks let the map show.
    map_sight sight() const;
    // Screen pixel of a map tile's corner, and whether a tile is in the view
    // (bounds inclusive).
    int tile_screen_x(int x) const;
    int tile_screen_y(int y) const;
    bool in_view(int x, int y) const;
    // The map tile under a screen position, (-1, -1) over the sidebar.
    void tile_at(int px, int py, int& x, int& y) const;
    // Map columns the map area shows in full or in part.
    int visible_cols() const;
    // Brings the view back inside a map that changed size. Every move of the
    // view ends here, which also finds the tile under the still pointer again.
    void clamp_view();
    // Moves the view so that tile (x, y) lies in the middle of the map area,
    // as far as the map's edges allow.
    void centre_view_on(int x, int y);
    // Moves the view so that tile (x, y) lies at screen pixel (px, py), as
    // far as the map's edges allow.
    void centre_view_at(int x, int y, int px, int py);
    // The screen took another size: the map area fills it beside the sidebar.
    void screen_resized(SDL_Surface* new_screen, int old_w, int old_h) override;

    // Sets the tile size (one of zoom_levels; others are ignored) so that the
    // tile under screen pixel (px, py) of the map area stays under it.
    void set_zoom(int size, int px, int py);
    // One level in (larger tiles) or out, about screen pixel (px, py).
    void zoom_in(int px, int py);
    void zoom_out(int px, int py);
    // Moves the view by whole tiles: around a wrapping map, else no further
    // than its edges. True when the view moved.
    bool scroll_by(int dx, int dy);
    // Centres the view on the map tile under minimap pixel (x, y) of the
    // screen (clamped into the minimap).
    void centre_on_minimap(int x, int y);

protected:
    // The map shown; it changes only through the editor's document.
    const map& world() const;
    void clear_sidebar(int width);

private:
    int area_width;                        // the map area's width in pixels
    SDL_Surface* sidebar_ground = nullptr; // owned: black with draw_sidebar_ground's picture
    bool minimap_held = false;             // a press on the minimap is held
    scroll_speed arrow_speed;
    bool handle_navigation_key(const SDL_KeyboardEvent& key);
    bool handle_wheel(const SDL_MouseButtonEvent& button);
    // The view's size in tiles and the map area's width from the screen's size.
    void fit_screen();
    // The centre of the map area on screen.
    int area_centre_x() const;
    int area_centre_y() const;
};

// The window that shows the world: a sidebar on the left and a scrollable
// view of the map beside it, drawn by the map renderer; the window keeps the
// view's position, scrolls with the arrow keys and tracks the tile under the
// held mouse button.
#pragma once

#include "graphics/map_renderer.hpp"
#include "graphics/map_sight.hpp"
#include "graphics/render_view.hpp"
#include "gui/tessaria_window.hpp"

#include <set>

class city;
class map;
class unit;

class main_window : public tessaria_window {
public:
    int tile_w;
    int tile_h;
    int view_cols;    // screen width in tiles, rounded up
    int view_rows;    // screen height in tiles, rounded up
    int view_x;       // map column at the map area's left edge
    int view_y;       // map row at the top edge
    int mouse_down_x; // tile under the held mouse button, -1 when none
    int mouse_down_y;
    int sidebar_size;      // in tiles
    map_renderer renderer; // draws the map area; keeps its rendered labels

    main_window(SDL_Surface* screen, game_data* game, gui_resources* resources, int sidebar_size);
    ~main_window() override;

    // Arrow keys scroll; mouse presses, drags and releases track the tile.
    int handle_input(const SDL_Event& event) override; // always 0
    // One frame: sidebar, map, overlay, flip. 1 only when the flip fails.
    int draw() override;

    virtual bool show_start_positions() const { return false; }
    // 0 never seen (nothing drawn), 1 seen but not in sight (shaded), 2 in sight.
    virtual int tile_visibility(int, int) const { return 2; }
    virtual bool show_city_details(const city&) const { return true; }
    virtual bool show_unit(const unit&) const { return true; }
    // Null: every resource is shown.
    virtual const std::set<unsigned int>* known_advances() const { return nullptr; }
    virtual void draw_overlay() {}
    virtual void draw_sidebar() {}

    // The map in miniature in the sidebar's top rectangle, with the view's outline.
    void draw_minimap();

    // The map area as the renderer draws it: view_cols by view_rows tiles from
    // the sidebar's right edge, so the last sidebar_size columns lie beyond
    // the screen's right edge.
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
    // Brings the view back inside a map that changed size.
    void clamp_view();

protected:
    map& world() const;
    void clear_sidebar(int width);

private:
    SDL_Surface* black_sidebar = nullptr; // owned
    void scroll(int dx, int dy);
};

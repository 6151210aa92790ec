// The window that shows the world: a sidebar on the left and a scrollable,
// tile-by-tile view of the map with rivers, roads, resources, borders, units,
// cities and their labels; it also draws the minimap and tracks the tile
// under the held mouse button.
#pragma once

#include "graphics/label_cache.hpp"
#include "gui/tessaria_window.hpp"

#include <set>
#include <vector>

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
    int sidebar_size;   // in tiles
    label_cache labels; // city labels and start-position names, rendered once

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

    // Screen pixel of a map tile's corner, and whether a tile is in the view
    // (bounds inclusive).
    int tile_screen_x(int x) const;
    int tile_screen_y(int y) const;
    bool in_view(int x, int y) const;
    // The map tile under a screen position, (-1, -1) over the sidebar.
    void tile_at(int px, int py, int& x, int& y) const;
    // Map columns the map area shows in full or in part (the view's last
    // columns lie beyond the screen's right edge).
    int visible_cols() const;
    // Brings the view back inside a map that changed size.
    void clamp_view();

protected:
    map& world() const;
    // Draws tile (x, y) at pixel (px, py); 1 stops the frame's map.
    int draw_tile(int x, int y, int px, int py);
    int draw_map();
    bool covers_tile(int x, int y) const;
    // A tile that shows nothing but its opaque terrain (no river, improvement,
    // resource, border, unit or city, fully in sight): runs of them in a row
    // are drawn with one blit from a strip of that terrain.
    bool plain_tile(int x, int y) const;
    SDL_Surface* terrain_strip(int t);
    int fail_rest(int px, int py);
    void clear_sidebar(int width);

private:
    struct strip {
        SDL_Surface* source; // the terrain image it was made from (borrowed)
        SDL_Surface* tiles;  // view_cols copies side by side (owned)
    };
    std::vector<strip> strips;            // by terrain id
    SDL_Surface* black_sidebar = nullptr; // owned
    int draw_start_positions();
    int draw_unit(const unit& u);
    int draw_city(const city& c);
    void draw_borders(int x, int y, int px, int py);
    // The colour of the civilization with that id; false for ids outside the
    // list (a map made with another ruleset), which are drawn as nothing.
    bool civ_color(int civ, color& c) const;
    void scroll(int dx, int dy);
};

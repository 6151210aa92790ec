// Shared set-up of the editor tests: a dummy-driver screen and the font, a
// small world built in code (terrains, resources, two civilizations, two unit
// types) with solid-colour images, an editor window on it, and builders of
// the SDL events the tests send.
#pragma once

#include "edit/game_data.hpp"
#include "editor/editor_window.hpp"
#include "editor/save_prompt.hpp"
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "graphics/gui_resources.hpp"
#include "gui/widget_window.hpp"
#include "world/map.hpp"

#include "edited_layers.hpp"
#include "small_world_tables.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace editor_test {

SDL_Surface* screen();
TTF_Font* font();

using namespace edit_test; // the small world's terrains, resources and unit types

// The colour each terrain image is filled with, and the marks other images put
// on a tile (each a small opaque square at its own place).
color terrain_color(int t);
extern const color river_mark; // rivers: a square per direction
extern const color road_mark;  // roads: a square per neighbour
// Resources: 8 x 8 at (20, 2), a shade per id.
color resource_color(int id);
extern const color city_ground; // city image outside its coloured core
extern const color red_civ;
extern const color blue_civ;
// Top-left corner of each river image's mark (index 0 north ... 4 lone).
void river_mark_at(int index, int& x, int& y);
void road_mark_at(int index, int& x, int& y);

// Solid-colour images for every terrain, river, road, resource, unit type and
// civilization of the small world; freed with free_tile_images.
void load_test_images(gui_resources& res, const std::vector<color>& civ_colors);

// The world: map, game state, civilizations and images, and the pair the
// windows borrow.
struct test_world {
    map world;
    game_container game;
    std::vector<std::unique_ptr<civilization>> civs;
    gui_resources resources;
    game_data data;

    explicit test_world(int width = 80, int height = 60);
    ~test_world();
};

// A world with an editor window on it; events go through the window stack.
class editor_fixture : public ::testing::Test {
protected:
    test_world w;
    std::unique_ptr<editor_window> ed;

    editor_fixture();
    map& m() { return w.world; }
    int dispatch(const SDL_Event& e) { return ed->dispatch_input(e); }
    void press(int px, int py, Uint8 which = SDL_BUTTON_LEFT);
    void release(int px, int py, Uint8 which = SDL_BUTTON_LEFT);
    void move_to(int px, int py, Uint8 held = SDL_BUTTON(SDL_BUTTON_LEFT));
    void key(int sym, SDLMod mod = KMOD_NONE, Uint16 unicode = 0);
    void type_text(const std::string& s);
    // Screen pixel at the centre of map tile (x, y) for the current view.
    int tile_px(int x) const;
    int tile_py(int y) const;
    // Presses and releases at the centre of tile (x, y).
    void click_tile(int x, int y, Uint8 which = SDL_BUTTON_LEFT);
    // The dialog in front, or null when none is open.
    window* front_dialog() const;
    widget_window* dialog() const;
    save_prompt_window* prompt() const;
    // Presses and releases on the first widget of the front dialog with that name.
    void click_widget(const std::string& name);
    std::vector<std::string> widget_names() const;
    void backspace(int n);
};

SDL_Event mouse_event(Uint8 type, int x, int y, Uint8 which);
SDL_Event motion_event(int x, int y, Uint8 state);
SDL_Event key_event(int sym, SDLMod mod = KMOD_NONE, Uint16 unicode = 0);
color pixel(int x, int y);

} // namespace editor_test

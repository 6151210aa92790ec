// The editor tests' screen, font, small world, images and synthetic events.
#include "editor_fixture.hpp"

#include "graphics/draw.hpp"
#include "sdl_test_env.hpp"
#include "sdl_test_events.hpp"

namespace editor_test {
namespace {

// Builds the surroundings an editor test runs in and turns test actions into SDL events. A
// test_world links map, game, civilizations and images, and an editor_window borrows them. The
// press, move and key helpers wrap the event builders and feed the result to the window's
// dispatch_input, while tile_px and tile_py translate map tiles to screen pixels using the current
// view. Results come back through pixel, which reads the shared screen and so needs a draw first,
// or through the dialog helpers, which walk the window stack.
tess_test::sdl_test_env* const sdl = tess_test::add_sdl_test_env(
    {1024, 768, SDL_HWSURFACE | SDL_DOUBLEBUF, /*images=*/false, /*font=*/true});

SDL_Surface* blank(bool alpha) {
    // Without an alpha mask the surface is opaque black after the fill; with one, the same zero
    // fill makes it fully transparent.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 32, 32, 32, 0x00ff0000, 0x0000ff00,
                                          0x000000ff, alpha ? 0xff000000 : 0);
    SDL_FillRect(s, nullptr, 0);
    return s;
}

SDL_Surface* mark(int x, int y, int w, int h, const color& c) {
    // The transparent rest lets the terrain below show around the mark when images are stacked on
    // one tile.
    SDL_Surface* s = blank(true);
    draw_rect(s, x, y, w, h, c);
    return s;
}

} // namespace

SDL_Surface* screen() {
    return sdl->screen();
}
TTF_Font* font() {
    return sdl->font();
}

const color river_mark(0, 120, 255);
const color road_mark(140, 70, 20);
color resource_color(int id) {
    // Ids count from 1, so id 1 gives green 0 and id 3 gives green 40.
    return color(250, 20 * (id - 1), 250);
}
const color city_ground(60, 60, 60);
const color red_civ(200, 0, 0);
const color blue_civ(0, 0, 200);

color terrain_color(int t) {
    static const color colors[] = {color(0, 0, 100),   color(0, 0, 180),     color(0, 160, 0),
                                   color(120, 100, 0), color(100, 100, 100), color(220, 200, 120)};
    return t >= 0 && t < 6 ? colors[t] : color();
}

void river_mark_at(int index, int& x, int& y) {
    // Index must be 0 to 4; it is not checked. The order is north, west, east, south, centre.
    static const int xs[5] = {14, 2, 26, 14, 14};
    static const int ys[5] = {2, 14, 14, 26, 14};
    x = xs[index];
    y = ys[index];
}

void road_mark_at(int index, int& x, int& y) {
    // Marks are 2 pixels wide and 3 apart, so they never touch: index 0 covers columns 1 and 2,
    // index 8 covers 25 and 26.
    x = 1 + 3 * index;
    y = 29;
}

void load_test_images(gui_resources& res, const std::vector<color>& civ_colors) {
    // Images are appended, so a terrain's number is its position in the vector; the same holds for
    // rivers, roads and cities.
    for (int t = 0; t < 6; ++t) {
        SDL_Surface* s = blank(false);
        draw_rect(s, 0, 0, 32, 32, terrain_color(t));
        res.terrain_images.push_back(s);
    }
    for (int i = 0; i < 5; ++i) {
        int x, y;
        river_mark_at(i, x, y);
        res.river_images.push_back(mark(x, y, 4, 4, river_mark));
    }
    for (int i = 0; i < 9; ++i) {
        int x, y;
        road_mark_at(i, x, y);
        res.road_images.push_back(mark(x, y, 2, 2, road_mark));
    }
    res.irrigation_image = mark(2, 2, 4, 4, color(0, 255, 0));
    res.mine_image = mark(2, 2, 4, 4, color(0, 0, 0));
    for (int id = 1; id <= 3; ++id)
        res.resource_images[id] = mark(20, 2, 8, 8, resource_color(id));
    // Units: a cyan core that takes the owner's colour.
    for (int u = 0; u < 2; ++u)
        res.unit_images.push_back(mark(10, 10, 12, 12, owner_key_color));
    for (const color& c : civ_colors) {
        SDL_Surface* s = blank(false);
        draw_rect(s, 0, 0, 32, 32, city_ground);
        draw_rect(s, 12, 12, 8, 8, c);
        res.city_images.push_back(s);
    }
}

// The game and the data pair keep the order of the member declarations: world must exist before
// game, and both before data takes their addresses.
test_world::test_world(int width, int height)
    : world(width, height, terrain_table(), resource_table()),
      game(unit_table(), advance_map(), city_improvement_map(), government_map(), &world, 3, 2, 1,
           300),
      resources(font(), 32, 32, nullptr, nullptr, nullptr), data{&world, &game} {
    const std::vector<std::string> names = {"Alpha", "Beta", "Gamma"};
    civs.emplace_back(new civilization("Redland", 0, red_civ, &world, names.begin(), names.end(),
                                       &game.city_improvements, nullptr, false));
    civs.emplace_back(new civilization("Blueland", 1, blue_civ, &world, names.begin(), names.end(),
                                       &game.city_improvements, nullptr, false));
    // The civs vector keeps ownership; the game is handed plain pointers.
    for (auto& c : civs)
        game.add_civilization(c.get());
    load_test_images(resources, {red_civ, blue_civ});
}

test_world::~test_world() {
    free_tile_images(resources);
}

// The window borrows from w, which is declared before ed and therefore destroyed after it.
editor_fixture::editor_fixture()
    : ed(std::make_unique<editor_window>(screen(), &w.data, &w.resources, "test")) {}

SDL_Event mouse_event(Uint8 type, int x, int y, Uint8 which) {
    return tess_test::mouse_button_event(type, x, y, which);
}

SDL_Event motion_event(int x, int y, Uint8 state) {
    return tess_test::mouse_motion_event(x, y, state);
}

SDL_Event key_event(int sym, SDLMod mod, Uint16 unicode) {
    return tess_test::key_down_event(sym, mod, unicode);
}

color pixel(int x, int y) {
    return sdl_get_pixel(screen(), x, y);
}

void editor_fixture::press(int px, int py, Uint8 which) {
    dispatch(mouse_event(SDL_MOUSEBUTTONDOWN, px, py, which));
}

void editor_fixture::release(int px, int py, Uint8 which) {
    dispatch(mouse_event(SDL_MOUSEBUTTONUP, px, py, which));
}

// Here held is a button mask, unlike the button number press takes; 0 means no button is down.
void editor_fixture::move_to(int px, int py, Uint8 held) {
    dispatch(motion_event(px, py, held));
}

void editor_fixture::key(int sym, SDLMod mod, Uint16 unicode) {
    dispatch(key_event(sym, mod, unicode));
}

void editor_fixture::type_text(const std::string& s) {
    // Going through unsigned char keeps a byte such as 0xE9 from being sign-extended to 0xFFE9.
    for (char c : s)
        key(c, KMOD_NONE, Uint16(static_cast<unsigned char>(c)));
}

int editor_fixture::tile_px(int x) const {
    // The sidebar size counts tiles: with 4 of them and view_x 0, tile 10 is centred at 14 * 32 +
    // 16 = 464. Nothing wraps here, so a column past the seam is given as x plus the map width.
    return (ed->sidebar_size + x - ed->view_x) * 32 + 16;
}

int editor_fixture::tile_py(int y) const {
    return (y - ed->view_y) * 32 + 16;
}

void editor_fixture::click_tile(int x, int y, Uint8 which) {
    press(tile_px(x), tile_py(y), which);
    release(tile_px(x), tile_py(y), which);
}

window* editor_fixture::front_dialog() const {
    if (ed->subwindows.empty())
        return nullptr;
    window* w = ed->subwindows.front();
    // Dialogs can open dialogs of their own, so follow the front one down to the innermost.
    while (!w->subwindows.empty())
        w = w->subwindows.front();
    return w;
}

widget_window* editor_fixture::dialog() const {
    // Null also when the front window is of another type.
    return dynamic_cast<widget_window*>(front_dialog());
}

save_prompt_window* editor_fixture::prompt() const {
    return dynamic_cast<save_prompt_window*>(front_dialog());
}

void editor_fixture::click_widget(const std::string& name) {
    widget_window* d = dialog();
    ASSERT_NE(nullptr, d);
    for (const widget* wd : d->widgets)
        if (wd->get_name() == name) {
            // The centre is copied out first because the click may close the dialog and destroy
            // its widgets; for the same reason the loop is left right after it.
            const int x = wd->area.x + wd->area.w / 2, y = wd->area.y + wd->area.h / 2;
            press(x, y);
            release(x, y);
            return;
        }
    FAIL() << "no widget " << name;
}

std::vector<std::string> editor_fixture::widget_names() const {
    std::vector<std::string> names;
    // A widget dialog must be open, since the result of dialog() is used unchecked.
    for (const widget* wd : dialog()->widgets)
        names.push_back(wd->get_name());
    return names;
}

void editor_fixture::backspace(int n) {
    for (int i = 0; i < n; ++i)
        key(SDLK_BACKSPACE, KMOD_NONE, 8);
}

} // namespace editor_test

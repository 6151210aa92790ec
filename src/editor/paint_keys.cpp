// The painting keys, one row each: B and F the modes, [ and ] the brush
// sizes, F1 and ? the help. They take no Ctrl or Alt, which the shortcuts
// and other keys keep for themselves.
#include "editor/editor_window.hpp"

#include "editor/help_overlay.hpp"
#include "graphics/gui_resources.hpp"

namespace {

struct paint_key {
    SDLKey sym;
    Uint16 unicode; // the character the key gives, 0 when any
    void (*run)(editor_window& ed);
};

const paint_key paint_keys[] = {
    {SDLK_b, 0, [](editor_window& ed) { ed.set_paint_mode(mode_brush); }},
    {SDLK_f, 0, [](editor_window& ed) { ed.set_paint_mode(mode_fill); }},
    {SDLK_LEFTBRACKET, 0, [](editor_window& ed) { ed.step_brush_size(-1); }},
    {SDLK_RIGHTBRACKET, 0, [](editor_window& ed) { ed.step_brush_size(1); }},
    {SDLK_F1, 0, [](editor_window& ed) { ed.open_help(); }},
    {SDLK_QUESTION, 0, [](editor_window& ed) { ed.open_help(); }},
    // ? is Shift and / on most keyboards.
    {SDLK_SLASH, '?', [](editor_window& ed) { ed.open_help(); }},
};

} // namespace

bool editor_window::handle_paint_key(const SDL_KeyboardEvent& key) {
    if (key.keysym.mod & (KMOD_CTRL | KMOD_ALT))
        return false;
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    for (const paint_key& k : paint_keys) {
        const bool gives =
            k.unicode == 0 || key.keysym.unicode == k.unicode || (k.unicode == '?' && shift);
        if (key.keysym.sym == k.sym && gives) {
            k.run(*this);
            return true;
        }
    }
    return false;
}

void editor_window::open_help() {
    add_subwindow(new help_overlay(screen, resources->font));
}

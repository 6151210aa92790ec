// Starts SDL with the dummy video driver, opens the font once for the program
// and builds synthetic events.
#include "gui_fixture.hpp"

#include "graphics/draw.hpp"
#include "sdl_test_env.hpp"
#include "sdl_test_events.hpp"

#include <cstdlib>

namespace gui_test {
namespace {

// This runs during static initialisation, before main. The accessors below dereference the
// pointer, so they must not be used by static initialisers in other source files, whose order is
// not fixed.
tess_test::sdl_test_env* const sdl = tess_test::add_sdl_test_env();

} // namespace

SDL_Surface* screen() {
    return sdl->screen();
}
TTF_Font* font() {
    return sdl->font();
}

SDL_Event mouse(Uint8 type, int x, int y, Uint8 which) {
    return tess_test::mouse_button_event(type, x, y, which);
}

SDL_Event key(int sym, Uint16 unicode) {
    return tess_test::key_down_event(sym, KMOD_NONE, unicode);
}

Uint8 alpha_at(SDL_Surface* s, int x, int y) {
    // Rows are pitch bytes apart, which may be more than w * 4. The step of 4 bytes holds for
    // 32-bit surfaces only, and the coordinates are not checked.
    const Uint32 p =
        *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    return a;
}

::testing::AssertionResult blended_close(const color& expected, const color& got) {
    // Against an expected 100, a channel of 99 or 101 passes and 98 fails.
    if (std::abs(expected.r - got.r) <= 1 && std::abs(expected.g - got.g) <= 1 &&
        std::abs(expected.b - got.b) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.r << ", " << got.g << ", " << got.b << "), expected (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

void clear_screen(const color& c) {
    draw_rect(screen(), 0, 0, screen()->w, screen()->h, c);
}

} // namespace gui_test

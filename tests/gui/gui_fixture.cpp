// Starts SDL with the dummy video driver, opens the font once for the program
// and builds synthetic events.
#include "gui_fixture.hpp"

#include "graphics/draw.hpp"
#include "sdl_test_env.hpp"

#include <cstdlib>
#include <cstring>

namespace gui_test {
namespace {

tess_test::sdl_test_env* const sdl = tess_test::add_sdl_test_env();

} // namespace

SDL_Surface* screen() {
    return sdl->screen();
}
TTF_Font* font() {
    return sdl->font();
}

SDL_Event mouse(Uint8 type, int x, int y, Uint8 which) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.button.type = type;
    e.button.button = which;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = Uint16(x);
    e.button.y = Uint16(y);
    return e;
}

SDL_Event key(int sym, Uint16 unicode) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLKey(sym);
    e.key.keysym.unicode = unicode;
    return e;
}

Uint8 alpha_at(SDL_Surface* s, int x, int y) {
    const Uint32 p =
        *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    return a;
}

::testing::AssertionResult blended_close(const color& expected, const color& got) {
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

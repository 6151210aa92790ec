// Widget face surfaces in the one pixel layout every widget uses.
#include "gui/widget_surface.hpp"

SDL_Surface* create_widget_surface(int w, int h, bool with_alpha) {
    if (w < 0 || h < 0)
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurface(0, w, h, 32, 0x000000FF, 0x0000FF00, 0x00FF0000,
                                          with_alpha ? 0xFF000000 : 0);
    if (s && with_alpha)
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    return s;
}

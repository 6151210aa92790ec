// A text button with a pre-rendered bevelled face; without a handler it is the
// toolkit's static label.
#pragma once

#include "gui/button.hpp"
#include "world/color.hpp"

#include <SDL_ttf.h>

class plain_button : public button {
public:
    SDL_Surface* face; // owned; null when it could not be rendered

    // name := label; the font is only used here, to render the face.
    plain_button(const rect& area, const char* label, TTF_Font* font, const color& face_color,
                 const color& text_color, const boost::function<int()>& on_click);
    ~plain_button() override;

    int draw(SDL_Surface* target) override;
};

// A w by h opaque face filled with face_color, framed by ten rings darkening
// to black at the edge, with the label centred; null when the surface or the
// text cannot be made (an empty label cannot).
SDL_Surface* render_button_face(const char* label, TTF_Font* font, int w, int h,
                                const color& face_color, const color& text_color);

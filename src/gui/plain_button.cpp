// Text buttons and labels: the face is rendered once here, then only blitted.
#include "gui/plain_button.hpp"

#include "graphics/draw.hpp"
#include "graphics/text_render.hpp"
#include "gui/widget_surface.hpp"

#include <cstdio>

// A null label is accepted: the name becomes empty, and the renderer returns null for the face.
plain_button::plain_button(const rect& area_, const char* label, TTF_Font* font,
                           const color& face_color, const color& text_color,
                           const boost::function<int()>& on_click_)
    : button(label ? label : "", area_, on_click_),
      face(render_button_face(label, font, area_.w, area_.h, face_color, text_color)) {}

plain_button::~plain_button() {
    SDL_FreeSurface(face);
}

int plain_button::draw(SDL_Surface* target) {
    return blit_face(face, target);
}

SDL_Surface* render_button_face(const char* label, TTF_Font* font, int w, int h,
                                const color& face_color, const color& text_color) {
    SDL_Surface* s = create_widget_surface(w, h, false);
    if (!s)
        return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, face_color.r, face_color.g, face_color.b));
    // Rings from the outside in, each a tenth brighter; the outermost right and
    // bottom lines fall just outside the surface and are clipped away.
    for (int i = 0; i < 10; ++i) {
        // With a face value of 200, ring 0 is 0, ring 5 is 100 and ring 9 is 180, so the step to
        // the plain face inside is again a tenth.
        const color ring(face_color.r * i / 10, face_color.g * i / 10, face_color.b * i / 10);
        draw_line(s, i, i, w - i, i, ring);
        draw_line(s, i, i, i, h - i, ring);
        draw_line(s, w - i, i, w - i, h - i, ring);
        draw_line(s, i, h - i, w - i, h - i, ring);
    }
    SDL_Surface* text = nullptr;
    if (font && label) {
        SDL_Color fg;
        fg.r = Uint8(text_color.r);
        fg.g = Uint8(text_color.g);
        fg.b = Uint8(text_color.b);
        fg.unused = 0;
        text = render_text(font, label, fg);
    }
    // A missing font or label, or text that cannot be rendered, ends here. The finished background
    // is released as well, so the caller gets either a complete face or null.
    if (!text) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    SDL_Rect dst;
    // A text 40 wide on a face 100 wide starts at 50 - 20 = 30. A text wider than the face gets a
    // negative offset, and the blit clips it at both sides.
    dst.x = Sint16(w / 2 - text->w / 2);
    dst.y = Sint16(h / 2 - text->h / 2);
    // The blit reads only the position from dst and takes the size from the text surface.
    dst.w = 0;
    dst.h = 0;
    if (SDL_BlitSurface(text, nullptr, s, &dst) != 0) {
        fprintf(stderr, "Unable to blit surface: %s\n", SDL_GetError());
        SDL_FreeSurface(s);
        // Cleared so that the shared exit below frees the text and returns null rather than the
        // freed surface.
        s = nullptr;
    }
    SDL_FreeSurface(text);
    return s;
}

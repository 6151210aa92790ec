// Kept labels blend into their background exactly as a freshly rendered text
// does, on every background colour, also when drawn outlined and again.
#include "graphics/label_cache.hpp"
#include "graphics/surface_ptr.hpp"
#include "sdl_environment.hpp"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

using graphics_test::font;
using graphics_test::make_surface;

namespace {

// Every pixel a different colour, so that each level of the text's edges
// meets many backgrounds.
surface_ptr gradient(int w, int h) {
    surface_ptr s(make_surface(w, h, 32));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Rect r = {Sint16(x), Sint16(y), 1, 1};
            SDL_FillRect(
                s.get(), &r,
                SDL_MapRGB(s->format, Uint8(x * 7 + y), Uint8(y * 13 + x * 3), Uint8((x + y) * 5)));
        }
    return s;
}

// The colours of two surfaces alike at every pixel.
bool same_colours(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            Uint8 r1, g1, b1, r2, g2, b2;
            SDL_GetRGB(static_cast<Uint32*>(a->pixels)[y * a->pitch / 4 + x], a->format, &r1, &g1,
                       &b1);
            SDL_GetRGB(static_cast<Uint32*>(b->pixels)[y * b->pitch / 4 + x], b->format, &r2, &g2,
                       &b2);
            if (r1 != r2 || g1 != g2 || b1 != b2)
                return false;
        }
    return true;
}

// What a label is: the text rendered blended and blitted as it comes.
void blit_rendered(SDL_Surface* target, const char* text, int x, int y, const color& c) {
    SDL_Color fg = {Uint8(c.r), Uint8(c.g), Uint8(c.b), 0};
    surface_ptr t(TTF_RenderUTF8_Blended(font(), text, fg));
    ASSERT_TRUE(t);
    SDL_Rect r = {Sint16(x), Sint16(y), 0, 0};
    SDL_BlitSurface(t.get(), nullptr, target, &r);
}

} // namespace

TEST(label_cache, kept_labels_blend_like_freshly_rendered_text) {
    const color white(255, 255, 255), black(0, 0, 0), red(200, 30, 40);
    const char* texts[] = {"3 Ur (5)", "Warriors (-)", "Mongols"};
    label_cache labels;
    for (int frame = 0; frame < 2; ++frame) { // the second frame draws kept surfaces
        for (const char* text : texts) {
            surface_ptr kept = gradient(160, 40), fresh = gradient(160, 40);
            ASSERT_EQ(0, labels.draw(kept.get(), font(), text, 4, 3, white, false));
            ASSERT_EQ(0, labels.draw(kept.get(), font(), text, 9, 17, red, false));
            blit_rendered(fresh.get(), text, 4, 3, white);
            blit_rendered(fresh.get(), text, 9, 17, red);
            EXPECT_TRUE(same_colours(kept.get(), fresh.get())) << text;

            surface_ptr outlined = gradient(160, 40), by_hand = gradient(160, 40);
            ASSERT_EQ(
                0, labels.draw_outlined(outlined.get(), font(), text, 20, 10, white, black, false));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx != 0 || dy != 0)
                        blit_rendered(by_hand.get(), text, 20 + dx, 10 + dy, black);
            blit_rendered(by_hand.get(), text, 20, 10, white);
            EXPECT_TRUE(same_colours(outlined.get(), by_hand.get())) << text << " outlined";
        }
        labels.end_frame();
    }
}

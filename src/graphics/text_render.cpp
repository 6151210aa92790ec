// Splitting a text into runs by the font that has their glyphs, measuring the runs and
// composing them on one surface.
#include "graphics/text_render.hpp"

#include "graphics/draw.hpp"
#include "graphics/surface_ptr.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utf8cpp/utf8.h>
#include <vector>

namespace {

std::map<TTF_Font*, TTF_Font*>& fallbacks() {
    static std::map<TTF_Font*, TTF_Font*> by_primary;
    return by_primary;
}

const char* const fallback_files[] = {
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};

// One run of characters drawn the same way: with a font, or as boxes (font null).
struct text_run {
    TTF_Font* font;
    std::string text; // UTF-8; for boxes, one byte per box
    int x = 0;
    int w = 0;
};

bool has_glyph(TTF_Font* font, std::uint32_t c) {
    // SDL_ttf for SDL 1.2 knows the 16-bit characters only.
    return font && c <= 0xFFFF && TTF_GlyphIsProvided(font, Uint16(c));
}

int box_advance(TTF_Font* font) {
    return std::max(4, TTF_FontHeight(font) / 2) + 2;
}

// The text's runs with their places, or an empty list when font has every character.
std::vector<text_run> split_runs(TTF_Font* font, const std::string& text) {
    const bool valid = utf8::is_valid(text.begin(), text.end());
    if (valid) {
        bool all = true;
        for (auto it = text.begin(); all && it != text.end();)
            all = has_glyph(font, utf8::next(it, text.end()));
        if (all)
            return {};
    }
    TTF_Font* fallback = fallback_font(font);
    std::vector<text_run> runs;
    auto add = [&](TTF_Font* f, const std::string& piece) {
        if (runs.empty() || runs.back().font != f)
            runs.push_back(text_run{f, std::string()});
        runs.back().text += piece;
    };
    for (auto it = text.begin(); it != text.end();) {
        const auto bad = utf8::find_invalid(it, text.end());
        while (it != bad) {
            const auto start = it;
            const std::uint32_t c = utf8::next(it, bad);
            if (has_glyph(font, c))
                add(font, std::string(start, it));
            else if (has_glyph(fallback, c))
                add(fallback, std::string(start, it));
            else
                add(nullptr, "?");
        }
        if (it != text.end()) {
            ++it; // a byte that starts no character: one box
            add(nullptr, "?");
        }
    }
    int x = 0;
    for (text_run& r : runs) {
        int h = 0;
        r.x = x;
        if (!r.font)
            r.w = int(r.text.size()) * box_advance(font);
        else if (TTF_SizeUTF8(r.font, r.text.c_str(), &r.w, &h) != 0)
            r.w = 0;
        x += r.w;
    }
    return runs;
}

// The baseline of the composed text and its height: every font's ascent above the
// baseline fits, and every font's descent below it.
void line_metrics(TTF_Font* font, const std::vector<text_run>& runs, int& baseline, int& height) {
    baseline = TTF_FontAscent(font);
    int below = TTF_FontHeight(font) - TTF_FontAscent(font);
    for (const text_run& r : runs)
        if (r.font) {
            baseline = std::max(baseline, TTF_FontAscent(r.font));
            below = std::max(below, TTF_FontHeight(r.font) - TTF_FontAscent(r.font));
        }
    height = baseline + below;
}

} // namespace

void set_fallback_font(TTF_Font* primary, TTF_Font* fallback) {
    if (fallback)
        fallbacks()[primary] = fallback;
    else
        fallbacks().erase(primary);
}

TTF_Font* fallback_font(TTF_Font* primary) {
    const auto it = fallbacks().find(primary);
    return it == fallbacks().end() ? nullptr : it->second;
}

TTF_Font* open_fallback_font(int ptsize) {
    for (const char* file : fallback_files)
        if (TTF_Font* f = TTF_OpenFont(file, ptsize))
            return f;
    return nullptr;
}

int text_size(TTF_Font* font, const std::string& text, int* w, int* h) {
    if (!font)
        return -1;
    const std::vector<text_run> runs = split_runs(font, text);
    if (runs.empty())
        return TTF_SizeUTF8(font, text.c_str(), w, h);
    int baseline = 0, height = 0;
    line_metrics(font, runs, baseline, height);
    if (w)
        *w = runs.back().x + runs.back().w;
    if (h)
        *h = height;
    return 0;
}

SDL_Surface* render_text(TTF_Font* font, const std::string& text, const SDL_Color& fg) {
    if (!font) {
        SDL_SetError("no font");
        return nullptr;
    }
    const std::vector<text_run> runs = split_runs(font, text);
    if (runs.empty())
        return TTF_RenderUTF8_Blended(font, text.c_str(), fg);
    int baseline = 0, height = 0;
    line_metrics(font, runs, baseline, height);
    const int width = std::max(1, runs.back().x + runs.back().w);
    // The format SDL_ttf renders blended text in.
    surface_ptr out(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x00FF0000, 0x0000FF00,
                                         0x000000FF, 0xFF000000));
    if (!out)
        return nullptr;
    SDL_FillRect(out.get(), nullptr, 0); // transparent
    const color ink(fg.r, fg.g, fg.b);
    const int box_top = baseline - TTF_FontAscent(font) + 2;
    const int box_h = std::max(3, TTF_FontHeight(font) - 5);
    for (const text_run& r : runs) {
        if (!r.font) {
            const int step = box_advance(font);
            for (std::size_t i = 0; i < r.text.size(); ++i)
                draw_frame(r.x + int(i) * step + 1, box_top, step - 2, box_h, ink, 1, out.get());
            continue;
        }
        surface_ptr piece(TTF_RenderUTF8_Blended(r.font, r.text.c_str(), fg));
        if (!piece)
            return nullptr;
        // Copied with its alpha, not blended: the runs do not overlap.
        SDL_SetAlpha(piece.get(), 0, SDL_ALPHA_OPAQUE);
        SDL_Rect at = {Sint16(r.x), Sint16(baseline - TTF_FontAscent(r.font)), 0, 0};
        SDL_BlitSurface(piece.get(), nullptr, out.get(), &at);
    }
    return out.release();
}

// Text rendered with the program's font and, for the characters it has no glyph for, a
// fallback font (Debian's fonts-droid-fallback covers Chinese, Japanese and Korean); a
// character neither font has is drawn as one box, so that every character stays visible.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <string>

// Makes fallback the font for the characters primary lacks; null takes it away (boxes
// then). Both fonts stay with whoever opened them: take the fallback away before closing.
void set_fallback_font(TTF_Font* primary, TTF_Font* fallback);
TTF_Font* fallback_font(TTF_Font* primary); // null when none is set

// The first installed fallback font at ptsize points; null when none is installed.
TTF_Font* open_fallback_font(int ptsize);

// Blended text as TTF_RenderUTF8_Blended renders it (the same surface when font has every
// glyph), runs of the fallback font on the same baseline, boxes for what is left. Bytes
// that are not UTF-8 count as one unknown character each. Null on failure, with the SDL
// error set; the caller frees the surface.
SDL_Surface* render_text(TTF_Font* font, const std::string& text, const SDL_Color& fg);
// Width and height of what render_text draws; 0, or -1 when it cannot be measured.
int text_size(TTF_Font* font, const std::string& text, int* w, int* h);

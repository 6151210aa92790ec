// Cutting a text to a width in pixels, so that long names end in an
// ellipsis instead of running past their box.
#pragma once

#include <SDL_ttf.h>
#include <string>

// text itself when it is at most max_width pixels wide in font, else its
// longest beginning (whole UTF-8 characters) with "…" after it that fits;
// just "…" when nothing more fits. Without a font the text is returned.
std::string fit_text(TTF_Font* font, const std::string& text, int max_width);

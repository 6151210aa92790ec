// The contact sheet's 3 x 5 pixel font: one glyph per letter, digit and a few signs.
#include "tiny_font.hpp"

#include <cctype>

namespace gfxgen {

namespace {

// Five rows of three columns, top to bottom, separated by blanks; '#' is a set pixel.
const char* glyph(char ch) {
    // Only capitals are listed, so the caller has to convert first; a lower-case letter would end
    // in the default case.
    switch (ch) {
    case 'A':
        return ".#. #.# ### #.# #.#";
    case 'B':
        return "##. #.# ##. #.# ##.";
    case 'C':
        return ".## #.. #.. #.. .##";
    case 'D':
        return "##. #.# #.# #.# ##.";
    case 'E':
        return "### #.. ##. #.. ###";
    case 'F':
        return "### #.. ##. #.. #..";
    case 'G':
        return ".## #.. #.# #.# .##";
    case 'H':
        return "#.# #.# ### #.# #.#";
    case 'I':
        return "### .#. .#. .#. ###";
    case 'J':
        return "..# ..# ..# #.# .#.";
    case 'K':
        return "#.# #.# ##. #.# #.#";
    case 'L':
        return "#.. #.. #.. #.. ###";
    case 'M':
        return "#.# ### ### #.# #.#";
    case 'N':
        return "##. #.# #.# #.# #.#";
    case 'O':
        return ".#. #.# #.# #.# .#.";
    case 'P':
        return "##. #.# ##. #.. #..";
    case 'Q':
        return ".#. #.# #.# ##. .##";
    case 'R':
        return "##. #.# ##. #.# #.#";
    case 'S':
        return ".## #.. .#. ..# ##.";
    case 'T':
        return "### .#. .#. .#. .#.";
    case 'U':
        return "#.# #.# #.# #.# ###";
    case 'V':
        return "#.# #.# #.# #.# .#.";
    case 'W':
        return "#.# #.# ### ### #.#";
    case 'X':
        return "#.# #.# .#. #.# #.#";
    case 'Y':
        return "#.# #.# .#. .#. .#.";
    case 'Z':
        return "### ..# .#. #.. ###";
    case '0':
        return "### #.# #.# #.# ###";
    case '1':
        return ".#. ##. .#. .#. ###";
    case '2':
        return "##. ..# .#. #.. ###";
    case '3':
        return "##. ..# .#. ..# ##.";
    case '4':
        return "#.# #.# ### ..# ..#";
    case '5':
        return "### #.. ##. ..# ##.";
    case '6':
        return ".## #.. ### #.# ###";
    case '7':
        return "### ..# .#. .#. .#.";
    case '8':
        return "### #.# ### #.# ###";
    case '9':
        return "### #.# ### ..# ##.";
    case '_':
        return "... ... ... ... ###";
    case '-':
        return "... ... ### ... ...";
    case '.':
        return "... ... ... ... .#.";
    default:
        // Tells draw_label that there is nothing to draw, as for a space.
        return nullptr;
    }
}

} // namespace

// Each character occupies a cell 4 font pixels wide, 3 for the glyph and 1 blank. The cell follows
// from the index i, so at scale 2 the second character starts at x + 8.
void draw_label(canvas& c, int x, int y, const std::string& text, const rgba& colour, int scale) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char may hold.
        const char* g = glyph(static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))));
        // i still advances, so the skipped character keeps its empty cell.
        if (!g)
            continue;
        // A row takes four characters of the glyph string, three columns and a blank, so row 2
        // starts at index 8. The inner loop numbers the pixels of one block: at scale 2, s = 0 to
        // 3 gives (0, 0), (1, 0), (0, 1) and (1, 1).
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (g[row * 4 + col] == '#')
                    for (int s = 0; s < scale * scale; ++s)
                        c.set(x + (static_cast<int>(i) * 4 + col) * scale + s % scale,
                              y + row * scale + s / scale, colour);
    }
}

int label_width(const std::string& text, int scale) {
    // Counts the blank column after the last glyph too: two characters at scale 2 give 16, of
    // which the last 2 pixels stay empty. Keep the 4 equal to the cell width in draw_label.
    return static_cast<int>(text.size()) * 4 * scale;
}

} // namespace gfxgen

// Numeric text boxes: the text box's editing with the digit filter.
#include "gui/numeric_textbox.hpp"

namespace {
bool decimal_digit(Uint16 ch) {
    return ch >= '0' && ch <= '9';
}
} // namespace

numeric_textbox::numeric_textbox(TTF_Font* font_, const rect& area_, const color& background_color_,
                                 const color& text_color_, const std::string& name_, int value)
    : textbox(font_, area_, background_color_, text_color_, name_, std::to_string(value)) {}

int numeric_textbox::handle_input(const SDL_Event& event) {
    edit(event, decimal_digit);
    return 0;
}

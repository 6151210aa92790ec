// The new-map dialog and its reading: the two sizes and the wrap switch, and
// the strip below it that gives the size limits when OK is refused.
#pragma once

#include "gui/message_strip.hpp"
#include "gui/widget_window.hpp"

#include <string>

struct new_map_request {
    int width;
    int height;
    bool wrap;
};

// Sizes from the boxes named "X dimension" and "Y dimension" (0 when left
// empty, above max_map_side when too long to read), wrap from the last
// widget named "Wrap X".
new_map_request read_new_map_dialog(const widget_window& dialog);

// Both sides within min_map_side .. max_map_side.
bool acceptable_map_size(int width, int height);
// Why the sizes are turned away, naming the limits; "" when they are acceptable.
std::string map_size_refusal(int width, int height);

// A widget dialog with a message strip below its rectangle.
class new_map_window : public widget_window {
public:
    message_strip message;

    new_map_window(SDL_Surface* screen, TTF_Font* font, const rect& area,
                   const color& background_color, const color& text_color);
    // The dialog and the strip below it; 0.
    int compose() override;
};

// Reading the new-map dialog: the two sizes and the wrap switch.
#pragma once

class widget_window;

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

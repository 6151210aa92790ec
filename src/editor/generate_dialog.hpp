// The generate dialog: size, wrapping, seed and start positions of a whole
// map from the generator, and the buttons that make one layer of the current
// map again from the same seed.
#pragma once

#include "world/seeded_map.hpp"

#include <string>

class widget_window;

struct generate_choice {
    // Size, wrapping and seed; the start count is the caller's.
    map_generation_request request;
    bool seed_read = false; // the seed box holds a number that fits
    bool starts = true;     // "Place start positions for every civilization"
    bool replace = false;   // "Replace existing resources and rivers"
};

// The dialog's fields: sizes and "Wrap X" as the new-map dialog reads them,
// "Wrap Y", "Seed" and the two switches from the last widget of each name.
generate_choice read_generate_dialog(const widget_window& dialog);
// Digits that make an unsigned int; false for none, another character, or a
// number too large.
bool read_seed(const std::string& digits, unsigned int& seed);
// Why the seed is turned away, or "" when it was read.
std::string seed_refusal(const generate_choice& choice);
// A seed for the dialog's box, a different one at every opening.
unsigned int random_seed();

// Moves the focus to the next text box or checkbox in list order, from the
// last back to the first.
void focus_next_field(widget_window& dialog);

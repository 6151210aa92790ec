// The generate dialog: size, wrapping, seed, the generator's style and its
// parameters and start positions of a whole map from the generator, and the
// buttons that make one layer of the current map again from the same seed.
// The dialog remembers its fields from one opening to the next.
#pragma once

#include "editor/new_map_dialog.hpp"
#include "world/seeded_map.hpp"

#include <map>
#include <string>

class widget_window;

// The fields of a dialog by name: a text box's text, a switch's "1" or "0",
// the chosen member of a radio group.
using field_values = std::map<std::string, std::string>;
field_values read_fields(const widget_window& dialog);
// Puts the values back into the fields of those names; others stay.
void restore_fields(widget_window& dialog, const field_values& values);

// The generate dialog, which leaves its fields in *memory when it goes (all
// but "Replace existing", which starts off at every opening).
class generate_window : public new_map_window {
public:
    field_values* memory; // borrowed from the editor, or null

    generate_window(SDL_Surface* screen, TTF_Font* font, const rect& area,
                    const color& background_color, const color& text_color, field_values* memory);
    ~generate_window() override;
};

struct generate_choice {
    // Size, wrapping, seed, style and its parameters; the start count is the caller's.
    map_generation_request request;
    bool seed_read = false; // the seed box holds a number that fits
    bool starts = true;     // "Place start positions for every civilization"
    bool replace = false;   // "Replace existing resources and rivers"
};

// The dialog's fields: sizes and "Wrap X" as the new-map dialog reads them,
// "Wrap Y", "Seed" and the two switches from the last widget of each name,
// the style, "Temperature" and "Wetness" from their radio groups, "Land
// share" in percent and "Continents" (empty or 0 for automatic).
generate_choice read_generate_dialog(const widget_window& dialog);
// Digits that make an unsigned int; false for none, another character, or a
// number too large.
bool read_seed(const std::string& digits, unsigned int& seed);
// Why the seed is turned away, or "" when it was read.
std::string seed_refusal(const generate_choice& choice);
// A seed for the dialog's box, a different one at every opening.
unsigned int random_seed();

// Adds the generator's style, "Land share", "Continents", "Temperature" and
// "Wetness" to the right of the dialog's other fields, at their defaults.
void add_generator_fields(widget_window& dialog);

// Moves the focus to the next text box or checkbox in list order, from the
// last back to the first.
void focus_next_field(widget_window& dialog);

// Places short texts (the civilizations' names at their start positions)
// near where each wants to stand so that no two overlap: each takes the
// first free spot of where it wants to be, one line lower and one line
// higher; where none is free, it is shortened (ending in ".") until it fits
// where it wants to be, down to its first character.
#pragma once

#include <boost/function.hpp>
#include <string>
#include <vector>

struct label_wish {
    std::string text;
    int centre_x; // the text is centred on this column
    int top;      // with its top on this row
};

struct placed_label {
    std::string text; // the text as drawn, perhaps shortened
    int centre_x;
    int top;
    int x, y, w, h; // the box it covers
};

// Sets w and h to the size of text as drawn.
using label_measure = boost::function<void(const std::string& text, int& w, int& h)>;

// Places the wishes in their order: an earlier one keeps its place.
std::vector<placed_label> place_labels(const std::vector<label_wish>& wishes,
                                       const label_measure& measure);

// The file-name prompt for saving the map. Besides the plain text prompt it
// can show why the last attempt failed, in a strip below its rectangle, so
// the user sees the failure and can try another name.
#pragma once

#include "gui/input_text_window.hpp"

#include <string>
#include <vector>

class save_prompt_window : public input_text_window {
public:
    std::string error; // empty while no save has failed

    using input_text_window::input_text_window;

    int draw() override; // always 0
    // The lines of "Could not save the map: " + error that fit the dialog's width.
    std::vector<std::string> error_lines() const;
};

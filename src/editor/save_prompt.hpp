// The file-name prompt for saving the map. Besides the plain text prompt it
// shows why the last attempt failed or was refused, in a strip below its
// rectangle, so the user sees the reason and can try another name.
#pragma once

#include "graphics/gui_resources.hpp"
#include "gui/input_text_window.hpp"
#include "gui/message_strip.hpp"

#include <string>
#include <vector>

class save_prompt_window : public input_text_window {
public:
    using input_text_window::input_text_window;

    // The prompt and the strip, both repainted whole; always 0.
    int draw() override;
    // Why the last attempt did not save; "" before any attempt and after a success.
    void set_error(const std::string& reason);
    const std::string& error() const { return reason; }
    // The lines of "Could not save the map: " + error that fit the dialog's width.
    std::vector<std::string> error_lines() const { return strip.lines(area.w); }

private:
    std::string reason;
    message_strip strip{resources ? resources->font : nullptr, background_color, text_color};
};

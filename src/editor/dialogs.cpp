// The handlers that only close a dialog, and the common frame of the
// editor's widget dialogs.
#include "editor/dialogs.hpp"

#include "editor/editor_window.hpp"
#include "graphics/gui_resources.hpp"
#include "gui/widget_window.hpp"

#include <boost/bind/bind.hpp>
#include <cctype>

int close_dialog() {
    return 1;
}

int cancel_prompt(const std::string&) {
    return 1;
}

std::string sentence_case(std::string text) {
    if (!text.empty())
        text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

void style_dialog(widget_window& d) {
    d.set_text_color(dialog_text);
    d.set_button_color(dialog_button);
    d.add_key_handler(SDLK_ESCAPE, boost::bind(&close_dialog));
}

// A dialog of width w (200 in every caller) centred horizontally, 100 pixels
// from the top; Escape closes it. The caller adds widgets, then the dialog.
std::unique_ptr<widget_window> editor_window::open_dialog(int w, int h) {
    auto d = std::make_unique<widget_window>(
        screen, resources->font, rect(screen->w / 2 - 100, 100, w, h), dialog_background);
    style_dialog(*d);
    return d;
}

// The quit question: No, Yes, and the keys y, n and Escape.
#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "gui/widget_window.hpp"

#include <boost/bind/bind.hpp>

void editor_window::open_quit_dialog() {
    std::unique_ptr<widget_window> d = open_dialog(200, 40);
    d->add_label(60, 2, 80, 16, "Quit?");
    d->add_button(2, 20, 96, 16, "No", boost::bind(&close_dialog));
    d->add_button(102, 20, 96, 16, "Yes", boost::bind(&editor_window::confirm_quit, this));
    d->add_key_handler(SDLK_y, boost::bind(&editor_window::confirm_quit, this));
    d->add_key_handler(SDLK_n, boost::bind(&close_dialog));
    add_subwindow(d.release());
}

// Quitting drops the recovery copy: the work was saved, or discarded on purpose.
int editor_window::confirm_quit() {
    quit_requested = true;
    document.discard_recovery_copy();
    return 1;
}

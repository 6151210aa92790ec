// Keeping edits safe: undo and redo, the question before unsaved changes
// would be lost, and the recovery copy's timing.
#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "graphics/gui_resources.hpp"
#include "gui/widget_window.hpp"

#include <algorithm>
#include <boost/bind/bind.hpp>

namespace {

// The save / discard / cancel question, told apart from other dialogs so that
// closing the window while it is shown does not ask twice.
class unsaved_question : public widget_window {
public:
    using widget_window::widget_window;
};

} // namespace

bool editor_window::undo() {
    return document.undo();
}

bool editor_window::redo() {
    return document.redo();
}

void editor_window::tick(Uint32 now_ms) {
    follow_long_work();
    const std::string failure = document.keep_recovery_copy(now_ms);
    if (!failure.empty())
        show_notice(failure);
}

void editor_window::keep_work_now() {
    document.keep_work_now();
}

Uint32 editor_window::next_timer_ms(Uint32 now_ms) const {
    return std::min<Uint32>(document.recovery_due_in(now_ms), notice.next_change_in(now_ms));
}

void editor_window::guard_unsaved(const boost::function<void()>& action) {
    if (!document.modified()) {
        action();
        return;
    }
    auto d = std::make_unique<unsaved_question>(
        screen, resources->font, rect(screen->w / 2 - 100, 100, 200, 40), dialog_background);
    d->set_text_color(dialog_text);
    d->set_button_color(dialog_button);
    const dialog_handler save = [this, action](const widget_window*) {
        open_save_prompt(action, map_name, std::string());
        return 1;
    };
    const dialog_handler discard = [action](const widget_window*) {
        action();
        return 1;
    };
    const dialog_handler cancel = boost::bind(&close_dialog);
    d->add_label(2, 2, 196, 16, "Save the unsaved changes?");
    d->add_button(2, 20, 64, 16, "Save", save);
    d->add_button(68, 20, 64, 16, "Discard", discard);
    d->add_button(134, 20, 64, 16, "Cancel", cancel);
    d->add_key_handler(SDLK_s, save);
    d->add_key_handler(SDLK_d, discard);
    d->add_key_handler(SDLK_c, cancel);
    d->add_key_handler(SDLK_ESCAPE, cancel);
    add_subwindow(d.release());
}

// During long work the close waits for its end (cancelled where it can be), then asks.
void editor_window::request_close() {
    if (work) {
        work->cancel();
        close_after_work = true;
        return;
    }
    if (!subwindows.empty() && dynamic_cast<unsaved_question*>(subwindows.front()))
        return;
    for (window* w : subwindows)
        delete w;
    subwindows.clear();
    redraw_beneath();
    document.end_step();
    guard_unsaved(boost::bind(&editor_window::confirm_quit, this));
}

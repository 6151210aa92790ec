// Keeping edits safe: undo and redo, following the document's changes (the
// view, the minimap, the caption that shows unsaved changes), the question
// before they would be lost, and the recovery copy's timing.
#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "graphics/gui_resources.hpp"
#include "gui/widget_window.hpp"
#include "world/map.hpp"

#include <algorithm>

#include <boost/bind/bind.hpp>

namespace {

const char base_caption[] = "Tessaria Map Editor";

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

// A whole map may have another size: the view comes back onto it. Changed
// tiles are sampled into the minimap at once, where the user works, unless
// they spread over so much of the map that sampling it all over the next
// frames costs less.
void editor_window::follow_change(const change_note& note) {
    if (note.whole_map) {
        if (note.from_corner) {
            view_x = 0;
            view_y = 0;
        }
        clamp_view();
        recheck_minimap();
    } else if (note.touches_map()) {
        int x0 = world().size_x(), y0 = world().size_y(), x1 = -1, y1 = -1;
        for (const map_change& c : note.tiles)
            if (c.kind != change_class_cache) {
                x0 = std::min(x0, c.x);
                y0 = std::min(y0, c.y);
                x1 = std::max(x1, c.x);
                y1 = std::max(y1, c.y);
            }
        const long long most_tiles = 64 * 64;
        if (x1 < x0)
            ; // only the terrain-class cache: nothing to see
        else if (static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1) <= most_tiles)
            minimap_tiles.update_tiles(world(), x0, y0, x1 - x0 + 1, y1 - y0 + 1);
        else
            recheck_minimap();
    }
    show_caption();
}

std::string editor_window::caption() const {
    std::string c = base_caption;
    if (!map_name.empty())
        c += " - " + map_name;
    if (document.modified())
        c += " *";
    return c;
}

void editor_window::show_caption() {
    const std::string c = caption();
    if (c != shown_caption) {
        SDL_WM_SetCaption(c.c_str(), nullptr);
        shown_caption = c;
    }
}

void editor_window::tick(Uint32 now_ms) {
    const std::string failure = document.keep_recovery_copy(now_ms);
    if (!failure.empty())
        show_notice(failure);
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

void editor_window::request_close() {
    if (!subwindows.empty() && dynamic_cast<unsaved_question*>(subwindows.front()))
        return;
    for (window* w : subwindows)
        delete w;
    subwindows.clear();
    document.end_step();
    guard_unsaved(boost::bind(&editor_window::confirm_quit, this));
}

// The save prompt: a text prompt whose OK saves the map under the typed name
// and which stays open, showing the reason, when saving fails.
#include "editor/save_prompt.hpp"

#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "graphics/draw.hpp"
#include "graphics/gui_resources.hpp"
#include "persist/map_files.hpp"

#include <boost/bind/bind.hpp>

void save_prompt_window::set_error(const std::string& why) {
    reason = why;
    strip.set(why.empty() ? std::string() : "Could not save the map: " + why);
}

int save_prompt_window::draw() {
    paint();
    strip.draw(screen, area.x, area.y + area.h, area.w);
    flip_screen(screen);
    return 0;
}

void editor_window::open_save_prompt() {
    auto p = std::make_unique<save_prompt_window>(
        screen, game, resources, rect(screen->w / 2 - 100, screen->h / 2 - 40, 200, 80),
        "Please enter file name:", map_name, dialog_background, dialog_button, dialog_text,
        boost::bind(&editor_window::save_map_as, this, boost::placeholders::_1),
        boost::bind(&cancel_prompt, boost::placeholders::_1));
    save_prompt_window* shown = p.get();
    // The prompt owns this handler, so the pointer is valid whenever it runs.
    p->on_ok = [this, shown](const std::string& name) {
        const int r = save_map_as(name);
        shown->set_error(r == 0 ? last_save_error : std::string());
        return r;
    };
    add_subwindow(p.release());
}

// An empty name, or one that would leave the save directory, keeps the prompt
// open with the reason and writes nothing; a failed save keeps it open with
// the reason, and leaves the map, its name and any earlier file of that name
// untouched.
int editor_window::save_map_as(const std::string& name) {
    last_save_error = map_name_refusal(name);
    if (!last_save_error.empty())
        return 0;
    std::string reason;
    if (!save_map(name.c_str(), ruleset, world(), &reason)) {
        last_save_error = reason.empty() ? "unknown error" : reason;
        return 0;
    }
    map_name = name;
    notice.clear();
    return 1;
}

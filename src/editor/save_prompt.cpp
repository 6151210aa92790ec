// The save prompt: a text prompt whose OK saves the map under the typed name
// and which stays open, showing the reason, when saving fails; before it
// replaces the file of another map it asks.
#include "editor/save_prompt.hpp"

#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "graphics/draw.hpp"
#include "graphics/gui_resources.hpp"
#include "gui/widget_window.hpp"
#include "persist/map_files.hpp"
#include "persist/paths.hpp"

#include <boost/bind/bind.hpp>
#include <functional>
#include <sys/stat.h>

namespace {

// After a save that ended behind the progress window: then runs once the map is saved; a
// failure opens the prompt again with the name and the reason.
std::function<void(bool)> when_written(editor_window* editor, const boost::function<void()>& then,
                                       const std::string& name) {
    return [editor, then, name](bool saved) {
        if (!saved)
            editor->open_save_prompt(then, name, editor->last_save_error);
        else if (then)
            then();
    };
}

} // namespace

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
    open_save_prompt(boost::function<void()>(), map_name, std::string());
}

void editor_window::open_save_prompt(const boost::function<void()>& then, const std::string& name,
                                     const std::string& error) {
    auto p = std::make_unique<save_prompt_window>(
        screen, game, resources, rect(screen->w / 2 - 100, screen->h / 2 - 40, 200, 80),
        "Please enter file name:", name, dialog_background, dialog_button, dialog_text,
        boost::bind(&editor_window::save_map_as, this, boost::placeholders::_1),
        boost::bind(&cancel_prompt, boost::placeholders::_1));
    p->set_error(error);
    save_prompt_window* shown = p.get();
    // The prompt owns this handler, so the pointer is valid whenever it runs.
    p->on_ok = [this, shown, then](const std::string& typed) {
        if (changed_on_disk(typed)) {
            open_changed_question(typed, then);
            return 1;
        }
        if (replaces_another_map(typed)) {
            open_overwrite_question(typed, then);
            return 1;
        }
        const int r = save_map_in_background(typed, when_written(this, then, typed));
        if (r < 0)
            return 1; // written behind the progress window
        shown->set_error(r == 0 ? last_save_error : std::string());
        if (r != 0 && then)
            then();
        return r;
    };
    add_subwindow(p.release());
}

bool editor_window::replaces_another_map(const std::string& name) const {
    struct stat st;
    return is_valid_map_name(name) && (name != map_name || !document.file().exists) &&
           stat((maps_dir(ruleset) + name + ".map").c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool editor_window::changed_on_disk(const std::string& name) const {
    if (!is_valid_map_name(name) || name != map_name || !document.file().exists)
        return false;
    const file_identity now = identity_of(maps_dir(ruleset) + name + ".map");
    return now.exists && now != document.file();
}

// Wider than the other questions: four answers.
void editor_window::open_changed_question(const std::string& name,
                                          const boost::function<void()>& then) {
    auto d = std::make_unique<widget_window>(
        screen, resources->font, rect(screen->w / 2 - 210, 100, 420, 58), dialog_background);
    d->set_text_color(dialog_text);
    d->set_button_color(dialog_button);
    const std::string path = maps_dir(ruleset) + name + ".map";
    const dialog_handler replace = boost::bind(&editor_window::replace_map_file, this, name, then);
    const dialog_handler rename = [this, then](const widget_window*) {
        open_save_prompt(then, std::string(), std::string());
        return 1;
    };
    const dialog_handler reload = [this, path](const widget_window*) { return load_map_now(path); };
    const dialog_handler cancel = boost::bind(&close_dialog);
    d->add_label(2, 2, 416, 16, name + ".map");
    d->add_label(2, 20, 416, 16, "changed on disk since it was loaded:");
    d->add_button(2, 38, 102, 16, "Replace", replace);
    d->add_button(106, 38, 102, 16, "Save as new name", rename);
    d->add_button(210, 38, 102, 16, "Load again", reload);
    d->add_button(314, 38, 102, 16, "Cancel", cancel);
    d->add_key_handler(SDLK_r, replace);
    d->add_key_handler(SDLK_s, rename);
    d->add_key_handler(SDLK_l, reload);
    d->add_key_handler(SDLK_c, cancel);
    d->add_key_handler(SDLK_ESCAPE, cancel);
    add_subwindow(d.release());
}

void editor_window::open_overwrite_question(const std::string& name,
                                            const boost::function<void()>& then) {
    std::unique_ptr<widget_window> d = open_dialog(200, 40);
    const dialog_handler replace = boost::bind(&editor_window::replace_map_file, this, name, then);
    d->add_label(2, 2, 196, 16, "File exists. Replace it?");
    d->add_button(2, 20, 96, 16, "Replace", replace);
    d->add_button(102, 20, 96, 16, "Cancel", boost::bind(&close_dialog));
    d->add_key_handler(SDLK_y, replace);
    d->add_key_handler(SDLK_n, boost::bind(&close_dialog));
    add_subwindow(d.release());
}

int editor_window::replace_map_file(const std::string& name, const boost::function<void()>& then) {
    const int r = save_map_in_background(name, when_written(this, then, name));
    if (r == 0)
        open_save_prompt(then, name, last_save_error);
    else if (r > 0 && then)
        then();
    return 1;
}

// An empty name, or one that would leave the save directory, keeps the prompt
// open with the reason and writes nothing; a failed save keeps it open with
// the reason, and leaves the map, its name and any earlier file of that name
// untouched. A replaced file is kept as NAME.map.bak.
int editor_window::save_map_as(const std::string& name) {
    last_save_error.clear();
    if (!document.save(name, ruleset, &last_save_error))
        return 0;
    notice.clear();
    return 1;
}

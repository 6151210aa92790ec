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
#include <cstdio>
#include <sstream>
#include <sys/stat.h>

namespace {

const int line_height = 16;

int text_width(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0)
        return static_cast<int>(s.size()) * 7;
    return w;
}

} // namespace

// Word by word; a single word wider than the dialog gets a line of its own.
std::vector<std::string> save_prompt_window::error_lines() const {
    std::vector<std::string> lines;
    if (error.empty())
        return lines;
    const int max_w = area.w - 12;
    std::istringstream words("Could not save the map: " + error);
    std::string word, line;
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && text_width(resources->font, longer) > max_w) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

int save_prompt_window::draw() {
    if (error.empty())
        return input_text_window::draw();
    const std::vector<std::string> lines = error_lines();
    const int strip_h = static_cast<int>(lines.size()) * line_height + 6;
    draw_rect(screen, area.x, area.y, area.w, area.h + strip_h, background_color);
    const Uint8 r = Uint8(text_color.r), g = Uint8(text_color.g), b = Uint8(text_color.b);
    if (!prompt.empty())
        draw_text(screen, resources->font, prompt.c_str(), area.x + 6, area.y + 6, r, g, b, false);
    entry.draw(screen);
    for (button* bt : buttons)
        bt->draw(screen);
    int y = area.y + area.h + 2;
    for (const std::string& line : lines) {
        draw_text(screen, resources->font, line.c_str(), area.x + 6, y, r, g, b, false);
        y += line_height;
    }
    if (SDL_Flip(screen) != 0)
        std::fprintf(stderr, "Unable to flip: %s\n", SDL_GetError());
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
    p->error = error;
    save_prompt_window* shown = p.get();
    // The prompt owns this handler, so the pointer is valid whenever it runs.
    p->on_ok = [this, shown, then](const std::string& typed) {
        if (replaces_another_map(typed)) {
            open_overwrite_question(typed, then);
            return 1;
        }
        const int r = save_map_as(typed);
        shown->error = r == 0 ? last_save_error : std::string();
        if (r != 0 && then)
            then();
        return r;
    };
    add_subwindow(p.release());
}

bool editor_window::replaces_another_map(const std::string& name) const {
    struct stat st;
    return is_valid_map_name(name) && name != map_name &&
           stat((maps_dir(ruleset) + name + ".map").c_str(), &st) == 0 && S_ISREG(st.st_mode);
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
    if (save_map_as(name) == 0)
        open_save_prompt(then, name, last_save_error);
    else if (then)
        then();
    return 1;
}

// An empty name, or one that would leave the save directory, keeps the prompt
// open without a message; a failed save keeps it open with the reason, and
// leaves the map, its name and any earlier file of that name untouched. A
// replaced file is kept as NAME.map.bak.
int editor_window::save_map_as(const std::string& name) {
    last_save_error.clear();
    if (name.empty() || !is_valid_map_name(name))
        return 0;
    recovery.finish();
    std::string reason;
    if (!save_map(name.c_str(), ruleset, world(), &reason, previous_kept_as_bak)) {
        last_save_error = reason.empty() ? "unknown error" : reason;
        return 0;
    }
    map_name = name;
    history.mark_saved();
    recovery.remove_copy();
    return 1;
}

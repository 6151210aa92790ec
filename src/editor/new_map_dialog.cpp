// The new-map dialog: two size boxes, the wrap checkbox, OK and Cancel, and
// the limits shown when the sizes are refused.
#include "editor/new_map_dialog.hpp"

#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "graphics/draw.hpp"
#include "graphics/gui_resources.hpp"
#include "gui/widget_window.hpp"
#include "world/map.hpp"
#include "world/map_limits.hpp"

#include <boost/bind/bind.hpp>

namespace {

// The decimal value of a box's digits; anything beyond the largest side is
// capped just above it, so that a long number cannot overflow.
int read_side(const std::string& digits) {
    long long v = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9')
            return 0;
        v = v * 10 + (ch - '0');
        if (v > max_map_side)
            return max_map_side + 1;
    }
    return static_cast<int>(v);
}

} // namespace

new_map_request read_new_map_dialog(const widget_window& dialog) {
    new_map_request r{0, 0, true};
    for (const widget* w : dialog.widgets) {
        const std::string& name = w->get_name();
        const std::string value = w->get_value();
        if (name == "X dimension" && !value.empty())
            r.width = read_side(value);
        else if (name == "Y dimension" && !value.empty())
            r.height = read_side(value);
        if (name == "Wrap X")
            r.wrap = value == "1";
    }
    return r;
}

namespace {

bool acceptable_side(int side) {
    return side >= min_map_side && side <= max_map_side;
}

} // namespace

bool acceptable_map_size(int width, int height) {
    return acceptable_side(width) && acceptable_side(height);
}

std::string map_size_refusal(int width, int height) {
    const bool x_ok = acceptable_side(width), y_ok = acceptable_side(height);
    if (x_ok && y_ok)
        return std::string();
    const char* which = !x_ok && !y_ok ? "X and Y dimensions"
                        : !x_ok        ? "X dimension"
                                       : "Y dimension";
    return std::string(which) + " must be from " + std::to_string(min_map_side) + " to " +
           std::to_string(max_map_side) + " tiles.";
}

new_map_window::new_map_window(SDL_Surface* screen_, TTF_Font* font_, const rect& area_,
                               const color& background_color_, const color& text_color_)
    : widget_window(screen_, font_, area_, background_color_),
      message(font_, background_color_, text_color_) {}

int new_map_window::compose() {
    paint();
    message.draw(screen, area.x, area.y + area.h, area.w);
    return 0;
}

// The X box has the keyboard from the start, Tab moves between the boxes and
// Return acts as OK; refused sizes keep the dialog open with the limits below it.
void editor_window::open_new_map_dialog() {
    auto d = std::make_unique<new_map_window>(
        screen, resources->font, rect(screen->w / 2 - 100, screen->h / 2 - 50, 200, 100),
        dialog_background, dialog_text);
    new_map_window* shown = d.get();
    // The dialog owns these handlers, so the pointer is valid whenever they run.
    const dialog_handler ok = [this, shown](const widget_window* dialog) {
        const int r = create_new_map(dialog);
        const new_map_request req = read_new_map_dialog(*dialog);
        shown->message.set(r == 0 ? map_size_refusal(req.width, req.height) : std::string());
        return r;
    };
    d->set_text_color(dialog_text);
    d->set_button_color(dialog_button);
    d->add_label(2, 2, 100, 16, "New map");
    d->add_label(2, 20, 100, 16, "X dimension");
    d->add_label(2, 38, 100, 16, "Y dimension");
    d->add_numeric_textbox(110, 20, "X dimension", 80);
    d->focus = d->widgets.back();
    d->add_numeric_textbox(110, 38, "Y dimension", 60);
    d->add_label(2, 56, 100, 16, "Wrap X");
    d->add_checkbox(110, 56, 16, 16, "Wrap X", true);
    d->add_button(10, 76, 80, 16, "OK", ok);
    d->add_button(110, 76, 80, 16, "Cancel", boost::bind(&close_dialog));
    d->add_key_handler(SDLK_ESCAPE, boost::bind(&close_dialog));
    d->add_key_handler(SDLK_RETURN, ok);
    d->add_key_handler(SDLK_KP_ENTER, ok);
    d->add_key_handler(SDLK_TAB, [shown](const widget_window*) {
        shown->focus_next_textbox();
        return 0;
    });
    add_subwindow(d.release());
}

// Sizes outside the limits keep the dialog open; its opener shows why.
int editor_window::create_new_map(const widget_window* dialog) {
    const new_map_request r = read_new_map_dialog(*dialog);
    if (!acceptable_map_size(r.width, r.height))
        return 0;
    document.new_map(r.width, r.height, r.wrap);
    // A new map is all water: with the coasts protected no stroke would paint.
    protect_coasts = false;
    notice.clear();
    return 1;
}

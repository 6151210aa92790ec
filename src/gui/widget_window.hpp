// The general dialog: a rectangle that owns and lays out widgets, gives the
// input focus on a press, routes events to the focused widget and reacts to
// bound keys. Handlers receive the dialog to read its widgets by name.
#pragma once

#include "gui/radio_button.hpp"
#include "gui/widget.hpp"
#include "gui/window.hpp"
#include "world/color.hpp"

#include <SDL_ttf.h>
#include <boost/function.hpp>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class widget_window;

// Dialog buttons and keys: non-zero closes the dialog.
typedef boost::function<int(const widget_window*)> dialog_handler;

// One member of a radio group, in offsets from the dialog's corner.
struct radio_spec {
    int x;
    int y;
    int w;
    int h;
    std::string label; // the member's value
};

class widget_window : public window {
public:
    std::list<widget*> widgets; // owned; drawing and hit-test order
    TTF_Font* font;             // borrowed
    rect area;
    color background_color;
    color text_color;
    color button_color;
    widget* focus;                 // borrowed from widgets, or null
    SDL_Surface* background_image; // borrowed, or null
    bool show_focus;
    std::map<int, dialog_handler> key_handlers;
    std::map<std::string, std::vector<radio_button*>> radio_groups;

    widget_window(SDL_Surface* screen, TTF_Font* font, const rect& area,
                  SDL_Surface* background_image);
    widget_window(SDL_Surface* screen, TTF_Font* font, const rect& area,
                  const color& background_color);
    ~widget_window() override; // destroys every widget

    int handle_input(const SDL_Event& event) override;
    // compose, then the flip; 1 when the flip fails.
    int draw() override;
    // paint, and what a dialog adds beside its rectangle; 0.
    int compose() override;

    // A turn of the mouse wheel (press of button 4 or 5), which neither
    // focuses nor clicks a widget; by default it does nothing.
    virtual int handle_wheel(const SDL_MouseButtonEvent&) { return 0; }
    // What a dialog draws over its widgets, before the screen is flipped.
    virtual void draw_over_widgets() {}
    // The background, the widgets and the focus frame, inside area only.
    void paint();
    // Moves the dialog and its widgets to stay centred on the new screen.
    void screen_resized(SDL_Surface* new_screen, int old_w, int old_h) override;
    // Moves the dialog and its widgets by dx, dy pixels.
    void move_by(int dx, int dy);
    // For a dialog as tall as the screen allows: keeps its distances from
    // the screen's top and bottom as the height goes from old_h to new_h, so
    // that its own height follows; the widgets in its bottom `band` pixels
    // move with its bottom edge. The change of height; call it before
    // screen_resized moves the dialog across.
    int stretch_with_screen(int old_h, int new_h, int band);

    // Colours are copied into widgets when they are added: set them first.
    void set_text_color(const color& c) { text_color = c; }
    void set_button_color(const color& c) { button_color = c; }
    void set_show_focus(bool show) { show_focus = show; }

    // Widget positions are offsets from the dialog's top-left corner.
    void add_label(int x, int y, int w, int h, const std::string& text);
    void add_button(int x, int y, int w, int h, const std::string& text,
                    const dialog_handler& handler);
    void add_checkbox(int x, int y, int w, int h, const std::string& name, bool checked);
    // Creates nothing when items is empty.
    void add_combo_box(int x, int y, int w, int h, const std::string& name,
                       const std::vector<std::string>& items, unsigned int max_rows);
    // Selects entry `selected`, or the first when that is out of range; several
    // calls with one group name extend the same group.
    void add_radio_group(const std::string& group, const std::vector<radio_spec>& specs,
                         unsigned int selected);
    void add_numeric_textbox(int x, int y, const std::string& name, int value); // 80 by 16
    // A key already bound keeps its first handler. Keys pressed with Ctrl or
    // the left Alt (AltGr types characters) reach no handler: they are the
    // editor's shortcuts (Ctrl+S opens the save prompt), which do nothing
    // while a dialog is up.
    void add_key_handler(int key, const dialog_handler& handler);

    // Focuses the first widget containing the screen point, or none.
    void focus_at(int x, int y);
    // Moves the focus to the next text box in list order, from the last one
    // back to the first; nothing happens in a dialog without text boxes.
    void focus_next_textbox();
    int run_handler(const dialog_handler& handler) const;
    // Clears every member of the group whose value differs from label.
    int radio_selected(const std::string& group, const std::string& label);

private:
    void adopt(std::unique_ptr<widget> w);
    rect place(int x, int y, int w, int h) const;
};

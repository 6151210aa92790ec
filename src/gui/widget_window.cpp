// Dialogs built from widgets: layout, focus, key bindings, radio groups, drawing.
#include "gui/widget_window.hpp"

#include "graphics/clip_scope.hpp"
#include "graphics/draw.hpp"
#include "gui/checkbox.hpp"
#include "gui/combo_box.hpp"
#include "gui/mouse_wheel.hpp"
#include "gui/numeric_textbox.hpp"
#include "gui/plain_button.hpp"
#include "gui/recentre.hpp"

#include <algorithm>
#include <boost/bind/bind.hpp>

// Owns a list of widgets and runs them as one dialog. The add methods turn offsets into absolute
// screen rectangles and hand each widget to adopt, so a later move must shift the widgets along
// with area. A press sets the focus; a key goes first to its bound handler and then to the focused
// widget, and the first non-zero result is returned, which asks the parent to destroy the dialog.
// Painting runs inside a clip: background, widgets in list order, caret, overlay, focus frame.
widget_window::widget_window(SDL_Surface* screen_, TTF_Font* font_, const rect& area_,
                             SDL_Surface* background_image_)
    : window(screen_), font(font_), area(area_), background_color(0, 0, 0), text_color(0, 0, 0),
      button_color(255, 255, 255), focus(nullptr), background_image(background_image_),
      show_focus(true) {}

widget_window::widget_window(SDL_Surface* screen_, TTF_Font* font_, const rect& area_,
                             const color& background_color_)
    : widget_window(screen_, font_, area_, static_cast<SDL_Surface*>(nullptr)) {
    // The delegated constructor left the image null, so paint fills the area with this colour.
    background_color = background_color_;
}

widget_window::~widget_window() {
    for (widget* w : widgets)
        delete w;
}

int widget_window::handle_input(const SDL_Event& event) {
    // Handled before the focus and key steps, so turning the wheel over a widget leaves the focus
    // alone; a wheel event other than a press ends here with 0.
    if (is_wheel_event(event))
        return event.type == SDL_MOUSEBUTTONDOWN ? handle_wheel(event.button) : 0;
    // The focus moves before the event is routed, so the press that selects a widget also reaches
    // it.
    if (event.type == SDL_MOUSEBUTTONDOWN)
        focus_at(event.button.x, event.button.y);
    const SDLMod shortcut = SDLMod(KMOD_CTRL | KMOD_LALT);
    if (event.type == SDL_KEYDOWN && (event.key.keysym.mod & shortcut) == 0) {
        auto found = key_handlers.find(event.key.keysym.sym);
        if (found != key_handlers.end()) {
            const int r = found->second(this);
            // A handler that returns 0 does not use up the key: it goes on to the focused widget.
            if (r != 0)
                return r;
        }
    }
    if (focus) {
        const int r = focus->handle_input(event);
        if (r != 0)
            return r;
    }
    return 0;
}

void widget_window::screen_resized(SDL_Surface* new_screen, int old_w, int old_h) {
    int dx = 0, dy = 0;
    // The offset is worked out from the area's old position, so this has to come before move_by.
    recentre_offset(area, old_w, old_h, new_screen->w, new_screen->h, dx, dy);
    move_by(dx, dy);
    window::screen_resized(new_screen, old_w, old_h);
}

int widget_window::stretch_with_screen(int old_h, int new_h, int band) {
    // Shrinking stops at height 0: with area.h 300 and a screen 400 lower, dh is -300.
    const int dh = std::max(-area.h, new_h - old_h);
    // Measured before area.h changes. With area.y 20, height 400 and band 40 it is 380, so widgets
    // whose top is at 380 or further down move by dh.
    const int bottom_band = area.y + area.h - band;
    for (widget* w : widgets)
        if (w->area.y >= bottom_band)
            w->area.move_by(0, dh);
    area.h += dh;
    return dh;
}

void widget_window::move_by(int dx, int dy) {
    area.move_by(dx, dy);
    for (widget* w : widgets)
        w->area.move_by(dx, dy);
}

// Nothing of the dialog is drawn outside its rectangle.
void widget_window::paint() {
    const clip_scope inside(screen, area.x, area.y, area.w, area.h);
    if (background_image)
        draw_image(area.x, area.y, background_image, screen);
    else
        draw_rect(screen, area.x, area.y, area.w, area.h, background_color);
    for (widget* w : widgets)
        w->draw(screen);
    // The focused text box has the keyboard: its caret shows where typing goes.
    if (const textbox* typing = dynamic_cast<const textbox*>(focus))
        typing->draw_caret(screen);
    draw_over_widgets();
    if (show_focus && focus)
        draw_frame(focus->area.x, focus->area.y, focus->area.w, focus->area.h, color(255, 255, 255),
                   1, screen);
}

int widget_window::draw() {
    compose();
    return flip_screen(screen);
}

int widget_window::compose() {
    paint();
    return 0;
}

void widget_window::adopt(std::unique_ptr<widget> w) {
    // The pointer is released only after push_back succeeds; if that throws, the unique_ptr still
    // destroys the widget.
    widgets.push_back(w.get());
    w.release();
}

rect widget_window::place(int x, int y, int w, int h) const {
    return rect(area.x + x, area.y + y, w, h);
}

void widget_window::add_label(int x, int y, int w, int h, const std::string& text) {
    adopt(std::make_unique<plain_button>(place(x, y, w, h), text.c_str(), font, button_color,
                                         text_color, boost::function<int()>()));
}

void widget_window::add_button(int x, int y, int w, int h, const std::string& text,
                               const dialog_handler& handler) {
    // The bind keeps its own copy of handler, so the caller's may go away. It holds a plain this,
    // which stays valid because the dialog owns the button.
    boost::function<int()> click = boost::bind(&widget_window::run_handler, this, handler);
    adopt(std::make_unique<plain_button>(place(x, y, w, h), text.c_str(), font, button_color,
                                         text_color, click));
}

void widget_window::add_checkbox(int x, int y, int w, int h, const std::string& name,
                                 bool checked) {
    adopt(std::make_unique<checkbox>(place(x, y, w, h), button_color, text_color, name, checked));
}

void widget_window::add_combo_box(int x, int y, int w, int h, const std::string& name,
                                  const std::vector<std::string>& items, unsigned int max_rows) {
    if (items.empty())
        return;
    adopt(std::make_unique<combo_box>(place(x, y, w, h), name, items, font, button_color,
                                      text_color, max_rows));
}

void widget_window::add_radio_group(const std::string& group, const std::vector<radio_spec>& specs,
                                    unsigned int selected) {
    if (specs.empty())
        return;
    const unsigned int s = selected < specs.size() ? selected : 0;
    std::vector<radio_button*>& members = radio_groups[group];
    for (unsigned int i = 0; i < specs.size(); ++i) {
        const radio_spec& entry = specs[i];
        boost::function<int()> on_select =
            boost::bind(&widget_window::radio_selected, this, group, entry.label);
        auto b =
            std::make_unique<radio_button>(place(entry.x, entry.y, entry.w, entry.h), button_color,
                                           group, entry.label, i == s, on_select);
        // Taken before the move empties b; the group keeps a plain pointer while widgets owns the
        // button.
        radio_button* member = b.get();
        adopt(std::move(b));
        members.push_back(member);
    }
}

void widget_window::add_numeric_textbox(int x, int y, const std::string& name, int value) {
    adopt(std::make_unique<numeric_textbox>(font, place(x, y, 80, 16), button_color, text_color,
                                            name, value));
}

void widget_window::add_key_handler(int key, const dialog_handler& handler) {
    key_handlers.emplace(key, handler);
}

// A press outside every widget clears the focus. Where widgets overlap, the earliest added wins,
// although paint draws later ones over it.
void widget_window::focus_at(int x, int y) {
    focus = nullptr;
    for (widget* w : widgets) {
        if (w->area.contains(x, y)) {
            focus = w;
            return;
        }
    }
}

void widget_window::focus_next_textbox() {
    std::vector<widget*> boxes;
    for (widget* w : widgets)
        if (dynamic_cast<textbox*>(w))
            boxes.push_back(w);
    if (boxes.empty())
        return;
    const auto at = std::find(boxes.begin(), boxes.end(), focus);
    // With boxes A, B and C, the focus goes from B to C and from C to A; a null focus, or one on
    // another kind of widget, goes to A.
    focus = at == boxes.end() || at + 1 == boxes.end() ? boxes.front() : *(at + 1);
}

int widget_window::run_handler(const dialog_handler& handler) const {
    return handler(this);
}

int widget_window::radio_selected(const std::string& group, const std::string& label) {
    auto found = radio_groups.find(group);
    if (found == radio_groups.end())
        return 0;
    // Only the other members are cleared; the chosen one is not set here. Members are told apart
    // by value, so two with the same label would not clear each other.
    for (radio_button* b : found->second) {
        if (b->get_value() != label)
            b->set_selected(false);
    }
    return 0;
}

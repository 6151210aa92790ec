// Radio buttons: two pre-rendered blending faces, the dot drawn only while selected.
#include "gui/radio_button.hpp"

#include "graphics/draw.hpp"
#include "gui/widget_surface.hpp"

#include <boost/bind/bind.hpp>

radio_button::radio_button(const rect& area_, const color& c, const std::string& group,
                           const std::string& value_, bool selected_,
                           const boost::function<int()>& on_select_)
    : button(group, area_, boost::function<int()>()),
      frame_face(render_radio_frame(area_.w, area_.h, c)),
      dot_face(render_radio_dot(area_.w, area_.h, c)), value(value_), selected(selected_),
      on_select(on_select_) {
    // The handler holds a plain pointer to this object, so it is valid only while the button
    // exists at this address. The base is therefore built with an empty handler, and this one is
    // set once the members are ready.
    on_click = boost::bind(&radio_button::select, this);
}

radio_button::~radio_button() {
    SDL_FreeSurface(frame_face);
    SDL_FreeSurface(dot_face);
}

int radio_button::select() {
    // Set before the callback, which thus already sees this button as selected. on_select must not
    // be empty, because calling an empty boost::function throws.
    selected = true;
    return on_select();
}

int radio_button::draw(SDL_Surface* target) {
    if (blit_face(frame_face, target) != 0)
        return 1;
    return selected ? blit_face(dot_face, target) : 0;
}

std::string radio_button::get_value() const {
    return selected ? value : "";
}

SDL_Surface* render_radio_frame(int w, int h, const color& c) {
    SDL_Surface* s = create_widget_surface(w, h, true);
    if (s && w > 1 && h > 1)
        draw_frame(0, 0, w - 1, h - 1, c, 1, s);
    return s;
}

SDL_Surface* render_radio_dot(int w, int h, const color& c) {
    SDL_Surface* s = create_widget_surface(w, h, true);
    // A 20 by 20 face gets a 13 by 13 dot; at 7 pixels or less nothing would be left to draw, and
    // the face stays blank.
    if (s && w > 7 && h > 7)
        draw_rect(s, 3, 3, w - 7, h - 7, color(int(c.r * 0.5), int(c.g * 0.5), int(c.b * 0.5)));
    return s;
}

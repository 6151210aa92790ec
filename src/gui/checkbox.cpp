// Checkboxes: an opaque filled and framed face, with the cross drawn live.
#include "gui/checkbox.hpp"

#include "graphics/draw.hpp"
#include "gui/widget_surface.hpp"

#include <boost/bind/bind.hpp>

// Builds a button whose click handler is its own toggle, so the inherited hit test flips the
// state. The filled and framed face is rendered once here, in its own coordinates from (0, 0), and
// draw blits it and adds the cross, so a toggle needs no new rendering. The handler keeps a
// pointer to this box.
checkbox::checkbox(const rect& area_, const color& fill_color, const color& line_color_,
                   const std::string& name_, bool checked_)
    : button(name_, area_, boost::function<int()>()),
      face(create_widget_surface(area_.w, area_.h, false)), checked(checked_),
      line_color(line_color_) {
    on_click = boost::bind(&checkbox::toggle, this);
    if (face) {
        SDL_FillRect(face, nullptr,
                     SDL_MapRGB(face->format, fill_color.r, fill_color.g, fill_color.b));
        draw_frame(0, 0, area.w, area.h, line_color, 1, face);
    }
}

checkbox::~checkbox() {
    // SDL accepts null here, so a face that failed to be created needs no test.
    SDL_FreeSurface(face);
}

int checkbox::toggle() {
    checked = !checked;
    return 0;
}

int checkbox::draw(SDL_Surface* target) {
    blit_face(face, target);
    if (checked) {
        const int x = area.x, y = area.y, w = area.w, h = area.h;
        draw_line(target, x, y, x + w - 1, y + h - 1, line_color);
        draw_line(target, x + w - 1, y, x, y + h - 1, line_color);
    }
    return 0;
}

std::string checkbox::get_value() const {
    return checked ? "1" : "0";
}

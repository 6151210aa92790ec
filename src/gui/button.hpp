// A clickable widget: fires its handler on a mouse-button release inside its
// area, whatever the button; the concrete kinds only draw.
#pragma once

#include "gui/widget.hpp"

#include <boost/function.hpp>

class button : public widget {
public:
    boost::function<int()> on_click; // may be empty: no reaction

    button(const std::string& name, const rect& area, const boost::function<int()>& on_click);

    int draw(SDL_Surface* target) override = 0;
    int handle_input(const SDL_Event& event) override;

    // Blits a whole face with its top-left corner at the area's; 1 (after
    // the blit's own message) on failure, 0 otherwise.
    int blit_face(SDL_Surface* face, SDL_Surface* target) const;
};

// The click test shared by every button kind and the face blit they draw with.
#include "gui/button.hpp"

#include "graphics/draw.hpp"

button::button(const std::string& name_, const rect& area_, const boost::function<int()>& on_click_)
    : widget(name_, area_), on_click(on_click_) {}

int button::handle_input(const SDL_Event& event) {
    if (event.type != SDL_MOUSEBUTTONUP)
        return 0;
    if (!area.contains(event.button.x, event.button.y))
        return 0;
    return on_click ? on_click() : 0;
}

int button::blit_face(SDL_Surface* face, SDL_Surface* target) const {
    return draw_image(area.x, area.y, face, target) != 0 ? 1 : 0;
}

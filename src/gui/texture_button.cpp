// Image buttons: nothing to render, one blit of the borrowed image per frame.
#include "gui/texture_button.hpp"

texture_button::texture_button(const std::string& name_, const rect& area_, SDL_Surface* image_,
                               const boost::function<int()>& on_click_)
    : button(name_, area_, on_click_), image(image_) {}

int texture_button::draw(SDL_Surface* target) {
    return blit_face(image, target);
}

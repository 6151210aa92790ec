// An image button (the editor's palette): blits a borrowed image at its own size.
#pragma once

#include "gui/button.hpp"

class texture_button : public button {
public:
    SDL_Surface* image; // borrowed from gui_resources; never freed here

    texture_button(const std::string& name, const rect& area, SDL_Surface* image,
                   const boost::function<int()>& on_click);

    // Neither scaled nor clipped to the area, which still governs clicks.
    int draw(SDL_Surface* target) override;
};

// The base of every control: a name to find it by within its window and an
// absolute screen rectangle, with drawing, input and value as virtuals.
#pragma once

#include "gui/rect.hpp"

#include <SDL.h>
#include <string>

class widget {
public:
    std::string name;
    rect area;

    widget(const std::string& name, const rect& area);
    virtual ~widget();
    widget(const widget&) = delete;
    widget& operator=(const widget&) = delete;

    virtual int draw(SDL_Surface* target) = 0;
    // Non-zero closes the window that routed the event.
    virtual int handle_input(const SDL_Event& event) = 0;
    virtual const std::string& get_name() const;
    virtual std::string get_value() const;
};

// A member of a radio group: a framed square with a dot while selected. Its
// window supplies on_select, which clears the other members of the group.
#pragma once

#include "gui/button.hpp"
#include "world/color.hpp"

class radio_button : public button {
public:
    SDL_Surface* frame_face; // owned, transparent but for the frame
    SDL_Surface* dot_face;   // owned, transparent but for the dot
    std::string value;       // what the group reports while this one is selected
    bool selected;
    boost::function<int()> on_select;

    // name := group name; a click selects it and returns on_select's result.
    radio_button(const rect& area, const color& c, const std::string& group,
                 const std::string& value, bool selected, const boost::function<int()>& on_select);
    ~radio_button() override;

    int select();
    bool is_selected() const { return selected; }
    void set_selected(bool s) { selected = s; }

    int draw(SDL_Surface* target) override;
    std::string get_value() const override;
};

// w by h transparent faces: a one-pixel frame around (0, 0, w - 1, h - 1) in c,
// and a (w - 7) by (h - 7) square at (3, 3) in c at half intensity.
SDL_Surface* render_radio_frame(int w, int h, const color& c);
SDL_Surface* render_radio_dot(int w, int h, const color& c);

// The choice of a civilization whose start position the left button places.
#include "edit/game_data.hpp"
#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "gui/widget_window.hpp"

#include "graphics/gui_resources.hpp"

#include <boost/bind/bind.hpp>
#include <iterator>

namespace {

// The list of civilizations, told apart from other dialogs: it is made for
// the screen's height, so it is made again when that changes.
class civ_choice_window : public widget_window {
public:
    using widget_window::widget_window;
};

} // namespace

// As open_dialog makes its dialogs.
int editor_window::open_start_positions() {
    const int h = screen->h - 200;
    auto d = std::make_unique<civ_choice_window>(
        screen, resources->font, rect(screen->w / 2 - 100, 100, 200, h), dialog_background);
    style_dialog(*d);
    d->add_label(10, 2, 180, 16, "Starting position");
    d->add_button(20, h - 24, 160, 16, "Cancel", boost::bind(&close_dialog));
    const auto& civs = game->game_state->civs;
    // One button per civilization while it fits above the Cancel button.
    int y = 30;
    for (std::size_t i = 0; i < civs.size() && y < h - 80; ++i, y += 24) {
        const std::string name = civs[i] ? civs[i]->civname : std::string();
        d->add_button(2, y, 196, 16, name,
                      boost::bind(&editor_window::choose_start_civ, this, static_cast<int>(i)));
    }
    add_subwindow(d.release());
    return 0;
}

int editor_window::choose_start_civ(int civ) {
    tool = tool_start_position;
    tool_value = civ;
    return 1;
}

// A list of civilizations in front is made again for the new height, in its place.
void editor_window::screen_resized(SDL_Surface* new_screen, int old_w, int old_h) {
    main_window::screen_resized(new_screen, old_w, old_h);
    if (subwindows.empty() || !dynamic_cast<civ_choice_window*>(subwindows.front()))
        return;
    delete subwindows.front();
    subwindows.pop_front();
    open_start_positions();
    subwindows.splice(subwindows.begin(), subwindows, std::prev(subwindows.end()));
}

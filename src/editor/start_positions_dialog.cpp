// The choice of a civilization whose start position the left button places.
#include "edit/game_data.hpp"
#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "gui/widget_window.hpp"

#include <boost/bind/bind.hpp>

int editor_window::open_start_positions() {
    const int h = screen->h - 200;
    std::unique_ptr<widget_window> d = open_dialog(200, h);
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

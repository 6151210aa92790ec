// The list of saved maps; choosing one loads it into the edited map.
#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "editor/map_list_dialog.hpp"
#include "graphics/gui_resources.hpp"
#include "gui/widget_window.hpp"
#include "persist/map_files.hpp"
#include "persist/paths.hpp"

#include <boost/bind/bind.hpp>
#include <boost/filesystem.hpp>

// Every map file of the folder, in a list that scrolls (map_list_dialog).
void editor_window::open_load_dialog() {
    const int h = screen->h - 200;
    const std::vector<std::string> files = list_files(maps_dir(ruleset), ".map");
    auto d = std::make_unique<map_list_dialog>(
        screen, resources->font, rect(screen->w / 2 - 100, 100, 200, h), files,
        boost::bind(&editor_window::load_map_file, this, boost::placeholders::_1));
    d->background_color = dialog_background;
    style_dialog(*d);
    d->add_button(20, h - 24, 160, 16, "Cancel", boost::bind(&close_dialog));
    d->add_label(60, 2, 80, 16, "Load map");
    d->show_files();
    add_subwindow(d.release());
}

// A file that does not load leaves the map and its name as they were, so
// that saving afterwards cannot overwrite the unreadable file with another map.
int editor_window::load_map_file(const std::string& path) {
    if (load_map(path.c_str(), world())) {
        map_name = boost::filesystem::path(path).stem().string();
        clamp_view();
    }
    return 1;
}

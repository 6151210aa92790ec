// The list of saved maps; choosing one loads it into the edited map.
#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "gui/widget_window.hpp"
#include "persist/map_files.hpp"
#include "persist/paths.hpp"

#include <boost/bind/bind.hpp>
#include <boost/filesystem.hpp>

void editor_window::open_load_dialog() {
    const int h = screen->h - 200;
    std::unique_ptr<widget_window> d = open_dialog(200, h);
    d->add_button(20, h - 24, 160, 16, "Cancel", boost::bind(&close_dialog));
    d->add_label(60, 2, 80, 16, "Load map");
    const std::vector<std::string> files = list_files(maps_dir(ruleset), ".map");
    // Files that do not fit above the Cancel button are not listed.
    int y = 30;
    for (std::size_t k = 0; k < files.size() && y < h - 80; ++k, y += 24) {
        const std::string stem = boost::filesystem::path(files[k]).stem().string();
        d->add_button(20, y, 160, 16, stem,
                      boost::bind(&editor_window::load_map_file, this, files[k]));
    }
    add_subwindow(d.release());
}

// With unsaved changes the choice is asked about first (the list closes).
int editor_window::load_map_file(const std::string& path) {
    guard_unsaved(boost::bind(&editor_window::load_map_now, this, path));
    return 1;
}

// A file that does not load leaves the map, its name and its history as they
// were, so that saving afterwards cannot overwrite the unreadable file with
// another map.
int editor_window::load_map_now(const std::string& path) {
    if (load_map(path.c_str(), world())) {
        map_name = boost::filesystem::path(path).stem().string();
        clamp_view();
        start_history();
    }
    return 1;
}

// The list of saved maps; choosing one loads it into the edited map, and the
// notice tells what did not load.
#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "editor/map_list_dialog.hpp"
#include "graphics/gui_resources.hpp"
#include "gui/widget_window.hpp"
#include "persist/map_files.hpp"
#include "persist/paths.hpp"
#include "world/map.hpp"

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

namespace {

std::string counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// What the notice says about the units and cities a map file held; "" for none.
std::string left_out_notice(const std::string& file, const map_load_report& r) {
    if (r.units_left_out == 0 && r.cities_left_out == 0)
        return std::string();
    std::string pieces;
    if (r.units_left_out != 0)
        pieces = counted(r.units_left_out, "unit", "units");
    if (r.cities_left_out != 0)
        pieces += (pieces.empty() ? "" : " and ") + counted(r.cities_left_out, "city", "cities");
    return file + " held " + pieces + ": the editor left them out, and saving will not keep them.";
}

} // namespace

// With unsaved changes the choice is asked about first (the list closes).
int editor_window::load_map_file(const std::string& path) {
    guard_unsaved(boost::bind(&editor_window::load_map_now, this, path));
    return 1;
}

// A file that does not load leaves the map, its name and its history as they
// were, so that saving afterwards cannot overwrite the unreadable file with
// another map; the notice names the file and the reason. The file is read on
// the worker thread into a map of its own.
int editor_window::load_map_now(const std::string& path) {
    const std::string file = boost::filesystem::path(path).filename().string();
    struct loaded_map {
        map world;
        map_load_report report;
        bool read = false;
    };
    // Taken before reading: a write while it is read shows as a change.
    const file_identity seen = identity_of(path);
    run_long_work(start_job<loaded_map>(
        "Loading " + file, false,
        [path](job_progress&) {
            loaded_map l;
            l.read = load_map(path.c_str(), l.world, &l.report);
            return l;
        },
        [this, path, file, seen](loaded_map& l, const job_outcome& o) {
            if (!l.read || !o.error.empty()) {
                show_notice("Could not load " + file + ": " +
                            (o.error.empty() ? l.report.error : o.error));
                return;
            }
            document.take_loaded(std::move(l.world), path, seen);
            std::string told = left_out_notice(file, l.report);
            if (l.report.bytes_after_map != 0)
                told += (told.empty() ? "" : " ") + file + ": " + trailing_bytes_warning(l.report) +
                        ".";
            show_notice(told);
        }));
    return 1;
}

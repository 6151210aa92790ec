// The question at start-up when a recovery copy of unsaved work exists: open
// it (as a map with unsaved changes, under its original name) or discard it.
#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "gui/widget_window.hpp"
#include "persist/map_files.hpp"
#include "persist/recovery_files.hpp"
#include "world/map.hpp"

#include <boost/bind/bind.hpp>
#include <cstdio>
#include <memory>

namespace {

int discard_copy(const std::string& path) {
    std::remove(path.c_str());
    return 1;
}

} // namespace

// The copy is read before asking, so that an unreadable one is reported (and
// kept for the user to look at) instead of offered.
void editor_window::offer_recovery() {
    const std::vector<std::string> copies = list_recovery_copies();
    if (copies.empty())
        return;
    const std::string path = copies.front();
    auto copy = std::make_shared<map>();
    map_load_report report;
    if (!load_map(path.c_str(), *copy, &report)) {
        show_notice("Could not read the recovery copy " + path + ": " + report.error +
                    ". It was left in place.");
        return;
    }
    const std::string name = recovered_map_name(path);
    std::unique_ptr<widget_window> d = open_dialog(200, 58);
    d->key_handlers.clear(); // no Escape: the copy must be opened or discarded
    const dialog_handler open = [this, path, copy, name](const widget_window*) {
        document.recover(std::move(*copy), path, name);
        return 1;
    };
    const dialog_handler discard = boost::bind(&discard_copy, path);
    d->add_label(2, 2, 196, 16, "Recover unsaved changes?");
    d->add_label(2, 20, 196, 16, name.empty() ? "(unnamed map)" : name);
    d->add_button(2, 38, 96, 16, "Open", open);
    d->add_button(102, 38, 96, 16, "Discard", discard);
    d->add_key_handler(SDLK_o, open);
    d->add_key_handler(SDLK_d, discard);
    add_subwindow(d.release());
}

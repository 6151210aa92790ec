// The question at start-up when recovery copies of unsaved work exist: each
// copy in turn, newest first, with its time and age, over the drawn map; open
// it (as a map with unsaved changes, under its original name) or discard it
// and see the next. A copy that cannot be read is named, kept and skipped.
#include "editor/copy_age.hpp"
#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "gui/widget_window.hpp"
#include "persist/map_files.hpp"
#include "persist/recovery_files.hpp"
#include "world/map.hpp"

#include <boost/filesystem/path.hpp>
#include <cstdio>
#include <ctime>
#include <memory>
#include <sys/stat.h>

namespace {

std::time_t written_at(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

} // namespace

void editor_window::offer_recovery() {
    draw(); // the dialog shows over the map, not over an empty screen
    offer_recovery_copies(list_recovery_copies(), std::string());
}

// Each copy is read before asking, so that an unreadable one is reported (and
// kept for the user to look at) instead of offered.
void editor_window::offer_recovery_copies(std::vector<std::string> copies, std::string skipped) {
    while (!copies.empty()) {
        const std::string path = copies.front();
        copies.erase(copies.begin());
        auto copy = std::make_shared<map>();
        map_load_report report;
        if (load_map(path.c_str(), *copy, &report)) {
            show_recovery_offer(path, copy, copies, skipped);
            return;
        }
        skipped += "Could not read the recovery copy " + path + ": " + report.error +
                   ". It was left in place. ";
    }
    if (!skipped.empty())
        show_notice(skipped.substr(0, skipped.size() - 1));
}

void editor_window::show_recovery_offer(const std::string& path, const std::shared_ptr<map>& copy,
                                        const std::vector<std::string>& rest,
                                        const std::string& skipped) {
    const std::string name = recovered_map_name(path);
    const bool any_skipped = !skipped.empty();
    std::unique_ptr<widget_window> d = open_dialog(200, any_skipped ? 94 : 76);
    d->key_handlers.clear(); // no Escape: the copy must be opened or discarded
    const dialog_handler open = [this, path, copy, name, skipped](const widget_window*) {
        document.recover(std::move(*copy), path, name);
        if (!skipped.empty())
            show_notice(skipped.substr(0, skipped.size() - 1));
        return 1; // later copies stay for the next start
    };
    const dialog_handler discard = [this, path, rest, skipped](const widget_window*) {
        std::remove(path.c_str());
        offer_recovery_copies(rest, skipped);
        return 1;
    };
    int y = 2;
    d->add_label(2, y, 196, 16, "Recover unsaved changes?");
    d->add_label(2, y += 18, 196, 16, name.empty() ? "(unnamed map)" : name);
    d->add_label(2, y += 18, 196, 16, describe_copy_time(written_at(path), std::time(nullptr)));
    if (any_skipped)
        d->add_label(2, y += 18, 196, 16, "(an unreadable copy was skipped)");
    d->add_button(2, y += 18, 96, 16, "Open", open);
    d->add_button(102, y, 96, 16, "Discard", discard);
    d->add_key_handler(SDLK_o, open);
    d->add_key_handler(SDLK_d, discard);
    add_subwindow(d.release());
}

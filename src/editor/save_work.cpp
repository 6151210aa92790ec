// Saving with the file written on the worker thread from a copy of the map; the document
// takes the name and the saved mark on the main thread once the file is there.
#include "editor/editor_window.hpp"
#include "world/map.hpp"

#include <memory>

int editor_window::save_map_in_background(const std::string& name,
                                          const std::function<void(bool)>& later) {
    last_save_error.clear();
    if (!document.prepare_save(name, &last_save_error))
        return 0;
    auto copy = std::make_shared<const map>(world());
    auto reason = std::make_shared<std::string>();
    auto at_once = std::make_shared<bool>(true);
    auto saved = std::make_shared<bool>(false);
    const std::string rules = ruleset;
    const bool ended = run_long_work(start_job<bool>(
        "Saving " + name, false,
        [name, rules, copy, reason](job_progress&) {
            return map_document::write_save(name, rules, *copy, reason.get());
        },
        [this, name, rules, later, reason, at_once, saved](bool& written, const job_outcome& o) {
            *saved = written && o.error.empty();
            if (*saved) {
                document.saved_as(name, rules);
                notice.clear();
            } else {
                last_save_error = o.error.empty() ? *reason : o.error;
            }
            if (!*at_once && later)
                later(*saved);
        }));
    *at_once = ended;
    if (!ended)
        return -1;
    return *saved ? 1 : 0;
}

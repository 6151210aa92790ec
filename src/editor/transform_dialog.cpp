// The whole-map transform dialog (Ctrl+R): resize about an anchor, shift, flip, turn and
// symmetrize, each button one undo step of its own (the map replaced by its transform).
#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "editor/new_map_dialog.hpp"

#include "edit/game_data.hpp"
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "graphics/gui_resources.hpp"
#include "world/map.hpp"

#include <boost/bind/bind.hpp>
#include <memory>

namespace {

const char anchor_group[] = "Anchor";
const char symmetry_group[] = "Symmetry";

// The value of the last widget named name that has one (a radio group's selected member).
std::string value_of(const widget_window& dialog, const std::string& name) {
    std::string value;
    for (const widget* w : dialog.widgets)
        if (w->get_name() == name && !w->get_value().empty())
            value = w->get_value();
    return value;
}

// A box's digits as a number, capped far above any side so that it cannot overflow; -1
// when the box is empty.
int number_in(const widget_window& dialog, const std::string& name) {
    const std::string digits = value_of(dialog, name);
    if (digits.empty())
        return -1;
    long long v = 0;
    for (char ch : digits)
        if (ch >= '0' && ch <= '9')
            v = std::min(v * 10 + (ch - '0'), 1000000LL);
    return int(v);
}

} // namespace

// The transform runs on the worker thread over a copy of the map (a progress window
// shows when it takes long); a refusal while the dialog waits keeps it open with the
// reason, a later one shows as a notice.
std::string editor_window::transform_whole_map(const map_transform& t) {
    auto changed = std::make_shared<map>(world());
    const int civ_count = int(game->game_state->civs.size());
    auto at_once = std::make_shared<bool>(true);
    auto refusal = std::make_shared<std::string>();
    const bool ended = run_long_work(start_job<transform_result>(
        "Transforming the map", false,
        [t, changed, civ_count](job_progress&) { return transform_map(*changed, t, civ_count); },
        [this, t, changed, at_once, refusal](transform_result& r, const job_outcome& o) {
            if (!o.error.empty() || !r.done())
                *refusal = "Cannot " + describe_transform(t) + ": " +
                           (o.error.empty() ? r.refusal : o.error) + ".";
            if (!refusal->empty()) {
                if (!*at_once)
                    show_notice(*refusal);
                return;
            }
            document.replace(std::move(*changed));
            regions.selection = region_on_map(world(), regions.selection);
            show_removed_starts(r.removed_starts);
        }));
    *at_once = ended;
    return ended ? *refusal : std::string();
}

void editor_window::show_removed_starts(const std::vector<int>& removed) {
    if (removed.empty()) {
        notice.clear();
        return;
    }
    std::string names;
    for (int civ : removed) {
        const auto& civs = game->game_state->civs;
        names += names.empty() ? "" : ", ";
        names += std::size_t(civ) < civs.size() && civs[std::size_t(civ)]
                     ? civs[std::size_t(civ)]->civname
                     : "civilization " + std::to_string(civ);
    }
    show_notice("Start positions removed: " + names + ".");
}

std::string editor_window::transform_from_dialog(const widget_window* dialog, transform_kind kind,
                                                 int degrees) {
    map_transform t;
    t.kind = kind;
    switch (kind) {
    case transform_resize:
        t.x = number_in(*dialog, "Width");
        t.y = number_in(*dialog, "Height");
        if (!acceptable_map_size(t.x, t.y))
            return map_size_refusal(t.x, t.y);
        parse_anchor(value_of(*dialog, anchor_group), t.anchor);
        break;
    case transform_shift:
        t.x = std::max(0, number_in(*dialog, "DX"));
        t.y = std::max(0, number_in(*dialog, "DY"));
        break;
    case transform_rotate:
        t.x = degrees;
        break;
    case transform_symmetrize:
        parse_symmetry(value_of(*dialog, symmetry_group), t.symmetry);
        break;
    default:
        break;
    }
    return transform_whole_map(t);
}

// Sizes start at the map's own; the anchor is the centre and the symmetry left-right.
// Refusals keep the dialog open with the reason below it; a transform closes it.
bool editor_window::open_transform_dialog() {
    const int w = 340, h = 236;
    auto d = std::make_unique<new_map_window>(
        screen, resources->font, rect(screen->w / 2 - w / 2, screen->h / 2 - h / 2, w, h),
        dialog_background, dialog_text);
    new_map_window* shown = d.get();
    // The dialog owns these handlers, so the pointer is valid whenever they run.
    auto acting = [this, shown](transform_kind kind, int degrees) {
        return dialog_handler([this, shown, kind, degrees](const widget_window* dialog) {
            const std::string refusal = transform_from_dialog(dialog, kind, degrees);
            shown->message.set(refusal);
            return refusal.empty() ? 1 : 0;
        });
    };
    d->set_text_color(dialog_text);
    d->set_button_color(dialog_button);
    d->add_label(2, 2, w - 4, 16, "Transform map");
    d->add_label(2, 22, 60, 16, "Width");
    d->add_numeric_textbox(64, 22, "Width", world().size_x());
    d->focus = d->widgets.back();
    d->add_label(160, 22, 60, 16, "Height");
    d->add_numeric_textbox(224, 22, "Height", world().size_y());
    d->add_label(2, 42, 60, 16, "Anchor");
    std::vector<radio_spec> anchors;
    for (int a = anchor_nw; a <= anchor_se; ++a)
        anchors.push_back(radio_spec{64 + (a % 3) * 20, 42 + (a / 3) * 18, 16, 16,
                                     anchor_name(resize_anchor(a))});
    d->add_radio_group(anchor_group, anchors, anchor_c);
    d->add_button(224, 60, 100, 16, "Resize", acting(transform_resize, 0));
    d->add_label(2, 102, 60, 16, "DX");
    d->add_numeric_textbox(64, 102, "DX", 0);
    d->add_label(160, 102, 60, 16, "DY");
    d->add_numeric_textbox(224, 102, "DY", 0);
    d->add_button(224, 122, 100, 16, "Shift", acting(transform_shift, 0));
    d->add_button(2, 146, 166, 16, "Flip left-right", acting(transform_flip_x, 0));
    d->add_button(172, 146, 166, 16, "Flip top-bottom", acting(transform_flip_y, 0));
    const int turns[] = {90, 180, 270};
    for (int i = 0; i < 3; ++i)
        d->add_button(2 + i * 114, 166, 108, 16, "Rotate " + std::to_string(turns[i]),
                      acting(transform_rotate, turns[i]));
    const symmetry_mode modes[] = {symmetry_lr, symmetry_tb, symmetry_quad, symmetry_rot180};
    std::vector<radio_spec> symmetries;
    for (int i = 0; i < 4; ++i)
        symmetries.push_back(radio_spec{2 + i * 54, 190, 16, 16, symmetry_name(modes[i])});
    d->add_radio_group(symmetry_group, symmetries, 0);
    for (int i = 0; i < 4; ++i)
        d->add_label(20 + i * 54, 190, 34, 16, symmetry_name(modes[i]));
    d->add_button(224, 190, 100, 16, "Symmetrize", acting(transform_symmetrize, 0));
    d->add_button(w / 2 - 50, 214, 100, 16, "Cancel", boost::bind(&close_dialog));
    d->add_key_handler(SDLK_ESCAPE, boost::bind(&close_dialog));
    d->add_key_handler(SDLK_TAB, [shown](const widget_window*) {
        shown->focus_next_textbox();
        return 0;
    });
    add_subwindow(d.release());
    return true;
}

// The generate dialog (Ctrl+G) and its handlers: a whole generated map as one
// undoable step, or one layer of the current map made again.
#include "editor/generate_dialog.hpp"

#include "edit/game_data.hpp"
#include "edit/layer_edit.hpp"
#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "editor/new_map_dialog.hpp"
#include "engine/game_container.hpp"
#include "graphics/gui_resources.hpp"
#include "gui/checkbox.hpp"
#include "gui/radio_button.hpp"
#include "gui/textbox.hpp"
#include "world/map.hpp"
#include "world/seeded_map.hpp"

#include <algorithm>
#include <boost/bind/bind.hpp>
#include <ctime>
#include <exception>
#include <limits>
#include <random>
#include <vector>

namespace {

const char start_switch[] = "Place start positions";
const char replace_switch[] = "Replace existing";
const char style_group[] = "Style";
const char temperature_group[] = "Temperature";
const char wetness_group[] = "Wetness";
const char land_box[] = "Land share";
const char continents_box[] = "Continents";

std::string field_value(const widget_window& dialog, const std::string& name) {
    std::string value;
    for (const widget* w : dialog.widgets)
        if (w->get_name() == name)
            value = w->get_value();
    return value;
}

// The chosen member of a radio group; "" when none is.
std::string radio_value(const widget_window& dialog, const std::string& group) {
    for (const widget* w : dialog.widgets)
        if (w->get_name() == group && dynamic_cast<const radio_button*>(w) &&
            !w->get_value().empty())
            return w->get_value();
    return std::string();
}

// The decimal value of a box's digits, capped at 1000 so that a long number
// cannot overflow (and is refused as out of range); 0 when empty.
int read_small_number(const std::string& digits) {
    int v = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9')
            return 0;
        v = std::min(1000, v * 10 + (ch - '0'));
    }
    return v;
}

} // namespace

bool read_seed(const std::string& digits, unsigned int& seed) {
    if (digits.empty())
        return false;
    unsigned long long v = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9')
            return false;
        v = v * 10 + unsigned(ch - '0');
        if (v > std::numeric_limits<unsigned int>::max())
            return false;
    }
    seed = static_cast<unsigned int>(v);
    return true;
}

generate_choice read_generate_dialog(const widget_window& dialog) {
    const new_map_request size = read_new_map_dialog(dialog);
    generate_choice c;
    c.request.width = size.width;
    c.request.height = size.height;
    c.request.wrap_x = size.wrap;
    c.request.wrap_y = field_value(dialog, "Wrap Y") == "1";
    c.seed_read = read_seed(field_value(dialog, "Seed"), c.request.seed);
    c.starts = field_value(dialog, start_switch) == "1";
    c.replace = field_value(dialog, replace_switch) == "1";
    generator_options& o = c.request.options;
    style_from_name(radio_value(dialog, style_group), o.style);
    temperature_from_name(radio_value(dialog, temperature_group), o.temperature);
    wetness_from_name(radio_value(dialog, wetness_group), o.wetness);
    o.land_percent = read_small_number(field_value(dialog, land_box));
    o.continents = read_small_number(field_value(dialog, continents_box));
    return c;
}

field_values read_fields(const widget_window& dialog) {
    field_values values;
    for (const widget* w : dialog.widgets) {
        if (dynamic_cast<const radio_button*>(w)) {
            if (!w->get_value().empty())
                values[w->get_name()] = w->get_value();
        } else if (dynamic_cast<const textbox*>(w) || dynamic_cast<const checkbox*>(w)) {
            values[w->get_name()] = w->get_value();
        }
    }
    return values;
}

void restore_fields(widget_window& dialog, const field_values& values) {
    for (widget* w : dialog.widgets) {
        const auto found = values.find(w->get_name());
        if (found == values.end())
            continue;
        if (radio_button* r = dynamic_cast<radio_button*>(w))
            r->set_selected(r->value == found->second);
        else if (textbox* t = dynamic_cast<textbox*>(w))
            t->text = found->second;
        else if (checkbox* c = dynamic_cast<checkbox*>(w))
            c->checked = found->second == "1";
    }
}

generate_window::generate_window(SDL_Surface* screen_, TTF_Font* font_, const rect& area_,
                                 const color& background_color_, const color& text_color_,
                                 field_values* memory_)
    : new_map_window(screen_, font_, area_, background_color_, text_color_), memory(memory_) {}

// Replacing resources and rivers is asked for each time, never remembered.
generate_window::~generate_window() {
    if (!memory)
        return;
    *memory = read_fields(*this);
    memory->erase(replace_switch);
}

std::string seed_refusal(const generate_choice& choice) {
    if (choice.seed_read)
        return std::string();
    return "The seed must be a number from 0 to " +
           std::to_string(std::numeric_limits<unsigned int>::max()) + ".";
}

unsigned int random_seed() {
    try {
        std::random_device device;
        return device();
    } catch (const std::exception&) {
        return static_cast<unsigned int>(std::time(nullptr)) ^ SDL_GetTicks();
    }
}

void focus_next_field(widget_window& dialog) {
    std::vector<widget*> fields;
    for (widget* w : dialog.widgets)
        if (dynamic_cast<textbox*>(w) || dynamic_cast<checkbox*>(w))
            fields.push_back(w);
    if (fields.empty())
        return;
    const auto at = std::find(fields.begin(), fields.end(), dialog.focus);
    dialog.focus = at == fields.end() || at + 1 == fields.end() ? fields.front() : *(at + 1);
}

// The width box has the keyboard from the start; Tab moves through the boxes
// and switches, Space flips a focused switch, Return acts as OK and Escape as
// Cancel. A refused request keeps the dialog open with the reason below it.
// The first opening starts from the current map's size and wrapping, a random
// seed and the classic style; later ones from the fields as they were left.
void editor_window::open_generate_dialog() {
    const int w = 560, h = 212;
    auto d = std::make_unique<generate_window>(
        screen, resources->font, rect(screen->w / 2 - w / 2, screen->h / 2 - h / 2, w, h),
        dialog_background, dialog_text, &generate_memory);
    generate_window* shown = d.get();
    // The dialog owns these handlers, so the pointer is valid whenever they run.
    auto acting = [shown](const boost::function<std::string(const widget_window*)>& act) {
        return dialog_handler([shown, act](const widget_window* dialog) {
            const std::string refusal = act(dialog);
            shown->message.set(refusal);
            return refusal.empty() ? 1 : 0;
        });
    };
    using boost::placeholders::_1;
    const dialog_handler ok = acting(boost::bind(&editor_window::generate_map, this, _1));
    const map& m = world();
    d->set_text_color(dialog_text);
    d->set_button_color(dialog_button);
    d->add_label(2, 2, w - 4, 16, "Generate map");
    d->add_label(2, 20, 100, 16, "X dimension");
    d->add_numeric_textbox(110, 20, "X dimension", m.size_x());
    d->focus = d->widgets.back();
    d->add_label(2, 38, 100, 16, "Y dimension");
    d->add_numeric_textbox(110, 38, "Y dimension", m.size_y());
    d->add_label(2, 56, 100, 16, "Wrap X");
    d->add_checkbox(110, 56, 16, 16, "Wrap X", m.x_wrapping());
    d->add_label(2, 74, 100, 16, "Wrap Y");
    d->add_checkbox(110, 74, 16, 16, "Wrap Y", m.y_wrapping());
    d->add_label(2, 92, 100, 16, "Seed");
    d->add_numeric_textbox(110, 92, "Seed", 0);
    static_cast<textbox*>(d->widgets.back())->text = std::to_string(random_seed());
    d->add_checkbox(2, 110, 16, 16, start_switch, true);
    d->add_label(20, 110, 300, 16, "Place start positions for every civilization");
    d->add_button(w / 2 - 110, 130, 100, 16, "OK", ok);
    d->add_button(w / 2 + 10, 130, 100, 16, "Cancel", boost::bind(&close_dialog));
    d->add_label(2, 156, w - 4, 16, "Only one layer of this map, from the seed:");
    const char* layers[] = {"Resources", "Rivers", "Start positions"};
    const int button_w = (w - 8) / 3;
    for (int i = 0; i < 3; ++i)
        d->add_button(2 + i * (button_w + 2), 174, button_w, 16, layers[i],
                      acting(boost::bind(&editor_window::generate_map_layer, this, _1, i)));
    d->add_checkbox(2, 192, 16, 16, replace_switch, false);
    d->add_label(20, 192, 300, 16, "Replace existing resources and rivers");
    add_generator_fields(*d);
    restore_fields(*d, generate_memory);
    d->add_key_handler(SDLK_ESCAPE, boost::bind(&close_dialog));
    d->add_key_handler(SDLK_RETURN, ok);
    d->add_key_handler(SDLK_KP_ENTER, ok);
    d->add_key_handler(SDLK_TAB, [shown](const widget_window*) {
        focus_next_field(*shown);
        return 0;
    });
    d->add_key_handler(SDLK_SPACE, [shown](const widget_window*) {
        if (checkbox* c = dynamic_cast<checkbox*>(shown->focus))
            c->toggle();
        return 0;
    });
    add_subwindow(d.release());
}

// The right column: the style and the continents style's parameters, each
// radio button followed by its name.
void add_generator_fields(widget_window& d) {
    const int x0 = 200, controls = x0 + 84;
    auto choice = [&](const char* group, int y, const std::vector<const char*>& names,
                      unsigned int selected, int step) {
        d.add_label(x0, y, 80, 16, group);
        std::vector<radio_spec> specs;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const int x = controls + int(i) * step;
            specs.push_back(radio_spec{x, y, 16, 16, names[i]});
            d.add_label(x + 18, y, step - 22, 16, names[i]);
        }
        d.add_radio_group(group, specs, selected);
    };
    choice(style_group, 20, {style_name(style_classic), style_name(style_continents)}, 0, 96);
    d.add_label(x0, 38, 80, 16, land_box);
    d.add_numeric_textbox(controls, 38, land_box, default_land_percent);
    d.add_label(controls + 84, 38, 180, 16, "percent, 10 to 90");
    d.add_label(x0, 56, 80, 16, continents_box);
    d.add_numeric_textbox(controls, 56, continents_box, 0);
    static_cast<textbox*>(d.widgets.back())->text.clear();
    d.add_label(controls + 84, 56, 180, 16, "1 to 32, empty: automatic");
    choice(temperature_group, 74,
           {temperature_name(temperature_cold), temperature_name(temperature_temperate),
            temperature_name(temperature_hot)},
           1, 92);
    choice(wetness_group, 92,
           {wetness_name(wetness_dry), wetness_name(wetness_normal), wetness_name(wetness_wet)}, 1,
           92);
}

// The whole map: generated on the ruleset's tables, it replaces the map on
// screen as one step of the history, so Ctrl+Z brings the old map back.
std::string editor_window::generate_map(const widget_window* dialog) {
    const generate_choice c = read_generate_dialog(*dialog);
    if (!acceptable_map_size(c.request.width, c.request.height))
        return map_size_refusal(c.request.width, c.request.height);
    const std::string bad_seed = seed_refusal(c);
    if (!bad_seed.empty())
        return bad_seed;
    map_generation_request request = c.request;
    request.start_count = c.starts ? int(game->game_state->civs.size()) : 0;
    return generate_whole_map(request);
}

// One layer of the map on screen, from the dialog's seed; the other fields
// are not read. What it changed is one step of the history.
std::string editor_window::generate_map_layer(const widget_window* dialog, int layer) {
    const generate_choice c = read_generate_dialog(*dialog);
    const std::string bad_seed = seed_refusal(c);
    if (!bad_seed.empty())
        return bad_seed;
    layer_generation_request request;
    request.layer = static_cast<generated_layer>(layer);
    request.seed = c.request.seed;
    request.replace = c.replace;
    request.start_count = int(game->game_state->civs.size());
    if (request.layer == layer_start_positions && request.start_count == 0)
        return "The ruleset has no civilizations to place.";
    generate_layer_in_background(request);
    return std::string();
}

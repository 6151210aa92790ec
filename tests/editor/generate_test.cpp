// The generate dialog through the window stack: its defaults and keys, seeds
// and sizes it turns away, a generated map as one undoable step made on the
// ruleset's tables, and the layer buttons that change one layer only.
#include "default_tables.hpp"
#include "editor/generate_dialog.hpp"
#include "editor/new_map_dialog.hpp"
#include "editor_fixture.hpp"
#include "gui/checkbox.hpp"
#include "gui/radio_button.hpp"
#include "gui/textbox.hpp"
#include "world/seeded_map.hpp"

#include <algorithm>

using namespace editor_test;

namespace {

// Drives the map generation dialog by keys and clicks and checks the map that comes out. A test
// calls open() first, since field(), retype() and choose() work on whatever dialog is in front;
// ok() or a button then closes it or leaves it open with a message. Expected maps come straight
// from generate_seeded_map() with an equal request, so a match shows that the dialog passed its
// values on unchanged. Within one test the values of an earlier opening carry over to later ones,
// except the replace switch, which starts off again. Undo and redo are checked against copies of
// the map taken between the steps.
class generating : public editor_fixture {
protected:
    void open() {
        key(SDLK_g, KMOD_LCTRL);
        ASSERT_NE(nullptr, generate_dialog());
    }
    // The cast gives null both when no dialog is open and when the one in front is of another
    // kind, so callers can tell a closed or replaced dialog from this one.
    new_map_window* generate_dialog() const { return dynamic_cast<new_map_window*>(dialog()); }
    // The field (not its label) of that name.
    widget* field(const std::string& name) const {
        // The loop runs on without a break, so the last widget of that name wins: a label shares
        // its field's name and comes before it in the list. The result is null when nothing
        // matches.
        widget* found = nullptr;
        for (widget* w : dialog()->widgets)
            if (w->get_name() == name)
                found = w;
        return found;
    }
    // Sets the focus directly instead of tabbing to the field, then clears it with 24 backspaces,
    // more than the longest text typed here (20 digits). An empty text therefore leaves the field
    // empty.
    void retype(const std::string& name, const std::string& text) {
        dialog()->focus = field(name);
        backspace(24);
        type_text(text);
    }
    void ok() { key(SDLK_RETURN, KMOD_NONE, 13); }
    // Clicks the member of a radio group that stands for value.
    void choose(const std::string& group, const std::string& value) {
        for (widget* w : dialog()->widgets)
            if (auto* r = dynamic_cast<radio_button*>(w))
                if (r->get_name() == group && r->value == value) {
                    // Presses and releases at the same point, 4 pixels inside the button's corner,
                    // to make one full click. The return that follows keeps a found button from
                    // reaching the failure below.
                    press(r->area.x + 4, r->area.y + 4);
                    release(r->area.x + 4, r->area.y + 4);
                    return;
                }
        // FAIL leaves only this helper; the calling test is marked as failed but goes on.
        FAIL() << "no " << value << " in " << group;
    }
    // Generates with the dialog's values and the seed given.
    void generate(const std::string& seed) {
        open();
        retype("Seed", seed);
        ok();
        ASSERT_EQ(nullptr, front_dialog());
    }
    // Rivers and resources to make: the default ruleset's tables.
    void use_default_rules() {
        const tess_test::default_tables t;
        ed->ruleset_terrain = t.terrain;
        ed->ruleset_resources = t.resources;
    }
};

// The reference map, made without any window. Only the seed and the number of starts are set, so
// size, wrapping and style stay at the request's defaults; comparisons with it hold only while the
// dialog is left at those same values.
map generated(const resource_configuration& terrain, const resource_map& resources, unsigned seed,
              int starts) {
    map_generation_request r;
    r.seed = seed;
    r.start_count = starts;
    map m;
    generate_seeded_map(r, terrain, resources, m);
    return m;
}

// The cell counts are compared first, so that std::equal cannot read past the end of a shorter b.
// Width and height are not compared, which is enough for maps whose size stays the same.
template <typename T> bool same_grid(const buf2d<T>& a, const buf2d<T>& b) {
    return a.cells() == b.cells() &&
           std::equal(a.data.get(), a.data.get() + a.cells(), b.data.get());
}

} // namespace

TEST_F(generating, ctrl_g_shows_the_defaults_and_return_generates_with_them) {
    click_tile(10, 10); // an edit, so that the map is modified before
    open();
    EXPECT_EQ(field("X dimension"), dialog()->focus);
    EXPECT_EQ("80", field("X dimension")->get_value());
    EXPECT_EQ("60", field("Y dimension")->get_value());
    // Switches report their state as text: 1 for on, 0 for off.
    EXPECT_EQ("1", field("Wrap X")->get_value());
    EXPECT_EQ("0", field("Wrap Y")->get_value());
    EXPECT_EQ("1", field("Place start positions")->get_value());
    EXPECT_EQ("0", field("Replace existing")->get_value());
    // The test does not set the seed, so it has to be read from the field before Return closes the
    // dialog; the reference map below is then made from the same number.
    unsigned seed = 0;
    ASSERT_TRUE(read_seed(field("Seed")->get_value(), seed));
    ok();
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_TRUE(same_edited_layers(generated(terrain_table(), resource_table(), seed, 2), m()));
    EXPECT_TRUE(m().x_wrapping());
    EXPECT_FALSE(m().y_wrapping());
    EXPECT_TRUE(ed->history.modified());
    // The asterisk marks unsaved changes.
    EXPECT_EQ("Tessaria Map Editor *", ed->caption());
    EXPECT_EQ(0, ed->view_x);
    // The small world's terrains give no city site the classic search's yields; the
    // widened search places both starts on land where cities may be founded.
    EXPECT_EQ(2u, m().start_positions.size());
    EXPECT_EQ("", ed->notice.text());
}

// The map from the same request as the command-line tool makes it: the
// ruleset's tables, even after a map of other tables was loaded.
TEST_F(generating, one_seed_one_map_on_the_ruleset_tables_and_another_seed_another) {
    use_default_rules();
    const tess_test::default_tables t;
    // Empties the map's own resource table, so that a generator working from it instead of the
    // ruleset's would give a different map. The size check further down shows the table filled
    // again.
    m().rmap.clear();
    generate("12345");
    // A copy, because the next generation replaces the map in the window.
    const map first = m();
    EXPECT_TRUE(same_edited_layers(generated(t.terrain, t.resources, 12345, 2), first));
    EXPECT_EQ(t.resources.size(), first.rmap.size());
    EXPECT_EQ(2u, first.start_positions.size());
    EXPECT_EQ("", ed->notice.text());
    // This time the map in the window is already a generated one; the same seed must still give
    // the same result, whatever was there before.
    generate("12345");
    EXPECT_TRUE(same_edited_layers(first, m()));
    generate("12346");
    EXPECT_FALSE(same_edited_layers(first, m()));
}

TEST_F(generating, sizes_and_seeds_it_cannot_use_keep_the_dialog_open_with_the_reason) {
    const std::string bad_seed = "The seed must be a number from 0 to 4294967295.";
    // Each row has at least one value just outside its range, or empty. With both dimensions wrong
    // (1025 and 20) a single message names both. The seed 4294967296 is one more than 32 bits
    // hold, and the twenty nines do not fit in 64 bits either.
    struct case_ {
        const char* x;
        const char* y;
        const char* seed;
        std::string message;
    } cases[] = {
        {"39", "60", "1", "X dimension must be from 40 to 1024 tiles."},
        {"80", "", "1", "Y dimension must be from 40 to 1024 tiles."},
        {"1025", "20", "1", "X and Y dimensions must be from 40 to 1024 tiles."},
        {"80", "60", "", bad_seed},
        {"80", "60", "4294967296", bad_seed},
        {"80", "60", "99999999999999999999", bad_seed},
    };
    open();
    new_map_window* d = generate_dialog();
    for (const case_& c : cases) {
        retype("X dimension", c.x);
        retype("Y dimension", c.y);
        retype("Seed", c.seed);
        ok();
        // The same pointer as before the loop: the dialog must stay open, not be closed and opened
        // again.
        ASSERT_EQ(d, dialog()) << c.message;
        EXPECT_EQ(c.message, d->message.text());
    }
    // Six refusals later the map still has its 4800 cells and there is nothing to undo.
    EXPECT_EQ(std::size_t(80 * 60), m().terrain.cells());
    EXPECT_FALSE(ed->history.can_undo());
    // The limits themselves are accepted: the smallest size, 40 by 40, and the largest seed.
    retype("X dimension", "40");
    retype("Y dimension", "40");
    retype("Seed", "4294967295");
    ok();
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(40, m().size_x());
}

TEST_F(generating, undo_brings_back_the_map_before_generation_and_redo_the_generated_one) {
    click_tile(10, 10);
    const map painted = m();
    // Scrolls far to the right, to a column that a map 50 wide cannot have as its left edge; the
    // last check of this test depends on it.
    ed->view_x = 50;
    ed->view_y = 30;
    open();
    retype("X dimension", "50");
    retype("Y dimension", "45");
    // The switch starts on, so one space turns wrapping off for the generated map.
    dialog()->focus = field("Wrap X");
    key(SDLK_SPACE, KMOD_NONE, ' ');
    ok();
    ASSERT_EQ(50, m().size_x());
    EXPECT_FALSE(m().x_wrapping());
    const map made = m();
    // A third step after the first edit and the generation, so that undo has to cross the
    // generation from a later edit.
    click_tile(3, 3);

    // Three undos walk back: the edit at (3, 3), then the generation with its size and wrapping,
    // then the first edit, after which the map counts as unmodified.
    key(SDLK_z, KMOD_LCTRL);
    EXPECT_TRUE(same_edited_layers(made, m()));
    key(SDLK_z, KMOD_LCTRL);
    EXPECT_TRUE(same_edited_layers(painted, m()));
    EXPECT_TRUE(m().x_wrapping());
    key(SDLK_z, KMOD_LCTRL);
    EXPECT_EQ(ocean, m().get_terrain(10, 10));
    EXPECT_FALSE(ed->history.modified());
    // Two redos bring back the first edit and the generation, but not the edit at (3, 3), so the
    // map equals the copy taken right after generating.
    key(SDLK_y, KMOD_LCTRL);
    key(SDLK_y, KMOD_LCTRL);
    EXPECT_TRUE(same_edited_layers(made, m()));
    EXPECT_LE(ed->view_x, 50 - ed->visible_cols()); // inside the smaller map
}

TEST_F(generating, tab_walks_the_fields_space_flips_a_switch_escape_and_cancel_change_nothing) {
    open();
    // The focus opens on the X dimension, so the first Tab lands on the Y dimension and the ninth
    // comes round to the start again.
    const char* order[] = {
        "Y dimension",      "Wrap X",     "Wrap Y",     "Seed",       "Place start positions",
        "Replace existing", "Land share", "Continents", "X dimension"};
    for (const char* name : order) {
        key(SDLK_TAB, KMOD_NONE, 9);
        EXPECT_EQ(field(name), dialog()->focus) << name;
    }
    dialog()->focus = field("Wrap Y");
    key(SDLK_SPACE, KMOD_NONE, ' ');
    EXPECT_EQ("1", field("Wrap Y")->get_value());
    key(SDLK_ESCAPE);
    EXPECT_EQ(nullptr, front_dialog());
    open();
    EXPECT_EQ("1", field("Wrap Y")->get_value()); // as the last dialog left it
    // Flips the switch back before cancelling, so the last generation runs with the wrapping the
    // dialog first showed.
    dialog()->focus = field("Wrap Y");
    key(SDLK_SPACE, KMOD_NONE, ' ');
    click_widget("Cancel");
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_FALSE(ed->history.can_undo());
    open();
    // Enter on the keypad confirms just as Return does.
    key(SDLK_KP_ENTER);
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_TRUE(ed->history.can_undo());
}

// Each button makes one layer again on the map as it is; the rest stays, and
// one undo brings the layer back.
TEST_F(generating, each_layer_button_changes_only_its_layer_as_one_undoable_step) {
    use_default_rules();
    // Gives the buttons a full map to work on. Its seed differs from the 5 typed below, so a layer
    // made again can come out different.
    generate("77");
    struct case_ {
        const char* button;
        bool replace;
    } cases[] = {{"Resources", false},
                 {"Resources", true},
                 {"Rivers", false},
                 {"Rivers", true},
                 {"Start positions", false}};
    for (const case_& c : cases) {
        SCOPED_TRACE(c.button);
        const map before = m();
        const std::size_t steps = ed->history.undo_steps();
        open();
        retype("Seed", "5");
        // The switch is off at each opening, so a single click turns it on.
        if (c.replace)
            click_widget("Replace existing");
        click_widget(c.button);
        ASSERT_EQ(nullptr, front_dialog());
        // A std::string, since comparing the bare pointer with a literal would compare addresses,
        // not text.
        const std::string b = c.button;
        EXPECT_TRUE(same_grid(before.terrain, m().terrain));
        // Both sides are truth values: the layer must differ when its own button was clicked and
        // must be unchanged when another was.
        EXPECT_EQ(b == "Resources", !same_grid(before.res_map, m().res_map));
        EXPECT_EQ(b == "Rivers", !same_grid(before.river, m().river));
        EXPECT_EQ(b == "Start positions", before.start_positions != m().start_positions);
        EXPECT_EQ(steps + 1, ed->history.undo_steps());
        const map after = m();
        key(SDLK_z, KMOD_LCTRL);
        EXPECT_TRUE(same_edited_layers(before, m()));
        // The redo leaves the change in place, so the next case starts from this case's result,
        // not from the map first generated.
        key(SDLK_y, KMOD_LCTRL);
        EXPECT_TRUE(same_edited_layers(after, m()));
    }
}

TEST_F(generating, start_positions_without_civilizations_are_turned_away) {
    // Cleared before the dialog opens. Only the starts button depends on civilizations, and its
    // refusal leaves the dialog open, so the same dialog can then make a whole map.
    w.game.civs.clear();
    open();
    click_widget("Start positions");
    ASSERT_NE(nullptr, generate_dialog());
    EXPECT_EQ("The ruleset has no civilizations to place.", generate_dialog()->message.text());
    ok(); // a whole map without starts is fine
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_TRUE(m().start_positions.empty());
    EXPECT_EQ("", ed->notice.text());
}

TEST_F(generating, the_first_opening_takes_the_maps_size_later_ones_the_last_values) {
    // Changes the document directly, without a dialog, so the opening that follows is the first
    // and has no earlier values to show.
    ed->document.new_map(100, 50, false);
    open();
    EXPECT_EQ("100", field("X dimension")->get_value());
    EXPECT_EQ("50", field("Y dimension")->get_value());
    EXPECT_EQ("0", field("Wrap X")->get_value());
    // Radio groups are read through read_generate_dialog(), because field() would return the last
    // button of the group whichever one is chosen.
    EXPECT_EQ(style_classic, read_generate_dialog(*dialog()).request.options.style);
    EXPECT_EQ("30", field("Land share")->get_value());
    EXPECT_EQ("", field("Continents")->get_value());
    retype("X dimension", "64");
    retype("Y dimension", "48");
    retype("Seed", "77");
    choose("Style", "continents");
    retype("Land share", "45");
    retype("Continents", "3");
    choose("Temperature", "cold");
    choose("Wetness", "wet");
    // Turns the starts off, so the expected request leaves its start count alone and the map must
    // have none.
    dialog()->focus = field("Place start positions");
    key(SDLK_SPACE, KMOD_NONE, ' ');
    click_widget("Replace existing");
    ok();
    ASSERT_EQ(nullptr, front_dialog());

    map_generation_request r;
    r.width = 64;
    r.height = 48;
    r.wrap_x = false;
    r.seed = 77;
    r.options.style = style_continents;
    r.options.land_percent = 45;
    r.options.continents = 3;
    r.options.temperature = temperature_cold;
    r.options.wetness = wetness_wet;
    map expected;
    // Checks that the reference was really made before it is compared.
    ASSERT_TRUE(generate_seeded_map(r, terrain_table(), resource_table(), expected).made());
    EXPECT_TRUE(same_edited_layers(expected, m()));
    EXPECT_TRUE(m().start_positions.empty());

    // Every field as it was left, but the replace switch; the map's new size
    // does not override them.
    ed->document.new_map(200, 200, true);
    open();
    const std::pair<const char*, const char*> kept[] = {{"X dimension", "64"},
                                                        {"Y dimension", "48"},
                                                        {"Wrap X", "0"},
                                                        {"Seed", "77"},
                                                        {"Place start positions", "0"},
                                                        {"Replace existing", "0"},
                                                        {"Land share", "45"},
                                                        {"Continents", "3"}};
    for (const auto& k : kept)
        EXPECT_EQ(k.second, field(k.first)->get_value()) << k.first;
    const generate_choice c = read_generate_dialog(*dialog());
    EXPECT_EQ(style_continents, c.request.options.style);
    EXPECT_EQ(temperature_cold, c.request.options.temperature);
    EXPECT_EQ(wetness_wet, c.request.options.wetness);
    key(SDLK_ESCAPE);
    open();
    EXPECT_EQ("64", field("X dimension")->get_value()) << "Escape keeps them too";
}

TEST_F(generating, continents_values_out_of_range_are_refused_with_the_generators_reason) {
    open();
    new_map_window* d = generate_dialog();
    choose("Style", "continents");
    // An empty land share is read as 0 and 9999999 as 1000, as the messages show. The last row has
    // a valid share of 50, so that it is the 33 continents that are refused.
    struct case_ {
        const char* land;
        const char* continents;
        const char* message; // "" when accepted
    } cases[] = {
        {"95", "", "Cannot generate: the land share must be between 10 and 90 percent, not 95."},
        {"", "", "Cannot generate: the land share must be between 10 and 90 percent, not 0."},
        {"9999999", "",
         "Cannot generate: the land share must be between 10 and 90 percent, not 1000."},
        {"50", "33",
         "Cannot generate: the number of continents must be between 1 and 32 (or automatic), "
         "not 33."},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.message);
        retype("Land share", c.land);
        retype("Continents", c.continents);
        ok();
        ASSERT_EQ(d, dialog());
        EXPECT_EQ(c.message, d->message.text());
    }
    EXPECT_FALSE(ed->history.can_undo());
    // The fields still hold 50 and 33 from the last refusal; under the classic style the 33 no
    // longer matters and the map is made.
    choose("Style", "classic"); // the classic style takes none of them
    ok();
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_TRUE(ed->history.can_undo());
}

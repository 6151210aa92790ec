// The document against the plainest model of it: a list of whole-map
// snapshots with a cursor and a saved mark. Long random runs of tool strokes
// (every tool, brush size and switch, some undone halfway), the editor's
// brush strokes, straight lines, fills (of a region, of a terrain over the
// whole map, erasing) and start moves, mirrored in every mode, generated layers,
// pastes (mirrored, turned, over the seam) and clears of rectangles,
// whole-map replacements, undo, redo, saves, new maps and loads, under large
// and tiny memory budgets; after every action the map must equal the model's
// snapshot in every stored field (its archive's bytes), the modified mark and
// the step counts must agree, and the change notes must describe the map.
#include "edit/layer_edit.hpp"
#include "edit/map_document.hpp"
#include "edit/mirrored_edit.hpp"
#include "edit/paint_targets.hpp"
#include "persist/map_files.hpp"
#include "persist/paths.hpp"
#include "persist/serialize_engine.hpp"
#include "persist/serialize_world.hpp"
#include "small_world_tables.hpp"
#include "test_support.hpp"
#include "world/map.hpp"

#include <algorithm>
#include <boost/archive/binary_oarchive.hpp>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

using namespace edit_test;

namespace {

// Every stored field of the map, as a file holds it.
std::string stored_bytes(const map& m) {
    std::ostringstream out;
    {
        boost::archive::binary_oarchive archive(out, 0);
        archive << m;
    }
    return out.str();
}

// The model: one snapshot per state the history can reach, oldest first.
struct snapshots {
    std::vector<std::string> states;
    std::size_t at = 0; // the state on the map
    long saved = 0;     // the state on disk, -1 when none of the list
    std::string saved_file;

    void start(const map& m) {
        states.assign(1, stored_bytes(m));
        at = 0;
        saved = 0;
    }
    // A new step after the current state drops the states after it.
    void push(const std::string& state) {
        states.resize(at + 1);
        if (saved > long(at))
            saved = -1;
        states.push_back(state);
        ++at;
    }
    // The history keeps `steps` steps: the oldest states beyond them went.
    void keep(std::size_t steps) {
        if (states.size() - 1 <= steps)
            return;
        const std::size_t gone = states.size() - 1 - steps;
        states.erase(states.begin(), states.begin() + long(gone));
        at = at >= gone ? at - gone : 0;
        saved = saved >= long(gone) ? saved - long(gone) : -1;
    }
};

class document_model : public ::testing::Test {
protected:
    tess_test::scratch_dir dir{true};
    std::mt19937 rng;
    map world{40, 30, terrain_table(), resource_table()};
    snapshots model;
    map shadow; // the map as the change notes alone tell it
    bool small_budget = false;

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    // Land, water, resources, rivers and starts here and there.
    void scatter(map& m) {
        const int n = m.size_x() * m.size_y() / 3;
        for (int i = 0; i < n; ++i) {
            const int x = pick(0, m.size_x() - 1), y = pick(0, m.size_y() - 1);
            m.set_terrain(x, y, pick(0, 5));
            if (chance(10))
                m.set_resource(x, y, pick(1, 3));
            if (chance(10))
                m.set_river(x, y, !m.resconf.is_water(m.get_terrain(x, y)));
        }
        for (int civ = 0; civ < 3; ++civ)
            if (chance(50))
                m.set_civ_start_position(coord(pick(0, m.size_x() - 1), pick(0, m.size_y() - 1)),
                                         civ);
    }

    map other_map() {
        map m(pick(12, 45), pick(12, 45), terrain_table(), resource_table());
        m.set_x_wrap(chance(70));
        m.set_y_wrap(chance(20));
        scatter(m);
        return m;
    }

    // Ends a stroke: a step when the map changed.
    void end_stroke(map_document& doc) {
        doc.end_step();
        record_step(doc);
    }

    // A press, a drag over a few tiles (some beyond the edges), a release;
    // sometimes Ctrl+Z in the middle of it.
    void stroke(map_document& doc) {
        const tool_entry& tool = *find_tool(pick(tool_terrain, tool_river));
        const bool erase = chance(25);
        const int values[] = {pick(0, 5), pick(1, 4), pick(0, 2), 0};
        const tool_settings s = {values[tool.tool], brush_sizes[pick(0, 5)], chance(20)};
        int x = pick(-2, doc.world().size_x() + 1), y = pick(-2, doc.world().size_y() + 1);
        doc.apply_tool(tool, erase, x, y, s);
        const int drags = tool.drag_repeats ? pick(0, 5) : 0;
        for (int i = 0; i < drags; ++i) {
            if (chance(5)) {
                end_stroke(doc);
                undo(doc);
            }
            x += pick(-1, 1);
            y += pick(-1, 1);
            doc.apply_tool(tool, erase, x, y, s);
        }
        end_stroke(doc);
    }

    // A step of its own ended: the model takes the map when it changed.
    void record_step(const map_document& doc) {
        const std::string now = stored_bytes(doc.world());
        if (now != model.states[model.at])
            model.push(now);
    }

    // The editor's painting as its presses give it to the document, under a random symmetry
    // mode: the targets of a brush stroke (any size, dragged; joined by apply until the
    // release), a straight line, a fill of a region or of a terrain over the whole map (or
    // erasing over it), passed through edit_targets and painted by paint_targets; or a start
    // dragged to another tile with its mirrored starts.
    void painted(map_document& doc) {
        const map& w = doc.world();
        const tool_entry& tool =
            *find_tool(pick(0, 2) == 0 ? tool_terrain : (chance(50) ? tool_resource : tool_river));
        const bool erase = chance(25);
        const int values[] = {pick(0, 5), pick(1, 4), 0, 0};
        tool_settings s = {values[tool.tool], brush_sizes[pick(0, 5)], chance(20)};
        s.symmetry = symmetry_mode(pick(symmetry_off, symmetry_rot180));
        s.civ_count = 3;
        auto on_map = [&] { return coord(pick(0, w.size_x() - 1), pick(0, w.size_y() - 1)); };
        auto paint = [&](const std::vector<coord>& targets, bool own_step) {
            const std::vector<coord> tiles = edit_targets(doc.world(), s.symmetry, targets);
            const map_document::edit_function edit = [&](map& m) {
                return paint_targets(m, tiles, tool, erase, s);
            };
            if (own_step)
                doc.apply_step(edit);
            else
                doc.apply(edit);
        };
        coord at = on_map();
        switch (pick(0, 3)) {
        case 0:
            for (int i = pick(1, 4); i > 0; --i) {
                paint(brush_targets(tool, at, s.brush_size), false);
                at = coord(std::min(std::max(at.x + pick(-1, 1), 0), w.size_x() - 1),
                           std::min(std::max(at.y + pick(-1, 1), 0), w.size_y() - 1));
            }
            end_stroke(doc);
            return;
        case 1:
            paint(line_targets(w, tool, on_map(), at, s.brush_size), true);
            break;
        case 2:
            paint(fill_targets(w, tool, erase, s, at, chance(30)), true);
            break;
        default: {
            const int civ = pick(0, 2);
            doc.apply_step(
                [&](map& m) { return move_mirrored_start(m, civ, at, s.symmetry, s.civ_count); });
        }
        }
        record_step(doc);
    }

    // The history may have dropped its oldest steps to keep to its budget.
    // Only a small budget may drop any.
    void trim(const map_document& doc) {
        const std::size_t steps = doc.history().undo_steps() + doc.history().redo_steps();
        EXPECT_TRUE(small_budget || steps + 1 >= model.states.size()) << "steps went";
        model.keep(steps);
    }

    void undo(map_document& doc) {
        trim(doc);
        ASSERT_EQ(model.at > 0, doc.undo());
        if (model.at > 0)
            --model.at;
    }

    void redo(map_document& doc) {
        trim(doc);
        ASSERT_EQ(model.at + 1 < model.states.size(), doc.redo());
        if (model.at + 1 < model.states.size())
            ++model.at;
    }

    void follow(const map_document& doc, const change_note& note) {
        if (note.whole_map)
            shadow = doc.world();
        for (const map_change& c : note.tiles)
            write_change(shadow, c, c.before, c.after);
        // A rewritten rectangle may differ anywhere inside: the shadow takes its tiles, and
        // the start table, which region edits swap whole.
        const map& w = doc.world();
        for (const tile_rect& a : note.areas)
            for (int j = 0; j < a.h; ++j)
                for (int i = 0; i < a.w; ++i) {
                    const int x = w.wrap_x(a.x + i), y = w.wrap_y(a.y + j);
                    shadow.set_terrain(x, y, w.get_terrain(x, y));
                    shadow.set_land_owner(w.get_land_owner(x, y), x, y);
                    shadow.improv_map.set(x, y, w.get_improvements(x, y));
                    shadow.set_resource(x, y, w.get_resource(x, y));
                    shadow.set_river(x, y, w.has_river(x, y));
                }
        if (!note.areas.empty())
            shadow.start_positions = w.start_positions;
    }

    // A paste (mirrored in a random mode, sometimes over the seam or past an edge) or a
    // clear of a random rectangle, as one region step.
    void region_step(map_document& doc) {
        const map& w = doc.world();
        const tile_rect r{pick(-3, w.size_x()), pick(-3, w.size_y()), pick(1, 15), pick(1, 15)};
        map_clipboard c = copy_region(w, r);
        if (chance(50))
            turn_clipboard(c);
        const symmetry_mode mode = symmetry_mode(pick(symmetry_off, symmetry_rot180));
        const coord at(pick(0, w.size_x() - 1), pick(0, w.size_y() - 1));
        const bool clear = chance(30), protect = chance(20);
        bool applied_any = false;
        doc.apply_regions([&](map& m, std::vector<region_edit>& applied) {
            const map_changes out = clear ? clear_rectangle(m, r, applied)
                                          : paste_mirrored(m, c, at, mode, 3, protect, applied);
            applied_any = !applied.empty();
            return out;
        });
        if (applied_any)
            model.push(stored_bytes(doc.world()));
    }

    // One random action on the document and on the model.
    void act(map_document& doc) {
        const int roll = pick(1, 100);
        if (roll <= 28) {
            stroke(doc);
        } else if (roll <= 45) {
            painted(doc);
        } else if (roll <= 52) {
            layer_generation_request r;
            r.layer = generated_layer(pick(layer_resources, layer_start_positions));
            r.seed = unsigned(pick(0, 1000));
            r.replace = chance(50);
            r.start_count = 3;
            doc.apply_step([&](map& m) { return generate_layer_recorded(r, m); });
            record_step(doc);
        } else if (roll <= 58) {
            map m = other_map();
            const std::string bytes = stored_bytes(m);
            doc.replace(std::move(m), chance(50));
            ASSERT_EQ(bytes, stored_bytes(doc.world()));
            model.push(bytes);
        } else if (roll <= 73) {
            undo(doc);
        } else if (roll <= 86) {
            redo(doc);
        } else if (roll <= 91) {
            ASSERT_TRUE(doc.save("model", "test"));
            model.saved = long(model.at);
            model.saved_file = model.states[model.at];
        } else if (roll <= 94) {
            doc.new_map(pick(12, 45), pick(12, 45), chance(50));
            model.start(doc.world());
        } else if (roll <= 97 && !model.saved_file.empty()) {
            ASSERT_TRUE(doc.load(maps_dir("test") + "model.map"));
            ASSERT_EQ(model.saved_file, stored_bytes(doc.world()));
            model.start(doc.world());
        } else if (roll >= 98) {
            region_step(doc);
        }
    }

    // The document agrees with the model; the message tells how not.
    ::testing::AssertionResult agrees(const map_document& doc, std::size_t budget) {
        const edit_history& h = doc.history();
        trim(doc);
        if (h.undo_steps() != model.at || h.redo_steps() != model.states.size() - 1 - model.at)
            return ::testing::AssertionFailure()
                   << "steps " << h.undo_steps() << "+" << h.redo_steps() << ", model " << model.at
                   << "+" << model.states.size() - 1 - model.at;
        if (stored_bytes(doc.world()) != model.states[model.at])
            return ::testing::AssertionFailure() << "the map differs from its snapshot";
        if (doc.modified() != (model.saved != long(model.at)))
            return ::testing::AssertionFailure() << "modified: " << doc.modified();
        if (h.bytes() > budget && h.undo_steps() + h.redo_steps() > 1)
            return ::testing::AssertionFailure() << h.bytes() << " bytes held";
        if (stored_bytes(shadow) != stored_bytes(doc.world()))
            return ::testing::AssertionFailure() << "the change notes miss a change";
        return ::testing::AssertionSuccess();
    }
};

} // namespace

TEST_F(document_model, long_random_runs_agree_with_a_list_of_snapshots) {
    const std::size_t budgets[] = {edit_history::default_budget, 40000, 3000,
                                   edit_history::step_bytes(2)};
    unsigned seed = 1;
    for (std::size_t budget : budgets)
        for (int run = 0; run < 3; ++run, ++seed) {
            rng.seed(seed);
            world = map(40, 30, terrain_table(), resource_table());
            scatter(world);
            map_document doc(world, budget);
            small_budget = budget < edit_history::default_budget;
            doc.listen([&](const change_note& n) { follow(doc, n); });
            shadow = world;
            model.start(world);
            model.saved_file.clear();
            for (int i = 0; i < 400; ++i) {
                act(doc);
                if (HasFatalFailure())
                    return;
                ASSERT_TRUE(agrees(doc, budget)) << "seed " << seed << ", action " << i;
            }
        }
}

TEST_F(document_model, undoing_every_step_gives_back_the_map_in_every_stored_field) {
    // The first land painted next to ocean looks up the sea terrain, which the
    // map's terrain table caches and its file stores.
    ASSERT_EQ(-1, world.resconf.class_cache[class_sea]);
    const std::string before = stored_bytes(world);
    map_document doc(world);
    const tool_settings s = {grass, 3, false};
    doc.apply_tool(*find_tool(tool_terrain), false, 10, 10, s);
    doc.end_step();
    doc.apply_tool(*find_tool(tool_river), false, 10, 10, s);
    doc.end_step();
    ASSERT_NE(-1, world.resconf.class_cache[class_sea]);
    while (doc.undo())
        ;
    EXPECT_EQ(before, stored_bytes(world));
    EXPECT_FALSE(doc.modified());
    // A press that changes no tile leaves the cache as it found it: no step.
    doc.apply_tool(*find_tool(tool_terrain), false, 0, 0, {ocean, 1, true});
    EXPECT_FALSE(doc.end_step());
    EXPECT_EQ(before, stored_bytes(world));
}

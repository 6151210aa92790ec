// The screen-filling editor: the map display with a palette in the sidebar,
// the four painting tools, the shortcuts that open the dialogs and the quit
// flag. It translates events into tool calls on the map document, which makes
// every change and tells what changed; the view, the minimap and the caption
// follow those notes.
#pragma once

#include "edit/background_job.hpp"
#include "edit/map_document.hpp"
#include "edit/map_tools.hpp"
#include "edit/tool_table.hpp"
#include "editor/check_dialog.hpp"
#include "editor/main_window.hpp"
#include "editor/palette_layout.hpp"
#include "editor/region_state.hpp"
#include "engine/map_check.hpp"
#include "engine/playtest_run.hpp"
#include "graphics/label_cache.hpp"
#include "graphics/territory_overlay.hpp"
#include "gui/button.hpp"
#include "gui/notice_strip.hpp"
#include "rules/resource.hpp"
#include "rules/resource_configuration.hpp"
#include "world/coord.hpp"
#include "world/map_transform.hpp"

#include <boost/function.hpp>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class widget_window;
struct map_generation_request;
struct layer_generation_request;

// How a left or right press on the map applies the tool: B the brush, F a fill.
enum paint_mode { mode_brush = 0, mode_fill = 1 };

class editor_window : public main_window {
public:
    // The map being edited, its name, history and recovery copy; the members
    // below that name them are its, seen from here.
    map_document document;
    int tool;
    int tool_value;        // terrain index, resource id, civilization index, or 0 for rivers
    int brush_size;        // 1, 3, 5, 7, 9 or 15 (brush_sizes)
    int mode = mode_brush; // a paint_mode
    int palette_x;
    int terrain_top;
    int start_button_width;
    int protect_button_width;
    int resource_top; // these four as laid out in `layout`
    int river_top;
    int brush_top;
    int start_top;
    int protect_top;
    palette_layout layout;       // where the palette's buttons and frames lie
    std::list<button*> palette;  // owned, in creation order
    const std::string& map_name; // the current map file's name, without directory and extension
    bool quit_requested;
    int last_x; // the tile handled last by a press or a drag step
    int last_y;
    bool protect_coasts;
    std::string ruleset;
    std::string last_save_error;  // why the last save failed or was refused; "" after a success
    const edit_history& history;  // the document's undo and redo
    notice_strip notice;          // refusals and failures, along the bottom of the map area
    std::string notice_on_screen; // the notice's text at the last frame, "" when none showed
    bool stroke_refused = false;  // a tool use was refused since the last mouse press
    // The centre of the last brush use on the map, where a Shift+press's
    // straight line starts; has_last_painted is false before the first one.
    coord last_painted;
    bool has_last_painted = false;
    // The held press paints along a drag (a brush press; not a fill, a line,
    // a pick or a start being moved).
    bool drag_paints = false;
    // The civilization whose start the held press moves, -1 when none, and
    // the tile it was on, and whether the pointer has left that tile since.
    int dragged_start = -1;
    coord drag_from;
    bool dragged_away = false;
    int pointer_px = -1; // the pointer on screen, as the last motion or press left it
    int pointer_py = -1;
    // The pointer moved with no button held since the last press or release:
    // the outline shows (and while a start is dragged); a press hides it, so
    // that what was painted shows as it is.
    bool hovering = false;
    // The ruleset's tables, which generated maps use (the document's).
    resource_configuration& ruleset_terrain;
    resource_map& ruleset_resources;
    // The selected rectangle, the clipboard, the floating paste and the
    // symmetry mode every edit is mirrored by (region_keys.cpp).
    region_state regions;
    // The problems of the last check, the one shown and its mark.
    problem_walk checked;
    // The generate dialog's fields as it was last left; empty before it opened.
    std::map<std::string, std::string> generate_memory;

    editor_window(SDL_Surface* screen, game_data* game, gui_resources* resources,
                  const std::string& ruleset);
    ~editor_window() override;

    // The map display's keys and mouse tracking, then the editor's; 1 once
    // quitting was confirmed.
    int handle_input(const SDL_Event& event) override;
    bool show_start_positions() const override { return true; }
    // The map display's new size; the list of civilizations made again for it.
    void screen_resized(SDL_Surface* new_screen, int old_w, int old_h) override;
    void draw_sidebar() override;
    // The palette's buttons.
    void draw_sidebar_ground(SDL_Surface* target) override;
    // The tile under the pointer and the view, at the bottom of the sidebar.
    void draw_status_line();
    // What the right button does with the current tool, under the minimap.
    void draw_right_button_hint();
    // The outline of outline_tiles over the map, then the notice.
    void draw_overlay() override;
    // The notice over the map's bottom rows while it lasts.
    void draw_notice();
    // The minimap catching up, and the notice fading, appearing or going.
    bool timed_change() override;
    // Puts text in the notice from now on; "" clears it.
    void show_notice(const std::string& text);
    // A refused tool use shows its reason; one that changed the map clears
    // the notice, unless a refusal came earlier in the same press and drag.
    void report_tool_use(const map_changes& changes, const std::string& refusal);

    int handle_editor_input(const SDL_Event& event); // always 0
    void on_press(const SDL_Event& event);
    void on_drag(const SDL_Event& event);
    // The end of a press: a start position dragged elsewhere moves there.
    void on_release(const SDL_Event& event);
    // B, F, [ , ], F1 and ? (paint_keys.cpp); true when the key was one of them.
    bool handle_paint_key(const SDL_KeyboardEvent& key);
    // Once per pass: the recovery copy.
    void tick(Uint32 now_ms);
    // After tick: milliseconds until the next timed change (the recovery
    // copy due, the notice starting to fade), 0xffffffff when none comes
    // without an event.
    Uint32 next_timer_ms(Uint32 now_ms) const;
    // "Tessaria Map Editor", " - " and the map's name when it has one, " *"
    // while it has unsaved changes.
    std::string caption() const;
    // Undo or redo one step; false when there is none.
    bool undo();
    bool redo();
    // The window's close button: quits at once without unsaved changes,
    // otherwise closes any dialog and asks first.
    void request_close();
    // The program is ending on a signal: unsaved changes go into the recovery
    // copy now, on this thread (after any write in flight).
    void keep_work_now();
    // Applies the current tool at (x, y) through the document, as part of the
    // stroke; returns what changed on the map. For every tool but the start
    // positions this is one brush use: the brush_targets at (x, y) painted by
    // paint_over, and (x, y) the last painted tile.
    map_changes apply_tool(int x, int y, bool erase);
    map_changes paint_tile(int x, int y, int t);
    // A Shift+press in brush mode: the straight line from last_painted to
    // (x, y), one undo step; false (nothing done) before the first brush use.
    bool paint_line(int x, int y, bool erase);
    // A press in fill mode: the region of (x, y), or with whole_map every tile
    // of its terrain, one undo step.
    map_changes fill_at(int x, int y, bool erase, bool whole_map);
    // The one place where brush uses, lines and fills meet the map: the tool
    // applied to each target (paint_targets) through the document; as its own
    // undo step, or as part of the stroke in progress. A stroke's refusal is
    // said only when it changed nothing, an own step's whenever a tile was
    // refused.
    map_changes paint_over(const std::vector<coord>& targets, bool erase, bool own_step);
    // The tiles an edit of targets reaches, which paint_over paints and the
    // outline shows: the targets as they are. Mirrored painting adds their
    // mirror images here (symmetric_tiles), for the brush, lines and fills alike.
    std::vector<coord> reached_tiles(const std::vector<coord>& targets) const;
    // The middle button or Alt+left: the terrain under (x, y) as the tool, or
    // with the resource tool the tile's resource.
    void pick_at(int x, int y);
    // The palette's choices as a tool gets them.
    tool_settings settings() const;
    // The tiles the next press at the pointer would change, as outlined on
    // the map: the brush footprint, the line while Shift is held, the fill
    // region when it is small, the target of a start being moved; empty when
    // the pointer is off the map, or not hovering while no start is dragged.
    std::vector<coord> outline_tiles() const;
    // The sidebar's lines for the palette button under screen pixel (px, py):
    // its name and what goes with it; empty over no button.
    std::vector<std::string> palette_names(int px, int py) const;
    // The tool, the mode and the brush size in words, as the status lines
    // say them ("Tool: Grassland", "Mode: brush", "Brush 5x5"), and all three
    // in one line for a sidebar without room ("Grassland, 5x5" for the brush,
    // "Grassland, fill").
    std::vector<std::string> tool_lines() const;
    std::string tool_line() const;
    // F1 or ?: the overlay listing every key and mouse action.
    void open_help();

    // Palette handlers; each returns 0.
    int select_terrain(int index);
    int select_resource(int id);
    int select_river();
    int set_brush_size(unsigned int size);
    int set_paint_mode(int m);
    // One of brush_sizes larger (step 1) or smaller (-1).
    int step_brush_size(int step);
    int toggle_protect_coasts();
    int open_start_positions();

    // Selections, the clipboard and symmetry (region_keys.cpp). A key of the
    // table runs its action; true when the key was used.
    bool handle_region_key(const SDL_KeyboardEvent& key);
    // A left press that selects (after R) or places the floating paste; a
    // selecting drag; true when the event was theirs.
    bool handle_region_press(const SDL_Event& event);
    bool handle_region_drag(const SDL_Event& event);
    void end_region_drag();
    // The map tile under a screen point as the view shows it: past the last
    // column (or row) where the view runs over the seam.
    coord unfolded_tile_at(int px, int py) const;
    bool arm_selection();   // R: the next left drag selects
    bool select_all();      // Ctrl+A
    bool drop_region();     // Escape: the floating paste, else the selection; false for none
    bool copy_selection();  // Ctrl+C
    bool cut_selection();   // Ctrl+X: copied, then cleared to the new-map ocean
    bool clear_selection(); // Delete
    bool float_clipboard(); // Ctrl+V
    bool flip_floating_x(); // H, while the paste floats
    bool flip_floating_y(); // V
    bool turn_floating();   // T: a quarter turn clockwise
    bool cycle_symmetry();  // M
    // Pastes the clipboard with its top-left on (x, y), and at its mirror
    // images, as one undo step.
    void place_floating(int x, int y);
    // The selection's outline, the floating paste and the symmetry axes.
    void draw_regions();

    // Ctrl+R: the whole-map transform dialog; each button is one undo step.
    bool open_transform_dialog();
    // Transforms the map as one undo step; why it did not, or "".
    std::string transform_whole_map(const map_transform& t);
    // The notice naming the civilizations whose starts a transform removed.
    void show_removed_starts(const std::vector<int>& removed);
    // A button of the dialog: the transform of kind with the dialog's values
    // (degrees for a turn).
    std::string transform_from_dialog(const widget_window* dialog, transform_kind kind,
                                      int degrees);

    // Dialogs (each opener builds its dialog and adds it as a subwindow).
    std::unique_ptr<widget_window> open_dialog(int w, int h);
    void open_quit_dialog();
    void open_load_dialog();
    void open_new_map_dialog();
    void open_save_prompt();
    void open_generate_dialog();                     // Ctrl+G
    void open_check_dialog();                        // Ctrl+K
    void show_check_dialog(map_check_report report); // when the checker has run
    // The checker on the map behind the progress window (run_long_work); done runs with
    // its report when it has ended. The balance bars of a report.
    void check_in_background(std::function<void(map_check_report&)> done);
    std::vector<balance_bar> balance_bars(const map_check_report& report) const;
    // Problem i of the last check shown: its tile centred at screen column
    // centre_px of the map area (as far as the edges allow) and marked.
    void show_problem(int i, int centre_px);
    // N and Shift+N with no dialog open: the next or previous problem of the
    // last check (of a check made now behind the progress window, before any),
    // in the notice too.
    void step_problem(int step);
    // The step among the problems of the last check: shown, with its notice.
    void show_problem_step(int step);
    // The frame around the marked problem's tile while it shows.
    void draw_problem_mark();
    // The save prompt showing name (and why the last try failed); after a
    // successful save it runs then.
    void open_save_prompt(const boost::function<void()>& then, const std::string& name,
                          const std::string& error);
    // Asks before a save replaces the file of another map.
    void open_overwrite_question(const std::string& name, const boost::function<void()>& then);
    // Runs action at once when the map has no unsaved changes; otherwise asks
    // "Save", "Discard" or "Cancel" first. Save runs it only after a successful save.
    void guard_unsaved(const boost::function<void()>& action);
    // At start-up: offers to open each recovery copy in turn, newest first;
    // those that cannot be read are reported (and left in place) and skipped.
    void offer_recovery();
    // The offer of the first readable copy of copies; skipped holds the
    // reports of the unreadable ones so far, shown when the offer ends.
    void offer_recovery_copies(std::vector<std::string> copies, std::string skipped);
    void show_recovery_offer(const std::string& path, const std::shared_ptr<map>& copy,
                             const std::vector<std::string>& rest, const std::string& skipped);
    // Dialog handlers: 1 closes the dialog, 0 keeps it open.
    int confirm_quit();
    int choose_start_civ(int civ);
    int load_map_file(const std::string& path);
    int create_new_map(const widget_window* dialog);
    int save_map_as(const std::string& name);
    // The same with the file written on the worker thread: 1 saved, 0 refused or failed
    // (last_save_error says why) when it ended within the delay; -1 while it is still being
    // written, and later(saved) runs when it has been.
    int save_map_in_background(const std::string& name, const std::function<void(bool)>& later);
    // The generate dialog's OK and its layer buttons (layer: a generated_layer);
    // each returns why nothing was made, or "" when the map changed.
    std::string generate_map(const widget_window* dialog);
    std::string generate_map_layer(const widget_window* dialog, int layer);
    // True when saving under name would replace the file of another map, or
    // a file this map was not loaded from or saved to.
    bool replaces_another_map(const std::string& name) const;
    // True when name is this map's file and another program wrote it since it
    // was loaded or saved.
    bool changed_on_disk(const std::string& name) const;
    // Replace / Save as new name / Load again / Cancel for such a file.
    void open_changed_question(const std::string& name, const boost::function<void()>& then);
    // The overwrite question's answer: saves, then runs then; a failed save
    // reopens the prompt with the reason.
    int replace_map_file(const std::string& name, const boost::function<void()>& then);
    int load_map_now(const std::string& path);

    // The switch's state at the "Protect coasts" button: a tick box beside it,
    // and a green face over the button while the coasts are protected.
    void draw_protect_switch();

    // Long operations (long_work.cpp): the job runs on its worker thread; when it has not
    // ended after progress_delay_ms a progress window takes the screen until it ends, and
    // its finishing step runs on this thread. True when it ended within the delay. With a
    // delay of 0 the window shows at once, however soon the work ends.
    Uint32 progress_delay_ms = 300;
    bool run_long_work(std::unique_ptr<background_job> job);
    bool working() const { return bool(work); }
    // Whether the screen shows another window stack than at the last call: the whole chain
    // is drawn again then.
    bool take_stack_change();

    // The play-test (playtest_view.cpp): Ctrl+P plays it on a copy of the map, then the
    // panel shows and the territory at the end of the last game tints the map until P.
    playtest_options playtest_settings;
    std::unique_ptr<playtest_run_result> playtest_result; // the last one shown, for this map
    bool territory_shown = false;
    // Ctrl+P and P; true when the key was one of them.
    bool handle_playtest_key(const SDL_KeyboardEvent& key);
    void start_playtest();
    void show_playtest(playtest_run_result result);
    void draw_territory();
    // The whole map generated on the worker (generate_dialog.cpp's OK): the refusal when it
    // ended at once, otherwise "" (a later refusal shows as a notice).
    std::string generate_whole_map(const map_generation_request& request);
    // A layer of the map made again on a copy on the worker; its changes are one step.
    void generate_layer_in_background(const layer_generation_request& request);

private:
    std::unique_ptr<background_job> work;
    window* work_window = nullptr; // the progress window while it is open
    bool close_after_work = false; // the window's close button was pressed during the work
    bool stack_changed = false;
    territory_overlay territory;
    void follow_long_work();
    // Another map is on screen: its play-test is gone.
    void forget_playtest(const change_note& note);
    std::vector<SDL_Surface*> palette_images; // owned: the palette's images drawn over black
    label_cache status_labels;
    label_cache hint_labels;
    std::string shown_caption;
    SDL_Surface* protect_on_face = nullptr; // owned
    void build_palette();
    SDL_Surface* palette_image(SDL_Surface* image);
    // What the document changed: the view stays on the map, the minimap
    // samples the changed tiles (or everything) again, the caption follows.
    void follow_change(const change_note& note);
    void show_caption();
};

// The screen-filling editor: the map display with a palette in the sidebar,
// the four painting tools, the shortcuts that open the dialogs and the quit
// flag. It translates events into tool calls on the map document, which makes
// every change and tells what changed; the view, the minimap and the caption
// follow those notes.
#pragma once

#include "edit/map_document.hpp"
#include "edit/map_tools.hpp"
#include "edit/tool_table.hpp"
#include "editor/main_window.hpp"
#include "editor/palette_layout.hpp"
#include "graphics/label_cache.hpp"
#include "gui/button.hpp"
#include "gui/notice_strip.hpp"
#include "rules/resource.hpp"
#include "rules/resource_configuration.hpp"

#include <boost/function.hpp>
#include <list>
#include <memory>
#include <string>
#include <vector>

class widget_window;

class editor_window : public main_window {
public:
    // The map being edited, its name, history and recovery copy; the members
    // below that name them are its, seen from here.
    map_document document;
    int tool;
    int tool_value; // terrain index, resource id, civilization index, or 0 for rivers
    int brush_size; // 1, 3 or 5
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
    // The ruleset's tables, which generated maps use (the document's).
    resource_configuration& ruleset_terrain;
    resource_map& ruleset_resources;

    editor_window(SDL_Surface* screen, game_data* game, gui_resources* resources,
                  const std::string& ruleset);
    ~editor_window() override;

    // The map display's keys and mouse tracking, then the editor's; 1 once
    // quitting was confirmed.
    int handle_input(const SDL_Event& event) override;
    bool show_start_positions() const override { return true; }
    void draw_sidebar() override;
    // The palette's buttons.
    void draw_sidebar_ground(SDL_Surface* target) override;
    // The tile under the pointer and the view, at the bottom of the sidebar.
    void draw_status_line();
    // The notice over the map's bottom rows while it lasts.
    void draw_overlay() override;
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
    // Applies the current tool at (x, y) through the document; returns what
    // changed on the map.
    map_changes apply_tool(int x, int y, bool erase);
    map_changes paint_tile(int x, int y, int t);

    // Palette handlers; each returns 0.
    int select_terrain(int index);
    int select_resource(int id);
    int select_river();
    int set_brush_size(unsigned int size);
    int toggle_protect_coasts();
    int open_start_positions();

    // Dialogs (each opener builds its dialog and adds it as a subwindow).
    std::unique_ptr<widget_window> open_dialog(int w, int h);
    void open_quit_dialog();
    void open_load_dialog();
    void open_new_map_dialog();
    void open_save_prompt();
    void open_generate_dialog(); // Ctrl+G
    void open_check_dialog();    // Ctrl+K
    // The save prompt showing name (and why the last try failed); after a
    // successful save it runs then.
    void open_save_prompt(const boost::function<void()>& then, const std::string& name,
                          const std::string& error);
    // Asks before a save replaces the file of another map.
    void open_overwrite_question(const std::string& name, const boost::function<void()>& then);
    // Runs action at once when the map has no unsaved changes; otherwise asks
    // "Save", "Discard" or "Cancel" first. Save runs it only after a successful save.
    void guard_unsaved(const boost::function<void()>& action);
    // At start-up: offers to open the newest recovery copy, or reports that
    // it cannot be read (and leaves it in place).
    void offer_recovery();
    // Dialog handlers: 1 closes the dialog, 0 keeps it open.
    int confirm_quit();
    int choose_start_civ(int civ);
    int load_map_file(const std::string& path);
    int create_new_map(const widget_window* dialog);
    int save_map_as(const std::string& name);
    // The generate dialog's OK and its layer buttons (layer: a generated_layer);
    // each returns why nothing was made, or "" when the map changed.
    std::string generate_map(const widget_window* dialog);
    std::string generate_map_layer(const widget_window* dialog, int layer);
    // True when saving under name would replace the file of another map.
    bool replaces_another_map(const std::string& name) const;
    // The overwrite question's answer: saves, then runs then; a failed save
    // reopens the prompt with the reason.
    int replace_map_file(const std::string& name, const boost::function<void()>& then);
    int load_map_now(const std::string& path);

    // The switch's state at the "Protect coasts" button: a tick box beside it,
    // and a green face over the button while the coasts are protected.
    void draw_protect_switch();

private:
    std::vector<SDL_Surface*> palette_images; // owned: the palette's images drawn over black
    label_cache status_labels;
    std::string shown_caption;
    SDL_Surface* protect_on_face = nullptr; // owned
    void build_palette();
    SDL_Surface* palette_image(SDL_Surface* image);
    // What the document changed: the view stays on the map, the minimap
    // samples the changed tiles (or everything) again, the caption follows.
    void follow_change(const change_note& note);
    void show_caption();
};

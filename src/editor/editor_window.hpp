// The screen-filling editor: the map display with a palette in the sidebar,
// the four painting tools, the shortcuts that open the dialogs and the quit
// flag. It translates events into tool calls; the tools are the entries of
// tool_table.hpp over the painting rules of map_tools.hpp, and what they
// change reaches one sink.
#pragma once

#include "editor/main_window.hpp"
#include "editor/map_tools.hpp"
#include "editor/palette_layout.hpp"
#include "editor/tool_table.hpp"
#include "gui/button.hpp"

#include <boost/function.hpp>
#include <list>
#include <memory>
#include <string>
#include <vector>

class widget_window;

class editor_window : public main_window {
public:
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
    palette_layout layout;      // where the palette's buttons and frames lie
    std::list<button*> palette; // owned, in creation order
    std::string map_name;       // the current map file's name, without directory and extension
    bool quit_requested;
    int last_x; // the tile handled last by a press or a drag step
    int last_y;
    bool protect_coasts;
    std::string ruleset;
    std::string last_save_error; // why the latest save failed; empty after a success
    // Receives every change the tools make to the map, in order, one call
    // per tool use that changed something (an undo history collects them
    // here); empty: nothing is collected.
    boost::function<void(const map_changes&)> change_sink;

    editor_window(SDL_Surface* screen, game_data* game, gui_resources* resources,
                  const std::string& ruleset);
    ~editor_window() override;

    // The map display's keys and mouse tracking, then the editor's; 1 once
    // quitting was confirmed.
    int handle_input(const SDL_Event& event) override;
    bool show_start_positions() const override { return true; }
    void draw_sidebar() override;

    int handle_editor_input(const SDL_Event& event); // always 0
    void on_press(const SDL_Event& event);
    void on_drag(const SDL_Event& event);
    // Applies the current tool at (x, y); returns what changed on the map,
    // which also went to the change sink.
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
    // Dialog handlers: 1 closes the dialog, 0 keeps it open.
    int confirm_quit();
    int choose_start_civ(int civ);
    int load_map_file(const std::string& path);
    int create_new_map(const widget_window* dialog);
    int save_map_as(const std::string& name);

private:
    std::vector<SDL_Surface*> palette_images; // owned: the palette's images drawn over black
    void build_palette();
    SDL_Surface* palette_image(SDL_Surface* image);
    // Hands changes to the sink (when there are any) and returns them.
    map_changes record(map_changes changes);
};

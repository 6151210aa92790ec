// The load dialog's list of map files, by name without regard to case or
// accents: one button per file for as many rows as fit above the Cancel
// button, scrolled through by the mouse wheel, the arrow keys, Page Up and
// Page Down, Home and End, two page buttons and a scroll bar whose thumb
// drags; typing a letter selects the next name that starts with it (from the
// first again after the last) and Return loads the selected one while it is
// in sight. Long names end in an ellipsis; the number of files is shown under
// the list.
#pragma once

#include "gui/list_model.hpp"
#include "gui/widget_window.hpp"

#include <boost/function.hpp>
#include <string>
#include <vector>

class map_list_dialog : public widget_window {
public:
    static constexpr int wheel_rows = list_model::wheel_rows; // rows one turn of the wheel scrolls

    // paths: the files, shown in the order of their names; load is called with the chosen
    // one's path and its result closes the dialog when non-zero. Add the
    // dialog's other widgets (Cancel, the title) first, then call show_files.
    map_list_dialog(SDL_Surface* screen, TTF_Font* font, const rect& area,
                    const std::vector<std::string>& paths,
                    const boost::function<int(const std::string&)>& load);

    // Builds the rows (and, when not every file fits, the page buttons).
    void show_files();

    int handle_input(const SDL_Event& event) override;
    int handle_wheel(const SDL_MouseButtonEvent& button) override;
    // As tall as the new screen allows, with as many rows as fit; the
    // selection and the top row stay as far as the list then goes.
    void screen_resized(SDL_Surface* new_screen, int old_w, int old_h) override;
    void draw_over_widgets() override;

    std::size_t file_count() const { return paths.size(); }
    int rows() const { return row_count; }
    int first_row() const { return list.first(); }        // index of the file in the top row
    int selected_file() const { return list.selected(); } // -1 when none
    // Scrolls so that the file in the top row is `index` (kept in range).
    void scroll_to(int index);
    // Selects file `index` (kept in range) and scrolls it into view.
    void select(int index);
    // The scroll bar's track and its thumb, on screen.
    rect scroll_track() const;
    rect scroll_thumb() const;
    // The file's path at position index of the list.
    const std::string& path_at(int index) const { return paths[std::size_t(index)]; }

private:
    std::vector<std::string> paths;
    std::vector<std::string> names; // the files' stems
    boost::function<int(const std::string&)> load;
    int row_count;
    list_model list;
    int rows_first = 0;                // the file on the top row of row_buttons
    std::vector<widget*> row_buttons;  // borrowed from widgets
    std::vector<widget*> page_buttons; // borrowed from widgets; none while every file fits
    bool built = false;
    int thumb_grip = -1; // while the thumb is dragged: the pixel row of it held, else -1

    int choose(int index);
    int page(int direction); // the page buttons: a list's length up or down
    void rebuild_rows();
    void add_page_buttons(); // when not every file fits
    void drop(std::vector<widget*>& owned);
    // The rows show the files from the list's top row on.
    void follow_list();
    // The next file after the selected one whose name starts like ch, from
    // the first again after the last; -1 when none does.
    int next_starting_with(unsigned int ch) const;
    // The top row that puts the thumb's top at screen row y.
    int first_for_thumb_at(int y) const;
};

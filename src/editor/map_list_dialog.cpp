// The scrolling list of map files: rows rebuilt for the part shown, keys,
// wheel, page buttons and scroll bar moving that part, the selection frame
// and the file count drawn over the widgets.
#include "editor/map_list_dialog.hpp"

#include "graphics/draw.hpp"
#include "graphics/fit_text.hpp"
#include "gui/name_order.hpp"

#include <algorithm>
#include <boost/bind/bind.hpp>
#include <boost/filesystem.hpp>
#include <cstdio>
#include <unicode/uchar.h>

namespace {

// Positions inside the dialog, as the file buttons always had them.
const int row_x = 20, row_top = 30, row_step = 24, row_w = 160, row_h = 16;
const int row_text_w = row_w - 12; // the face's bevel takes the rest
const int bar_x = 186, bar_w = 8;
const int nav_from_bottom = 52, nav_w = 24;

// Rows while their top stays above the space kept for the buttons below.
int rows_above_buttons(int height) {
    // At height 400 a row's top must be below 320: row 12 starts at 30 + 24 * 12 = 318 and still
    // fits, so there are 13 rows. A height of 110 or less gives none.
    int rows = 0;
    while (row_top + row_step * rows < height - 80)
        ++rows;
    return rows;
}

} // namespace

map_list_dialog::map_list_dialog(SDL_Surface* screen_, TTF_Font* font_, const rect& area_,
                                 const std::vector<std::string>& paths_,
                                 const boost::function<int(const std::string&)>& load_)
    : widget_window(screen_, font_, area_, color(0, 0, 0)), load(load_),
      row_count(rows_above_buttons(area_.h)), list(int(paths_.size()), row_count) {
    std::vector<std::string> stems;
    for (const std::string& p : paths_)
        stems.push_back(boost::filesystem::path(p).stem().string());
    // Paths and names are filled in the same sorted order, so one index serves both lists as well
    // as the selection.
    for (std::size_t i : collated_order(stems)) {
        paths.push_back(paths_[i]);
        names.push_back(stems[i]);
    }
}

// Creates the buttons, which the constructor does not do. Until built is set, scrolling and
// resizing change only the list's state.
void map_list_dialog::show_files() {
    add_page_buttons();
    built = true;
    rebuild_rows();
}

void map_list_dialog::add_page_buttons() {
    if (static_cast<int>(paths.size()) <= row_count)
        return;
    const int y = area.h - nav_from_bottom;
    add_button(row_x, y, nav_w, row_h, "\xE2\x96\xB2", // U+25B2, up
               boost::bind(&map_list_dialog::page, this, -1));
    // The button just added is the last widget; keeping it here lets drop remove exactly these
    // later.
    page_buttons.push_back(widgets.back());
    add_button(row_x + row_w - nav_w, y, nav_w, row_h, "\xE2\x96\xBC", // U+25BC, down
               boost::bind(&map_list_dialog::page, this, 1));
    page_buttons.push_back(widgets.back());
}

// Takes each widget out of the window's list and out of the focus before deleting it, so neither
// is left pointing at freed memory. Clearing the vector afterwards keeps a second drop from
// deleting again.
void map_list_dialog::drop(std::vector<widget*>& owned) {
    for (widget* w : owned) {
        widgets.remove(w);
        if (focus == w)
            focus = nullptr;
        delete w;
    }
    owned.clear();
}

// The Cancel button and the count below the rows keep their distance from
// the bottom edge.
void map_list_dialog::screen_resized(SDL_Surface* new_screen, int old_w, int old_h) {
    stretch_with_screen(old_h, new_screen->h, 80 - row_step);
    widget_window::screen_resized(new_screen, old_w, old_h);
    // Read before the model is replaced, because a new row count needs a new model and the old
    // position and selection would go with it.
    const int selected = list.selected(), first = list.first();
    row_count = rows_above_buttons(area.h);
    list = list_model(int(paths.size()), row_count, selected);
    list.scroll_to(first);
    if (selected >= 0)
        list.select(selected);
    if (!built)
        return;
    // The page buttons are made again too: their distance from the bottom is fixed, and a new row
    // count can decide whether they are needed at all.
    drop(page_buttons);
    add_page_buttons();
    rebuild_rows();
}

rect map_list_dialog::scroll_track() const {
    // Ends level with the last row's face, leaving out the gap after it: 13 rows give 24 * 13 - 8
    // = 304 pixels.
    return rect(area.x + bar_x, area.y + row_top, bar_w, row_step * row_count - (row_step - row_h));
}

// Replaces the row buttons but leaves the page buttons alone, so a page button's own callback can
// scroll the list without deleting the button that is being handled.
void map_list_dialog::rebuild_rows() {
    drop(row_buttons);
    rows_first = list.first();
    const int n = static_cast<int>(paths.size());
    for (int k = 0; k < row_count && rows_first + k < n; ++k) {
        const int i = rows_first + k;
        // The callback is bound to the file's index, not to the row's place on screen, which is
        // why a scrolled list needs new buttons.
        add_button(row_x, row_top + row_step * k, row_w, row_h,
                   fit_text(font, names[std::size_t(i)], row_text_w),
                   boost::bind(&map_list_dialog::choose, this, i));
        row_buttons.push_back(widgets.back());
    }
}

// An index out of range, such as -1 for no choice, or an empty callback gives 0; otherwise the
// callback's result is passed on as the dialog's.
int map_list_dialog::choose(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= paths.size() || !load)
        return 0;
    return load(paths[std::size_t(index)]);
}

void map_list_dialog::follow_list() {
    // Rebuilds only when the first row shown has changed. A new selection alone needs no new
    // buttons, as its frame is drawn over them each frame.
    if (built && list.first() != rows_first)
        rebuild_rows();
}

void map_list_dialog::scroll_to(int index) {
    list.scroll_to(index);
    follow_list();
}

void map_list_dialog::select(int index) {
    list.select(index);
    follow_list();
}

int map_list_dialog::page(int direction) {
    scroll_to(list.first() + direction * row_count);
    return 0;
}

int map_list_dialog::next_starting_with(unsigned int ch) const {
    const int n = static_cast<int>(names.size());
    // Starts after the selection and ends on it, so repeated presses go round the matches: with 5
    // files and 3 selected it tries 4, 0, 1, 2, 3. With nothing selected it starts at 0, and an
    // empty list never reaches the remainder.
    for (int k = 1; k <= n; ++k) {
        const int i = (std::max(-1, list.selected()) + k) % n;
        if (starts_like(names[std::size_t(i)], ch))
            return i;
    }
    return -1;
}

rect map_list_dialog::scroll_thumb() const {
    const rect track = scroll_track();
    const int n = static_cast<int>(paths.size());
    // 13 rows of 26 files on a track of 304 give a thumb of 152 pixels; at first row 13, the last
    // possible, it starts 152 down and ends flush with the track. Long lists keep a thumb of at
    // least 8 pixels to hold.
    const int thumb_h = std::max(8, track.h * row_count / std::max(1, n));
    const int thumb_y = track.y + (track.h - thumb_h) * list.first() / std::max(1, n - row_count);
    return rect(track.x, thumb_y, track.w, thumb_h);
}

// The inverse of scroll_thumb, for the thumb's wanted top edge. With 152 pixels of travel and 13
// files beyond the rows, 76 pixels down is 6.5, which rounds to 7. Positions above the track count
// as its top.
int map_list_dialog::first_for_thumb_at(int y) const {
    const rect track = scroll_track(), thumb = scroll_thumb();
    const int travel = std::max(1, track.h - thumb.h);
    const long long at = std::max(0, y - track.y);
    const long long beyond = static_cast<long long>(paths.size()) - row_count;
    return static_cast<int>((2 * at * beyond + travel) / (2 * travel)); // rounded
}

int map_list_dialog::handle_wheel(const SDL_MouseButtonEvent& button) {
    list.turn_wheel(button.button);
    follow_list();
    return 0;
}

int map_list_dialog::handle_input(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN) {
        const SDL_keysym& key = event.key.keysym;
        // Keys that move the list and keys that choose are tried before letters, so the search
        // sees only what those two leave.
        if (list.move_by_key(key.sym)) {
            follow_list();
            return 0;
        }
        if (list_model::is_choice_key(key.sym)) {
            const int chosen = list.choice();
            follow_list();
            return choose(chosen);
        }
        // Right Alt is not in the mask, so characters typed with it still search the names.
        const bool shortcut = (key.mod & (KMOD_CTRL | KMOD_LALT)) != 0;
        if (!shortcut && u_isalnum(UChar32(key.unicode))) {
            const int found = next_starting_with(key.unicode);
            if (found >= 0) {
                select(found);
                scroll_to(found);
            }
            // A letter or digit is used up even when no name matches, and does not go on to the
            // widgets.
            return 0;
        }
    }
    const bool scrolls = static_cast<int>(paths.size()) > row_count;
    // The thumb follows the pointer while it is held; a press elsewhere on the
    // track moves the list so that the press lies in the middle of the part shown.
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT && scrolls &&
        scroll_track().contains(event.button.x, event.button.y)) {
        const rect thumb = scroll_thumb();
        if (thumb.contains(event.button.x, event.button.y)) {
            // How far below the thumb's top it was grabbed; taking this off later positions keeps
            // the thumb from jumping to the pointer. 0 is a valid grip, so -1 marks that none is
            // held.
            thumb_grip = event.button.y - thumb.y;
            return 0;
        }
        const rect track = scroll_track();
        // A press 152 pixels down a track of 304 with 26 files points at file 13; half of 13 rows
        // less makes 7 the first row asked for.
        const long long at = static_cast<long long>(event.button.y - track.y) *
                             static_cast<long long>(paths.size()) / std::max(1, track.h);
        scroll_to(static_cast<int>(at) - row_count / 2);
        return 0;
    }
    // While the thumb is held, motion anywhere on the screen scrolls the list and does not reach
    // the widgets.
    if (event.type == SDL_MOUSEMOTION && thumb_grip >= 0) {
        scroll_to(first_for_thumb_at(event.motion.y - thumb_grip));
        return 0;
    }
    if (event.type == SDL_MOUSEBUTTONUP && thumb_grip >= 0) {
        thumb_grip = -1;
        return 0;
    }
    return widget_window::handle_input(event);
}

// The selected row framed, the scroll bar when not every file fits, and
// the count: "N files", or "A-B of N" while the list scrolls.
void map_list_dialog::draw_over_widgets() {
    const int n = static_cast<int>(paths.size());
    if (n == 0)
        return;
    const int first = list.first(), selected = list.selected();
    // The selection may be scrolled out of sight, and then no frame is drawn.
    if (selected >= first && selected < first + row_count)
        draw_frame(area.x + row_x - 2, area.y + row_top + row_step * (selected - first) - 2,
                   row_w + 4, row_h + 4, text_color, 1, screen);
    char count[64];
    if (n > row_count) {
        const rect track = scroll_track(), thumb = scroll_thumb();
        draw_rect(screen, track.x, track.y, track.w, track.h, button_color);
        draw_rect(screen, thumb.x, thumb.y, thumb.w, thumb.h, text_color);
        // Positions are shown counting from 1, and the end is cut to the number of files: first
        // row 13 with 13 rows of 26 files reads 14 to 26 of 26.
        std::snprintf(count, sizeof count, "%d\xE2\x80\x93%d of %d", first + 1,
                      std::min(n, first + row_count), n); // U+2013, en dash
    } else {
        std::snprintf(count, sizeof count, n == 1 ? "%d file" : "%d files", n);
    }
    draw_text(screen, font, count, area.x + area.w / 2, area.y + area.h - nav_from_bottom,
              Uint8(text_color.r), Uint8(text_color.g), Uint8(text_color.b), true);
}

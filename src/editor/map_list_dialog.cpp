// The scrolling list of map files: rows rebuilt for the part shown, keys,
// wheel, page buttons and scroll bar moving that part, the selection frame
// and the file count drawn over the widgets.
#include "editor/map_list_dialog.hpp"

#include "graphics/draw.hpp"
#include "graphics/fit_text.hpp"

#include <algorithm>
#include <boost/bind/bind.hpp>
#include <boost/filesystem.hpp>
#include <cctype>
#include <cstdio>

namespace {

// Positions inside the dialog, as the file buttons always had them.
const int row_x = 20, row_top = 30, row_step = 24, row_w = 160, row_h = 16;
const int row_text_w = row_w - 12; // the face's bevel takes the rest
const int bar_x = 186, bar_w = 8;
const int nav_from_bottom = 52, nav_w = 24;

} // namespace

map_list_dialog::map_list_dialog(SDL_Surface* screen_, TTF_Font* font_, const rect& area_,
                                 const std::vector<std::string>& paths_,
                                 const boost::function<int(const std::string&)>& load_)
    : widget_window(screen_, font_, area_, color(0, 0, 0)), paths(paths_), load(load_),
      row_count(0) {
    for (const std::string& p : paths)
        names.push_back(boost::filesystem::path(p).stem().string());
    // Rows while their top stays above the space kept for the buttons below.
    while (row_top + row_step * row_count < area.h - 80)
        ++row_count;
}

void map_list_dialog::show_files() {
    if (static_cast<int>(paths.size()) > row_count) {
        const int y = area.h - nav_from_bottom;
        add_button(row_x, y, nav_w, row_h, "\xE2\x96\xB2", // U+25B2, up
                   boost::bind(&map_list_dialog::page, this, -1));
        add_button(row_x + row_w - nav_w, y, nav_w, row_h, "\xE2\x96\xBC", // U+25BC, down
                   boost::bind(&map_list_dialog::page, this, 1));
    }
    built = true;
    rebuild_rows();
}

rect map_list_dialog::scroll_track() const {
    return rect(area.x + bar_x, area.y + row_top, bar_w, row_step * row_count - (row_step - row_h));
}

void map_list_dialog::rebuild_rows() {
    for (widget* w : row_buttons) {
        widgets.remove(w);
        if (focus == w)
            focus = nullptr;
        delete w;
    }
    row_buttons.clear();
    const int n = static_cast<int>(paths.size());
    for (int k = 0; k < row_count && first + k < n; ++k) {
        const int i = first + k;
        add_button(row_x, row_top + row_step * k, row_w, row_h,
                   fit_text(font, names[std::size_t(i)], row_text_w),
                   boost::bind(&map_list_dialog::choose, this, i));
        row_buttons.push_back(widgets.back());
    }
}

int map_list_dialog::choose(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= paths.size() || !load)
        return 0;
    return load(paths[std::size_t(index)]);
}

void map_list_dialog::scroll_to(int index) {
    const int last_first = std::max(0, static_cast<int>(paths.size()) - row_count);
    const int to = std::max(0, std::min(index, last_first));
    if (to == first)
        return;
    first = to;
    if (built)
        rebuild_rows();
}

void map_list_dialog::select(int index) {
    if (paths.empty())
        return;
    selected = std::max(0, std::min(index, static_cast<int>(paths.size()) - 1));
    if (selected < first)
        scroll_to(selected);
    else if (selected >= first + row_count)
        scroll_to(selected - row_count + 1);
}

int map_list_dialog::page(int direction) {
    scroll_to(first + direction * row_count);
    return 0;
}

int map_list_dialog::first_starting_with(char c) const {
    const int want = std::tolower(static_cast<unsigned char>(c));
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && std::tolower(static_cast<unsigned char>(names[i][0])) == want)
            return static_cast<int>(i);
    return -1;
}

int map_list_dialog::handle_wheel(const SDL_MouseButtonEvent& button) {
    scroll_to(first + (button.button == SDL_BUTTON_WHEELUP ? -wheel_rows : wheel_rows));
    return 0;
}

int map_list_dialog::handle_input(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN) {
        const SDL_keysym& key = event.key.keysym;
        switch (key.sym) {
        case SDLK_UP:
        case SDLK_DOWN:
            if (selected < 0)
                select(first);
            else
                select(selected + (key.sym == SDLK_UP ? -1 : 1));
            return 0;
        case SDLK_PAGEUP:
        case SDLK_PAGEDOWN:
            select((selected < 0 ? first : selected) +
                   (key.sym == SDLK_PAGEUP ? -row_count : row_count));
            return 0;
        case SDLK_HOME:
            select(0);
            return 0;
        case SDLK_END:
            select(static_cast<int>(paths.size()) - 1);
            return 0;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return choose(selected);
        default:
            break;
        }
        const char c = key.unicode > 32 && key.unicode < 127 ? char(key.unicode) : 0;
        if (c && std::isalnum(static_cast<unsigned char>(c))) {
            const int found = first_starting_with(c);
            if (found >= 0) {
                select(found);
                scroll_to(found);
            }
            return 0;
        }
    }
    // A press on the scroll bar moves the list so that the press lies in
    // the middle of the part shown.
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT &&
        static_cast<int>(paths.size()) > row_count &&
        scroll_track().contains(event.button.x, event.button.y)) {
        const rect track = scroll_track();
        const long long at = static_cast<long long>(event.button.y - track.y) *
                             static_cast<long long>(paths.size()) / std::max(1, track.h);
        scroll_to(static_cast<int>(at) - row_count / 2);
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
    if (selected >= first && selected < first + row_count)
        draw_frame(area.x + row_x - 2, area.y + row_top + row_step * (selected - first) - 2,
                   row_w + 4, row_h + 4, text_color, 1, screen);
    char count[64];
    if (n > row_count) {
        const rect track = scroll_track();
        draw_rect(screen, track.x, track.y, track.w, track.h, button_color);
        const int thumb_h = std::max(8, track.h * row_count / n);
        const int thumb_y = track.y + (track.h - thumb_h) * first / std::max(1, n - row_count);
        draw_rect(screen, track.x, thumb_y, track.w, thumb_h, text_color);
        std::snprintf(count, sizeof count, "%d\xE2\x80\x93%d of %d", first + 1,
                      std::min(n, first + row_count), n); // U+2013, en dash
    } else {
        std::snprintf(count, sizeof count, n == 1 ? "%d file" : "%d files", n);
    }
    draw_text(screen, font, count, area.x + area.w / 2, area.y + area.h - nav_from_bottom,
              Uint8(text_color.r), Uint8(text_color.g), Uint8(text_color.b), true);
}

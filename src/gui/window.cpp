// The window stack operations.
#include "gui/window.hpp"

#include <algorithm>

// Keeps a tree of windows in which the chain of first subwindows decides who is in front.
// dispatch_input walks down that chain and destroys a subwindow that answers non-zero; draw_stack
// draws just the front one unless a window in the chain was marked stale. Resizing, notifications
// and refreshes also go to the subwindows waiting behind.
window::window(SDL_Surface* screen_) : screen(screen_) {}

window::~window() {
    for (window* w : subwindows)
        delete w;
}

int window::notify(int) {
    return 0;
}

void window::refresh() {}

void window::add_subwindow(window* w) {
    subwindows.push_back(w);
}

namespace {

window* first_subwindow(const window* w) {
    return w->subwindows.empty() ? nullptr : w->subwindows.front();
}

} // namespace

int window::draw_stack() {
    bool whole = false;
    for (window* w = this; w; w = first_subwindow(w)) {
        // The flags are cleared along the entire chain, since one full redraw answers them all.
        whole = whole || w->beneath_stale;
        w->beneath_stale = false;
    }
    if (subwindows.empty())
        return draw();
    if (whole)
        draw_chain();
    else
        subwindows.front()->draw_stack();
    return 0;
}

void window::draw_chain() {
    for (window* w = this; w; w = first_subwindow(w)) {
        if (first_subwindow(w))
            w->compose();
        else
            w->draw();
    }
}

void window::screen_resized(SDL_Surface* new_screen, int old_w, int old_h) {
    screen = new_screen;
    for (window* w : subwindows)
        w->screen_resized(new_screen, old_w, old_h);
}

window& window::front() {
    return subwindows.empty() ? *this : subwindows.front()->front();
}

int window::dispatch_input(const SDL_Event& event) {
    if (subwindows.empty())
        return handle_input(event);
    // Handlers may append subwindows while the front one runs; it stays in place.
    window* front = subwindows.front();
    if (front->dispatch_input(event) != 0) {
        // Unlinked before deletion, so the list holds no dead pointer.
        subwindows.erase(std::find(subwindows.begin(), subwindows.end(), front));
        delete front;
        redraw_beneath();
    }
    // A closed subwindow's result stops here, so closing a dialog does not close the window under
    // it.
    return 0;
}

int window::notify_all(int n) {
    const int r = notify(n);
    if (r == 0) {
        for (window* w : subwindows)
            w->notify_all(n);
    }
    return r;
}

void window::refresh_all() {
    refresh();
    for (window* w : subwindows)
        w->refresh_all();
}

// The base of every window and the window stack: each window owns the dialogs
// opened over it, and only the front-most window of the chain of first
// subwindows draws and receives input.
#pragma once

#include <SDL.h>
#include <cstddef>
#include <list>

class window {
public:
    SDL_Surface* screen;           // borrowed
    std::list<window*> subwindows; // owned, in the order they were added

    explicit window(SDL_Surface* screen);
    virtual ~window(); // destroys the subwindows still open
    window(const window&) = delete;
    window& operator=(const window&) = delete;

    // Non-zero asks the parent to destroy this window.
    virtual int handle_input(const SDL_Event& event) = 0;
    virtual int draw() = 0;
    // What draw does, without showing it yet: a window drawn beneath others
    // of the chain leaves the flip to the front-most one.
    virtual int compose() { return draw(); }
    virtual int notify(int n);
    virtual void refresh();
    // Once per pass while the window is the front-most: its time-driven
    // work, and whether that changed its picture (a notice fading, the
    // minimap catching up with the map), so that the pass draws it.
    virtual bool timed_change() { return false; }
    // The screen was made again at another size (old_w by old_h before): the
    // window and its subwindows take the new surface and lay themselves out
    // again; this one only takes the surface.
    virtual void screen_resized(SDL_Surface* new_screen, int old_w, int old_h);

    // Takes ownership; a subwindow added behind an open one waits its turn.
    void add_subwindow(window* w);
    // Draws the front-most window of the chain, or the whole chain when what
    // lies beneath the front one is stale (a dialog closed, redraw_beneath).
    int draw_stack();
    // Draws every window of the chain, back to front, and shows the picture
    // once: after the screen was made again, what lies around the front-most
    // one is gone too.
    void draw_chain();
    // What this window shows beneath the dialogs over it changed (or a dialog
    // over it closed): the next draw_stack draws the whole chain, so that no
    // closed dialog stays drawn behind the next.
    void redraw_beneath() { beneath_stale = true; }
    // The front-most window of the chain: this one when no subwindow is open.
    window& front();
    // Routes the event to the front-most window; a subwindow that answers
    // non-zero is destroyed here. Returns handle_input's result only when this
    // window itself is the front-most, else 0.
    int dispatch_input(const SDL_Event& event);
    std::size_t subwindow_count() const { return subwindows.size(); }
    // notify(n) on this window and, when that returned 0, on every subwindow.
    int notify_all(int n);
    void refresh_all();

private:
    bool beneath_stale = false;
};

// Where a scrolling list stands: how many entries it has and how many rows
// show, which entry is selected and which is on the top row, and the keys and
// the wheel that move them. The dialogs with lists draw their rows from it.
#pragma once

#include <SDL.h>

class list_model {
public:
    static constexpr int wheel_rows = 3; // rows one turn of the wheel scrolls

    // count entries shown in rows rows (at least one); selected: -1 for none.
    list_model(int count, int rows, int selected = -1);

    int count() const { return entries; }
    int rows() const { return shown; }
    int first() const { return top; }          // the entry on the top row
    int selected() const { return selection; } // -1 when none

    // Selects entry index (kept in range) and scrolls it into view; nothing
    // in an empty list.
    void select(int index);
    // Scrolls so that entry index is on the top row, as far as the list goes.
    void scroll_to(int index);
    void scroll_by(int n) { scroll_to(top + n); }
    // Up and Down move the selection by one (from the top row when none is
    // selected), Page Up and Page Down by a list's length, Home and End to
    // the ends. False for any other key.
    bool move_by_key(SDLKey key);
    // Return and keypad Enter choose the selected entry.
    static bool is_choice_key(SDLKey key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }
    // Whether entry index is on one of the rows shown.
    bool in_view(int index) const { return index >= top && index < top + shown && index < entries; }
    // What a choice key chooses: the selected entry while it is in view. One
    // scrolled out of sight is brought back into view instead, so that nothing
    // unseen is chosen; -1 then and when none is selected.
    int choice();
    // A press of a wheel button (a turn of the wheel) scrolls wheel_rows
    // rows; false for any other button.
    bool turn_wheel(Uint8 button);

private:
    int entries;
    int shown;
    int top = 0;
    int selection;
};

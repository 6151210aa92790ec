// Moving dialogs with the screen's size.
#include "gui/recentre.hpp"

#include <algorithm>
#include <cstdlib>

void recentre_offset(const rect& area, int old_w, int old_h, int new_w, int new_h, int& dx,
                     int& dy) {
    dx = new_w / 2 - old_w / 2;
    // One pixel of slack absorbs the rounding when odd sizes are halved.
    const bool centred_down = std::abs(area.y + area.h / 2 - old_h / 2) <= 1;
    dy = centred_down ? new_h / 2 - old_h / 2 : 0;
    // A dialog taller than the new screen is put at row 0, keeping its top visible.
    if (area.y + dy + area.h > new_h)
        dy = std::max(-area.y, new_h - area.h - area.y);
}

// Where a dialog goes when the screen changes size: it stays centred across,
// and down too when it was centred down; a dialog kept at a fixed distance
// from the top keeps it, unless it would then reach past the bottom.
#pragma once

#include "gui/rect.hpp"

// The move (dx, dy) for a dialog at area on a screen of old_w by old_h that
// is now new_w by new_h.
void recentre_offset(const rect& area, int old_w, int old_h, int new_w, int new_h, int& dx,
                     int& dy);

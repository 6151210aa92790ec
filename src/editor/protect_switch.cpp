// How the "Protect coasts" switch shows its state: beside the button a box
// that is ticked while the coasts are protected, and the button itself turns
// green, so that the state reads at a glance.
#include "editor/editor_window.hpp"

#include "graphics/draw.hpp"
#include "graphics/gui_resources.hpp"
#include "gui/plain_button.hpp"

namespace {

const color on_face(30, 140, 60);
const color on_fill(40, 190, 80);
const color line(255, 255, 255);
const int box = 14;

} // namespace

void editor_window::draw_protect_switch() {
    const rect b = layout.protect();
    if (protect_coasts) {
        if (!protect_on_face)
            protect_on_face =
                render_button_face("Protect coasts", resources->font, b.w, b.h, on_face, line);
        if (protect_on_face)
            draw_image(b.x, b.y, protect_on_face, screen);
        draw_frame(b.x, b.y, b.w, b.h, line, 2, screen);
    }
    const int x = b.x + b.w + 2, y = b.y + (b.h - box) / 2;
    draw_frame(x, y, box, box, line, 1, screen);
    if (!protect_coasts)
        return;
    draw_rect(screen, x + 1, y + 1, box - 2, box - 2, on_fill);
    for (int d = 0; d < 2; ++d) {
        draw_line(screen, x + 3, y + 6 + d, x + 6, y + 9 + d, line);
        draw_line(screen, x + 6, y + 9 + d, x + 11, y + 3 + d, line);
    }
}

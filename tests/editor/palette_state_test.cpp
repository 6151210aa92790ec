// What the palette shows of the editor's state beyond the selection frames:
// the "Protect coasts" switch, and the placeholder for a missing image.
#include "editor_fixture.hpp"
#include "graphics/placeholder_tile.hpp"
#include "test_support.hpp"

using namespace editor_test;

namespace {

const color white(255, 255, 255);
const color black(0, 0, 0);

class palette_state : public editor_fixture {};

} // namespace

TEST_F(palette_state, protect_coasts_shows_a_ticked_box_and_a_green_button_while_on) {
    const int box_x = ed->palette_x + ed->protect_button_width + 2;
    const int box_y = ed->protect_top + 9;
    const int face_x = ed->palette_x + 12, face_y = ed->protect_top + 4; // inside the bevel
    ed->draw();
    const color off_face = pixel(face_x, face_y);
    EXPECT_EQ(white, pixel(box_x, box_y + 7));     // the box's frame
    EXPECT_EQ(black, pixel(box_x + 7, box_y + 2)); // empty inside

    ed->toggle_protect_coasts();
    ed->draw();
    EXPECT_EQ(white, pixel(box_x, box_y + 7));
    EXPECT_EQ(color(40, 190, 80), pixel(box_x + 7, box_y + 2)); // filled
    EXPECT_EQ(white, pixel(box_x + 6, box_y + 9));              // the tick
    const color on_face = pixel(face_x, face_y);
    EXPECT_NE(off_face, on_face);
    EXPECT_GT(on_face.g, on_face.r + 40);
    EXPECT_EQ(white, pixel(ed->palette_x + 1, ed->protect_top + 16)); // a frame 2 pixels thick

    ed->toggle_protect_coasts();
    ed->draw();
    EXPECT_EQ(off_face, pixel(face_x, face_y));
    EXPECT_EQ(black, pixel(box_x + 7, box_y + 2));
}

TEST(palette_placeholder, a_terrain_without_image_gets_the_placeholder_button_silently) {
    test_world w;
    SDL_FreeSurface(w.resources.terrain_images[desert]);
    w.resources.terrain_images[desert] = nullptr;
    tess_test::captured_stream err;
    {
        editor_window ed(screen(), &w.data, &w.resources, "test");
        // Desert is the sixth terrain: the third button of the second row.
        const int bx = ed.palette_x + 2 * 32, by = ed.terrain_top + 32;
        for (int frame = 0; frame < 3; ++frame)
            ed.draw();
        EXPECT_EQ(placeholder_light, pixel(bx + 1, by + 1));
        EXPECT_EQ(placeholder_dark, pixel(bx + placeholder_square + 1, by + 1));
        EXPECT_EQ(placeholder_light,
                  pixel(bx + placeholder_square + 1, by + placeholder_square + 1));
    }
    EXPECT_EQ("", err.release());
}

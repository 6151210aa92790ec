// The text prompt's layout, drawing and keys.
#include "gui/input_text_window.hpp"

#include "graphics/clip_scope.hpp"
#include "graphics/draw.hpp"
#include "graphics/gui_resources.hpp"
#include "gui/click_button_at.hpp"
#include "gui/mouse_wheel.hpp"
#include "gui/plain_button.hpp"
#include "gui/recentre.hpp"

#include <boost/bind/bind.hpp>
#include <memory>

namespace {
// The prompt draws with the shared font; without resources its texts fail to render.
TTF_Font* prompt_font(const gui_resources* resources) {
    return resources ? resources->font : nullptr;
}
} // namespace

input_text_window::input_text_window(SDL_Surface* screen_, game_data* game_,
                                     gui_resources* resources_, const rect& area_,
                                     const std::string& prompt_, const std::string& initial_text,
                                     const color& background_color_, const color& button_color,
                                     const color& text_color_, const prompt_handler& on_ok_,
                                     const prompt_handler& on_cancel_)
    : tessaria_window(screen_, game_, resources_), area(area_), prompt(prompt_),
      background_color(background_color_), text_color(text_color_), on_ok(on_ok_),
      on_cancel(on_cancel_),
      entry(prompt_font(resources_), rect(area_.x + 4, area_.y + area_.h - 40, area_.w - 8, 16),
            button_color, text_color_, "textbox", initial_text) {
    // The buttons are placed from the lower right corner: OK ends 54 pixels from the right edge,
    // Cancel starts at 50 and ends at 4, leaving a gap of 4 between them and below them.
    const int x = area.x, y = area.y, w = area.w, h = area.h;
    auto ok = std::make_unique<plain_button>(rect(x + w - 100, y + h - 20, 46, 16), "OK",
                                             prompt_font(resources), button_color, text_color,
                                             boost::bind(&input_text_window::press_ok, this));
    // Stored before the release, so if push_back throws, the unique_ptr still frees the button.
    // From then on the list owns it and the destructor deletes it.
    buttons.push_back(ok.get());
    ok.release();
    auto cancel = std::make_unique<plain_button>(
        rect(x + w - 50, y + h - 20, 46, 16), "Cancel", prompt_font(resources), button_color,
        text_color, boost::bind(&input_text_window::press_cancel, this));
    buttons.push_back(cancel.get());
    cancel.release();
}

input_text_window::~input_text_window() {
    for (button* b : buttons)
        delete b;
}

// Shared by the OK button and the Enter keys. The handler gets the text as it stands now, and its
// result is passed back as the result of the input.
int input_text_window::press_ok() {
    return on_ok(entry.text);
}

// The cancel handler also receives the edited text, not the initial one.
int input_text_window::press_cancel() {
    return on_cancel(entry.text);
}

int input_text_window::handle_input(const SDL_Event& event) {
    // Has to come before the button test, because SDL 1.2 reports the wheel as mouse-button
    // presses.
    if (is_wheel_event(event))
        return 0; // the wheel clicks no button
    // A press ends here even when it hits no button, so the entry does not see it. Releases go on
    // to the entry.
    if (event.type == SDL_MOUSEBUTTONDOWN)
        return click_button_at(buttons, event);
    // Enter and Escape are taken before the entry can treat them as typing; other keys fall
    // through to it.
    if (event.type == SDL_KEYDOWN) {
        const SDLKey key = event.key.keysym.sym;
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
            return press_ok();
        if (key == SDLK_ESCAPE)
            return press_cancel();
    }
    entry.handle_input(event);
    // The entry's own result is dropped, so editing returns 0 and a nonzero result can come only
    // from one of the two handlers.
    return 0;
}

// Nothing of the prompt is drawn outside its rectangle.
void input_text_window::paint() {
    // A named object made before the first drawing call, so that it lasts until paint returns and
    // covers the buttons too.
    const clip_scope inside(screen, area.x, area.y, area.w, area.h);
    draw_rect(screen, area.x, area.y, area.w, area.h, background_color);
    if (!prompt.empty())
        draw_text(screen, prompt_font(resources), prompt.c_str(), area.x + 6, area.y + 6,
                  Uint8(text_color.r), Uint8(text_color.g), Uint8(text_color.b), false);
    entry.draw(screen);
    // The caret follows the entry, whose drawing could otherwise cover it.
    entry.draw_caret(screen);
    for (button* b : buttons)
        b->draw(screen);
}

// paint alone leaves the screen unflipped, so it can be used as one part of a larger picture.
int input_text_window::draw() {
    paint();
    flip_screen(screen);
    return 0;
}

// The entry and the buttons hold absolute positions fixed in the constructor, so they move by the
// same offset as the frame. The offset is worked out from the old area, before it moves, and
// new_screen must not be null.
void input_text_window::screen_resized(SDL_Surface* new_screen, int old_w, int old_h) {
    int dx = 0, dy = 0;
    recentre_offset(area, old_w, old_h, new_screen->w, new_screen->h, dx, dy);
    area.move_by(dx, dy);
    entry.area.move_by(dx, dy);
    for (button* b : buttons)
        b->area.move_by(dx, dy);
    window::screen_resized(new_screen, old_w, old_h);
}

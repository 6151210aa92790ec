// The progress box: drawn from the job's counters, redrawn when they move far enough to show.
#include "gui/progress_window.hpp"

#include "graphics/draw.hpp"

namespace {

const int bar_margin = 10;
const int bar_top = 24;
const int bar_h = 14;
const color frame_colour(255, 255, 255);

// On an 800 by 600 screen the box lands at (220, 268). The constructor and screen_resized both use
// this, so the box sits in the same place however the screen got its size.
rect centred(const SDL_Surface* s) {
    return rect(s->w / 2 - progress_window::width / 2, s->h / 2 - progress_window::height / 2,
                progress_window::width, progress_window::height);
}

} // namespace

progress_window::progress_window(SDL_Surface* screen_, TTF_Font* font_, background_job& job_,
                                 const color& background, const color& bar, const color& text)
    : window(screen_), job(job_), font(font_), background_color(background), bar_color(bar),
      text_color(text), box(centred(screen_)) {}

int progress_window::handle_input(const SDL_Event& event) {
    // This only passes on the request; the window stays open while the work winds down, and status
    // can report the cancelling.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)
        job.cancel();
    return 0;
}

int progress_window::filled() const {
    // The bar is 360 - 20 = 340 pixels long, so a fraction of 0.5 fills 170. The cast drops any
    // part of a pixel.
    return int(job.progress().fraction() * (width - 2 * bar_margin));
}

std::string progress_window::status() const {
    // Without a total there is no share to compute, so a plain word stands in for the percentage.
    const std::string share = job.progress().total > 0
                                  ? std::to_string(int(job.progress().fraction() * 100)) + "%"
                                  : std::string("Working");
    if (job.cancel_requested() && job.cancellable())
        return share + ", cancelling...";
    return job.cancellable() ? share + ", Escape cancels" : share;
}

bool progress_window::picture_changed() const {
    // Both sides are already rounded to whole pixels and whole percent, so progress too small to
    // see does not count as a change. The initial shown_filled of -1 differs from an empty bar's
    // 0, which makes the first comparison true.
    return filled() != shown_filled || status() != shown_status;
}

void progress_window::screen_resized(SDL_Surface* new_screen, int old_w, int old_h) {
    window::screen_resized(new_screen, old_w, old_h);
    box = centred(new_screen);
}

int progress_window::draw() {
    // Taken once, before painting, and used for the painting below. If the counters move on during
    // the draw, picture_changed still compares with what was really put on screen.
    shown_filled = filled();
    shown_status = status();
    draw_rect(screen, box.x, box.y, box.w, box.h, background_color);
    draw_frame(box.x, box.y, box.w, box.h, frame_colour, 1, screen);
    texts.draw(screen, font, job.what() + "...", box.x + bar_margin, box.y + 4, text_color, false);
    const int bar_w = width - 2 * bar_margin;
    const int x = box.x + bar_margin, y = box.y + bar_top;
    draw_rect(screen, x, y, bar_w, bar_h, bar_color);
    if (job.progress().total > 0) {
        if (shown_filled > 0)
            draw_rect(screen, x, y, shown_filled, bar_h, text_color);
    } else {
        // Work that does not count its steps: a block sweeping to and fro.
        const int block = bar_w / 6, travel = bar_w - block;
        // The block is 56 pixels wide and travels 284, moving a pixel every 4 ms. Positions run
        // from 0 to 567, and the second half is mirrored: 300 is drawn at 568 - 300 = 268, on the
        // way back.
        const int at = int(SDL_GetTicks() / 4 % Uint32(2 * travel));
        draw_rect(screen, x + (at < travel ? at : 2 * travel - at), y, block, bar_h, text_color);
    }
    // Drawn after the filled part so that the fill does not cover the frame.
    draw_frame(x, y, bar_w, bar_h, frame_colour, 1, screen);
    texts.draw(screen, font, shown_status, box.x + bar_margin, y + bar_h + 4, text_color, false);
    texts.end_frame();
    return flip_screen(screen);
}

// Library start-up and the event loop that drives the view.
#include "app/program.hpp"

#include "app/event_loop.hpp"
#include "app/screen_mode.hpp"
#include "app/startup.hpp"
#include "app/stop_signals.hpp"
#include "graphics/font_file.hpp"
#include "graphics/text_render.hpp"
#include "persist/data_folder.hpp"
#include "persist/window_size_file.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cstdio>

std::string ruleset_name = "default";

int enter_data_folder(const std::string& named) {
    const data_places places = find_data_places(named, program_dir());
    if (enter_data_places(places) != 0)
        return 1;
    make_save_dir_with_samples(places);
    return 0;
}

int init_sdl() {
    // Video only: the editor plays no sound, and starting the audio subsystem makes the
    // sound libraries complain on machines without a sound card.
    if (SDL_Init(SDL_INIT_VIDEO) == -1) {
        fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return 1;
    }
    if (SDL_EnableUNICODE(1) == -1) {
        fprintf(stderr, "Unable to enable Unicode: %s\n", SDL_GetError());
        return 1;
    }
    // On Linux the standard streams already reach the terminal: nothing to re-open.
    if (!(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG)) {
        fprintf(stderr, "Unable to init SDL_image: %s\n", IMG_GetError());
        return 1;
    }
    if (TTF_Init() == -1) {
        fprintf(stderr, "Unable to init SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }
    SDL_EnableKeyRepeat(500, 30);
    return 0;
}

namespace {

// The fallback font of the program's font, for the characters it lacks, closed again
// however run ends.
class fallback_font_scope {
public:
    fallback_font_scope(TTF_Font* primary_, int ptsize)
        : primary(primary_), fallback(open_fallback_font(ptsize)) {
        set_fallback_font(primary, fallback);
    }
    ~fallback_font_scope() {
        set_fallback_font(primary, nullptr);
        if (fallback)
            TTF_CloseFont(fallback);
    }
    fallback_font_scope(const fallback_font_scope&) = delete;
    fallback_font_scope& operator=(const fallback_font_scope&) = delete;

private:
    TTF_Font* primary;
    TTF_Font* fallback;
};

} // namespace

// Passes until the view or the window's close button asks to stop; a stop
// request still lets the pass deliver the rest of its events.
void run_event_loop(view_interface& view) {
    event_loop loop(view);
    while (loop.pass()) {
    }
}

void run() {
    int width = screen_mode::min_width, height = screen_mode::min_height;
    read_window_size(window_size_path(), width, height);
    screen_mode mode(width, height);
    SDL_Surface* screen = mode.open();
    if (!screen)
        return;
    // After SDL's start, whose own INT and TERM handlers these replace.
    install_stop_signals();
    SDL_WM_SetCaption("Tessaria Map Editor", nullptr);
    const int font_size = 12;
    TTF_Font* font = TTF_OpenFont(font_file().c_str(), font_size);
    if (!font) {
        fprintf(stderr, "Could not open font: %s\n", TTF_GetError());
        return;
    }
    const fallback_font_scope fallback(font, font_size);
    run_editor(screen, font, ruleset_name, &mode);
    if (mode.window_width() != width || mode.window_height() != height)
        write_window_size(window_size_path(), mode.window_width(), mode.window_height());
}

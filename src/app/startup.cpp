// Minimal start-up until the editor view exists: a view that clears the screen.
#include "app/startup.hpp"

namespace {

class blank_view : public view_interface {
public:
    explicit blank_view(SDL_Surface* screen) : screen_(screen) {}
    int draw() override {
        SDL_FillRect(screen_, nullptr, SDL_MapRGB(screen_->format, 0, 0, 0));
        return SDL_Flip(screen_);
    }
    int handle_input(const SDL_Event&) override { return 0; }
    bool quit_requested() override { return false; }

private:
    SDL_Surface* screen_;
};

} // namespace

void run_editor(SDL_Surface* screen, TTF_Font* font, const std::string&) {
    blank_view view(screen);
    run_event_loop(view);
    TTF_CloseFont(font);
}

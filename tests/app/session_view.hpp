// The editor's view as the event loop drives it, for the tests that run the
// loop on a real editor session.
#pragma once

#include "app/startup.hpp"
#include "editor/editorgui.hpp"

namespace app_test {

class session_view : public view_interface {
public:
    explicit session_view(editorgui& v) : view(v) {}
    int draw() override { return view.draw(); }
    int handle_input(const SDL_Event& e) override { return view.handle_input(e); }
    bool quit_requested() override { return view.quit_requested(); }
    bool tick() override { return view.tick(); }

private:
    editorgui& view;
};

} // namespace app_test

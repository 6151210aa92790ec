// Long operations of the editor: the job on its worker thread, the progress window once it
// runs past the delay, and the job's end taken on the main thread when the view ticks.
#include "editor/dialogs.hpp"
#include "editor/editor_window.hpp"
#include "graphics/gui_resources.hpp"
#include "gui/progress_window.hpp"

#include <algorithm>
#include <chrono>

bool editor_window::run_long_work(std::unique_ptr<background_job> job) {
    if (work || !job)
        return false;
    work = std::move(job);
    if (progress_delay_ms > 0 && work->wait_for(std::chrono::milliseconds(progress_delay_ms))) {
        follow_long_work();
        return true;
    }
    work_window = new progress_window(screen, resources->font, *work, dialog_background,
                                      dialog_button, dialog_text);
    add_subwindow(work_window);
    stack_changed = true;
    return false;
}

// The finishing step may open a window of its own (behind the progress window, which goes).
void editor_window::follow_long_work() {
    if (!work || !work->poll())
        return;
    if (work_window) {
        const auto at = std::find(subwindows.begin(), subwindows.end(), work_window);
        if (at != subwindows.end())
            subwindows.erase(at);
        delete work_window;
        work_window = nullptr;
        stack_changed = true;
    }
    work.reset();
    if (close_after_work) {
        close_after_work = false;
        request_close();
    }
}

bool editor_window::take_stack_change() {
    const bool changed = stack_changed;
    stack_changed = false;
    return changed;
}

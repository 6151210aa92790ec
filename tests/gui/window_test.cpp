// The window stack: only the front-most window draws and hears events, a
// non-zero answer destroys it, later subwindows queue behind earlier ones,
// and destroying a window destroys what is still open over it.
#include "gui_fixture.hpp"

#include "gui/window.hpp"

#include <string>
#include <vector>

using namespace gui_test;

namespace {

// Records what reaches it in a shared log; answers events with `result`.
struct probe_window : window {
    std::string id;
    // Borrowed: the log has to outlive the window, whose destructor still writes to it.
    std::vector<std::string>* log;
    int result = 0;
    int notify_result = 0;
    probe_window(const std::string& id_, std::vector<std::string>* log_)
        : window(gui_test::screen()), id(id_), log(log_) {}
    ~probe_window() override { log->push_back(id + " destroyed"); }
    int handle_input(const SDL_Event&) override {
        log->push_back(id + " input");
        return result;
    }
    int draw() override {
        log->push_back(id + " draw");
        // An answer other than 0 shows when a result comes from the root itself, since drawing
        // through a subwindow returns 0.
        return 9;
    }
    // Logged under its own name, so the tests can tell a window painted beneath another from the
    // one in front that draws.
    int compose() override {
        log->push_back(id + " compose");
        return 0;
    }
    int notify(int n) override {
        log->push_back(id + " notify " + std::to_string(n));
        return notify_result;
    }
    void refresh() override { log->push_back(id + " refresh"); }
};

struct stack : ::testing::Test {
    // Declared before `root`, so that it is destroyed after it: the root's destructor adds a last
    // line.
    std::vector<std::string> log;
    probe_window root{"root", &log};
    // The parent owns the new window. The pointer returned is good only until that window closes.
    probe_window* open(const std::string& id, window& parent) {
        auto* w = new probe_window(id, &log);
        parent.add_subwindow(w);
        return w;
    }
    // Empties the log as it reads it, so each check sees only what happened since the last one.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
};

typedef std::vector<std::string> lines;

} // namespace

TEST_F(stack, the_root_draws_and_answers_while_alone) {
    root.result = 4;
    EXPECT_EQ(9, root.draw_stack());
    EXPECT_EQ(4, root.dispatch_input(key(SDLK_a)));
    EXPECT_EQ((lines{"root draw", "root input"}), take());
    // A window with nothing open over it is its own front.
    EXPECT_EQ(&root, &root.front());
}

TEST_F(stack, only_the_front_of_the_chain_draws_and_hears_events) {
    probe_window* dialog = open("dialog", root);
    open("inner", *dialog);
    // The inner window's draw answers 9, but the root returns 0 because it did not draw itself.
    EXPECT_EQ(0, root.draw_stack());
    EXPECT_EQ(0, root.dispatch_input(key(SDLK_a)));
    EXPECT_EQ((lines{"inner draw", "inner input"}), take());
    EXPECT_EQ(1u, root.subwindow_count());
    EXPECT_EQ(1u, dialog->subwindow_count());
    // The front is found by going down the chain, from root to dialog to inner, not just one
    // level.
    EXPECT_EQ("inner", static_cast<probe_window&>(root.front()).id);
    EXPECT_EQ(&dialog->subwindows.front()->front(), &root.front());
}

TEST_F(stack, a_second_subwindow_waits_until_the_first_closes) {
    probe_window* first = open("first", root);
    open("second", root);
    EXPECT_EQ(2u, root.subwindow_count());
    root.dispatch_input(key(SDLK_a));
    root.draw_stack();
    EXPECT_EQ((lines{"first input", "first draw"}), take());

    // The next event destroys this window inside dispatch_input, so `first` must not be used after
    // that call.
    first->result = 1;
    EXPECT_EQ(0, root.dispatch_input(key(SDLK_a))); // closing never reaches the root's result
    EXPECT_EQ((lines{"first input", "first destroyed"}), take());
    // The second window moves up to the front; it was neither drawn nor given an event while it
    // waited.
    EXPECT_EQ(1u, root.subwindow_count());
    // The closed one's area is drawn again at once: the whole chain, shown by
    // the front one's flip alone; after that only the front draws.
    root.draw_stack();
    EXPECT_EQ((lines{"root compose", "second draw"}), take());
    root.draw_stack();
    EXPECT_EQ((lines{"second draw"}), take());
}

TEST_F(stack, a_closed_inner_dialog_or_a_change_beneath_redraws_the_whole_chain) {
    probe_window* dialog = open("dialog", root);
    probe_window* inner = open("inner", *dialog);
    // Closing the inner window must make the root repaint, although the root's own subwindow, the
    // dialog, stays open.
    inner->result = 1;
    root.dispatch_input(key(SDLK_a));
    take();
    root.draw_stack();
    EXPECT_EQ((lines{"root compose", "dialog draw"}), take());
    // The request holds for one drawing: of the two that follow, the first composes the root and
    // the second draws the dialog alone.
    root.redraw_beneath(); // the picture under the dialog changed
    root.draw_stack();
    root.draw_stack();
    EXPECT_EQ((lines{"root compose", "dialog draw", "dialog draw"}), take());
    // With the dialog gone the root is the front window, so it draws itself once and is not
    // composed first.
    dialog->result = 1;
    root.dispatch_input(key(SDLK_a));
    take();
    EXPECT_EQ(9, root.draw_stack()) << "alone again, the root's own result";
    EXPECT_EQ((lines{"root draw"}), take());
}

TEST_F(stack, a_subwindow_added_while_dispatching_queues_behind_the_front) {
    // This window adds another to its parent's list while the parent is waiting for its answer, so
    // the parent must not rely on iterators or positions that the insertion could spoil.
    struct opener : probe_window {
        window* parent;
        opener(std::vector<std::string>* l, window* p) : probe_window("opener", l), parent(p) {}
        int handle_input(const SDL_Event& e) override {
            parent->add_subwindow(new probe_window("late", log));
            // The base answers 0, so this is 1: the window closes in the same event in which it
            // opened the new one. The parent has to remove the one that answered and keep "late".
            return probe_window::handle_input(e) + 1;
        }
    };
    root.add_subwindow(new opener(&log, &root));
    root.dispatch_input(key(SDLK_a));
    EXPECT_EQ((lines{"opener input", "opener destroyed"}), take());
    ASSERT_EQ(1u, root.subwindow_count());
    root.draw_stack();
    EXPECT_EQ((lines{"root compose", "late draw"}), take());
}

TEST_F(stack, notify_all_stops_below_a_window_that_answers) {
    // The tree is root with a and b, and a1 over a. Messages go down it depth first, and unlike
    // events they also reach b, which is waiting.
    probe_window* a = open("a", root);
    open("b", root);
    open("a1", *a);
    EXPECT_EQ(0, root.notify_all(3));
    EXPECT_EQ((lines{"root notify 3", "a notify 3", "a1 notify 3", "b notify 3"}), take());
    // An answer from a keeps the message from a1 beneath it, but its neighbour b still gets it.
    // Nothing is destroyed by such an answer.
    a->notify_result = 2;
    EXPECT_EQ(0, root.notify_all(5));
    EXPECT_EQ((lines{"root notify 5", "a notify 5", "b notify 5"}), take());
    // A refresh has no answer, so a1 is reached again although a still has a notify_result of 2.
    root.refresh_all();
    EXPECT_EQ((lines{"root refresh", "a refresh", "a1 refresh", "b refresh"}), take());
}

TEST(window_stack, destroying_a_window_destroys_its_open_subwindows) {
    std::vector<std::string> log;
    {
        auto* root = new probe_window("root", &log);
        auto* dialog = new probe_window("dialog", &log);
        root->add_subwindow(dialog);
        root->add_subwindow(new probe_window("queued", &log));
        dialog->add_subwindow(new probe_window("inner", &log));
        // The body of the root's destructor logs first, then the base class destroys the
        // subwindows in order, each with what is open over it. That puts "inner" before "queued".
        delete root;
    }
    // ASan reports any window left behind; the log shows each one went.
    EXPECT_EQ((lines{"root destroyed", "dialog destroyed", "inner destroyed", "queued destroyed"}),
              log);
}

TEST(window_stack, base_notify_and_refresh_do_nothing) {
    // Overrides only what it needs to be created, so the calls below run the base versions of
    // notify and refresh.
    struct bare : window {
        bare() : window(gui_test::screen()) {}
        int handle_input(const SDL_Event&) override { return 0; }
        int draw() override { return 0; }
    } w;
    EXPECT_EQ(0, w.notify_all(1));
    w.refresh_all();
    EXPECT_EQ(screen(), w.screen);
}

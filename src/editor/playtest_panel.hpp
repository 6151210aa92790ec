// The play-test's panel: the mean score per round as a chart (a line per civilization in its
// colour, drawn by the same code as the map tool's chart), the table of each civilization's
// figures at the games' end, and the imbalance with what stands out.
#pragma once

#include "engine/playtest_run.hpp"
#include "graphics/label_cache.hpp"
#include "graphics/surface_ptr.hpp"
#include "gui/widget_window.hpp"

#include <functional>
#include <string>
#include <vector>

class playtest_panel : public widget_window {
public:
    static constexpr int panel_w = 820;
    static constexpr int row_h = 16;
    static constexpr int chart_h = 240; // at most; less on a low screen
    static constexpr int chart_min_h = 120;

    // Escape, Return and "Close" close it; P closes it and runs hide (the overlay goes too).
    playtest_panel(SDL_Surface* screen, TTF_Font* font, const playtest_run_result& result,
                   const std::function<void()>& hide);

    int draw() override; // 1 when the flip fails
    void screen_resized(SDL_Surface* new_screen, int old_w, int old_h) override;

    // The table's rows as text, a vector of cells per civilization (for the tests and the
    // drawing alike): name, rank, score, cities, population, food, production, commerce,
    // science, land, advances, what stands out.
    static std::vector<std::string> header();
    std::vector<std::vector<std::string>> rows() const;
    const std::string& imbalance_line() const { return imbalance; }
    // Where the chart lies on the screen.
    rect chart_area() const;

private:
    playtest_summary summary;
    std::string title, imbalance;
    surface_ptr chart;
    label_cache texts;
    int rows_shown = 0; // the civilizations that fit below the chart
    void lay_out();
    void draw_table(int top);
};

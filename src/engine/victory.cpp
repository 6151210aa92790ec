// The three ways to win: the last civilization standing, owning more than four fifths of
// the owned land, or the best score when the round limit is reached.
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "world/map.hpp"

#include <cstdio>

namespace {

bool standing(const civilization* c) {
    return c && !c->eliminated();
}

} // namespace

int game_container::dominating_civ() const {
    if (!game_map)
        return -1;
    // The map keeps the count of each owner's land as it changes hands.
    long long total = 0;
    for (std::size_t i = 0; i < civs.size(); ++i)
        total += game_map->owned_land(int(i));
    if (total == 0)
        return -1;
    for (std::size_t i = 0; i < civs.size(); ++i)
        if (civs[i] && double(game_map->owned_land(int(i))) / double(total) > double(0.8f))
            return int(i);
    return -1;
}

void game_container::check_for_victory() {
    if (winning_civ != -1 || civs.empty())
        return;
    if (round_number < round_limit) {
        int left = 0, last = -1;
        for (std::size_t i = 0; i < civs.size(); ++i)
            if (standing(civs[i])) {
                ++left;
                last = int(i);
            }
        if (left == 1) {
            winning_civ = last;
            victory_type = 2;
            if (console)
                std::fprintf(console, "Win by elimination: %s!\n",
                             civs[std::size_t(last)]->civname.c_str());
            return;
        }
        const int dominating = dominating_civ();
        if (dominating >= 0) {
            winning_civ = dominating;
            victory_type = 3;
            if (console)
                std::fprintf(console, "Win by domination: %s!\n",
                             civs[std::size_t(dominating)]->civname.c_str());
        }
        return;
    }
    // The round limit: the best score, civilization 0 keeping ties.
    std::size_t best = 0;
    while (best < civs.size() && !civs[best])
        ++best;
    if (best == civs.size())
        return;
    for (std::size_t i = best + 1; i < civs.size(); ++i)
        if (standing(civs[i]) && civs[i]->get_points() > civs[best]->get_points())
            best = i;
    winning_civ = int(best);
    victory_type = 1;
    if (console)
        std::fprintf(console, "Win by score: %s - %d points!\n", civs[best]->civname.c_str(),
                     civs[best]->get_points());
}

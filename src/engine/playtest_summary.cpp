// Means, spreads, ranks, reasons and the imbalance over a play-test's games.
#include "engine/playtest_summary.hpp"

#include "engine/civilization.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Boils the games down to figures for each civilization and a verdict on the whole.
// summarize_playtest first fills every civilization's means, then ranks them by mean score and
// weighs the imbalance, and last marks those that stand out from the ranked ones' mean. Figures at
// the games' end pass through measure, which divides the squares by n and not n - 1: the values 2
// and 4 give mean 3 and spread 1. Without values it returns an untouched measure.
playtest_measure measure(const std::vector<double>& values) {
    playtest_measure m;
    if (values.empty())
        return m;
    const double n = double(values.size());
    m.mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
    double squares = 0;
    for (double v : values)
        squares += (v - m.mean) * (v - m.mean);
    m.spread = std::sqrt(squares / n);
    return m;
}

// The mean and spread of one figure at each game's end.
template <class Field>
playtest_measure final_measure(const std::vector<playtest_game_result>& games, int civ,
                               Field field) {
    // A game whose list is too short to hold civ adds no value, so it does not pull the mean
    // towards 0.
    std::vector<double> values;
    for (const playtest_game_result& g : games)
        if (std::size_t(civ) < g.civs.size())
            values.push_back(double(field(g.civs[std::size_t(civ)].last())));
    return measure(values);
}

void fill_figures(playtest_civ_summary& s, const std::vector<playtest_game_result>& games,
                  int rounds) {
    const int c = s.civ;
    s.cities = final_measure(games, c, [](const playtest_figures& f) { return f.cities; });
    s.population = final_measure(games, c, [](const playtest_figures& f) { return f.population; });
    s.food = final_measure(games, c, [](const playtest_figures& f) { return f.food; });
    s.prod = final_measure(games, c, [](const playtest_figures& f) { return f.prod; });
    s.comm = final_measure(games, c, [](const playtest_figures& f) { return f.comm; });
    s.science = final_measure(games, c, [](const playtest_figures& f) { return f.science; });
    s.land = final_measure(games, c, [](const playtest_figures& f) { return f.land; });
    s.advances = final_measure(games, c, [](const playtest_figures& f) { return f.advances; });
    s.score = final_measure(games, c, [](const playtest_figures& f) { return f.score; });
    // Summed over every round of every game, unlike the figures above, which look only at the last
    // round.
    long long food = 0, city_rounds = 0, without_site = 0;
    s.score_per_round.assign(std::size_t(std::max(rounds, 0)), 0.0);
    for (const playtest_game_result& g : games) {
        if (std::size_t(c) >= g.civs.size())
            continue;
        const playtest_civ_course& course = g.civs[std::size_t(c)];
        for (const playtest_figures& f : course.rounds) {
            food += f.food;
            city_rounds += f.cities;
        }
        without_site += course.settlers_without_site;
        // A game that ended early keeps its last score for the rounds it did not play.
        for (std::size_t r = 0; r < s.score_per_round.size(); ++r) {
            const playtest_figures& f = r < course.rounds.size() ? course.rounds[r] : course.last();
            // Each game adds its share of the mean: scores of 10 and 20 in two games add 5 and 10,
            // giving 15.
            s.score_per_round[r] += double(f.score) / double(games.size());
        }
    }
    // A ratio of sums, so rounds with more cities weigh more: 6 food from 2 cities, then 12 from
    // 3, give 18 / 5 = 3.6. Without any city it is 0, which find_reasons leaves out.
    s.food_per_city = city_rounds > 0 ? double(food) / double(city_rounds) : 0;
    s.settlers_without_site = games.empty() ? 0 : double(without_site) / double(games.size());
}

// The reasons of every ranked civilization that stands out from the ranked ones' mean.
void find_reasons(playtest_summary& s) {
    double cities = 0, food_per_city = 0, without_site = 0;
    int ranked = 0, fed = 0;
    for (const playtest_civ_summary& c : s.civs) {
        if (!c.ranked)
            continue;
        ++ranked;
        cities += c.cities.mean;
        without_site += c.settlers_without_site;
        // Civilizations without a food figure are left out of the food mean, which therefore has a
        // divisor of its own.
        if (c.food_per_city > 0) {
            ++fed;
            food_per_city += c.food_per_city;
        }
    }
    if (ranked == 0)
        return;
    cities /= ranked;
    without_site /= ranked;
    if (fed > 0)
        food_per_city /= fed;
    for (playtest_civ_summary& c : s.civs) {
        if (!c.ranked)
            continue;
        // The mean includes the civilization itself. With a mean of 4 cities, 1.9 is marked and 2
        // is not.
        if (c.cities.mean < cities / 2)
            c.reasons |= playtest_no_room;
        // With a mean of 3 food per city, anything below 2 is marked.
        if (c.food_per_city > 0 && c.food_per_city < food_per_city * 2 / 3)
            c.reasons |= playtest_poor_land;
        // At least one settler per game is asked for, or a mean of 0 would mark everyone. With two
        // ranked civilizations at 2 and 0 the mean is 1 and the first is marked; at 3 and 1 the
        // mean is 2 and neither is.
        if (c.settlers_without_site >= 1 && c.settlers_without_site >= without_site * 2)
            c.reasons |= playtest_blocked;
    }
}

void rank_and_weigh(playtest_summary& s) {
    std::vector<playtest_civ_summary*> order;
    for (playtest_civ_summary& c : s.civs)
        if (c.ranked)
            order.push_back(&c);
    // A stable sort keeps equal scores in civilization order, so ties get different ranks but the
    // same ones each time.
    std::stable_sort(order.begin(), order.end(),
                     [](const playtest_civ_summary* a, const playtest_civ_summary* b) {
                         return a->score.mean > b->score.mean;
                     });
    double total = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i]->rank = int(i) + 1;
        total += order[i]->score.mean;
    }
    // Ranks are already set at this point; only the imbalance is left at its default, as there is
    // nothing to compare or the mean would not be a positive divisor.
    if (order.size() < 2 || total <= 0)
        return;
    const double mean = total / double(order.size());
    // Mean scores of 120, 100 and 80 give (120 - 80) / 100 = 0.4.
    s.imbalance = (order.front()->score.mean - order.back()->score.mean) / mean;
    s.imbalanced = s.imbalance > playtest_imbalance_limit;
}

} // namespace

std::string playtest_reason_text(int reasons) {
    std::string out;
    // Reasons are bits and may combine; they are listed in the order of this table, as in "no
    // room, blocked".
    const struct {
        int bit;
        const char* text;
    } names[] = {{playtest_no_room, "no room"},
                 {playtest_poor_land, "poor land"},
                 {playtest_blocked, "blocked"}};
    for (const auto& n : names)
        if (reasons & n.bit)
            out += (out.empty() ? "" : ", ") + std::string(n.text);
    return out;
}

int playtest_summary::ranked() const {
    return int(std::count_if(civs.begin(), civs.end(),
                             [](const playtest_civ_summary& c) { return c.ranked; }));
}

playtest_summary summarize_playtest(const std::vector<playtest_game_result>& games, int rounds,
                                    const std::vector<civilization*>& civs) {
    playtest_summary s;
    s.games = int(games.size());
    s.rounds = rounds;
    // The first game decides how many civilizations there are, so indexing its list by i below
    // stays in range.
    const std::size_t count = games.empty() ? civs.size() : games.front().civs.size();
    for (std::size_t i = 0; i < count; ++i) {
        playtest_civ_summary c;
        c.civ = int(i);
        // civs may be shorter than the games' lists or hold null entries; such a civilization gets
        // a numbered name and grey.
        const civilization* t = i < civs.size() ? civs[i] : nullptr;
        c.name = t ? t->civname : "civilization " + std::to_string(i);
        c.col = t ? t->col : color{128, 128, 128};
        if (!games.empty())
            c.note = games.front().civs[i].note;
        // The note comes from the first game alone, and without games nobody is ranked.
        c.ranked = !games.empty() && c.note != playtest_no_start;
        fill_figures(c, games, rounds);
        s.civs.push_back(c);
    }
    // Runs only once s.civs is complete, because it holds pointers to the elements, which a later
    // push_back could move.
    rank_and_weigh(s);
    find_reasons(s);
    return s;
}

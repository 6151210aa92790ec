// The play-test report as text: the games, a table of the civilizations' figures (mean
// and spread at the games' end), the imbalance and the reasons.
#include "engine/playtest_summary.hpp"

#include <cstdarg>
#include <cstdio>

namespace {

// Builds the report by appending formatted pieces to one string: a line for each game, a table
// with a row for each civilization, then the imbalance and the remarks. The pieces pass through a
// fixed buffer, so one call adds at most 511 characters. The imbalance line and a civilization's
// remarks come from functions of their own, which return their text without a line end, and the
// report adds it.
__attribute__((format(printf, 2, 3))) void add(std::string& out, const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    out += line;
}

const char* victory_name(int type) {
    switch (type) {
    case 1:
        return "score";
    case 2:
        return "elimination";
    case 3:
        return "domination";
    }
    return "nothing";
}

// An index outside the summary's civilizations, such as a winner of -1, reads as nobody.
std::string civ_label(const playtest_summary& s, int civ) {
    if (civ >= 0 && std::size_t(civ) < s.civs.size())
        return s.civs[std::size_t(civ)].name;
    return "nobody";
}

// A mean of 12.34 with a spread of 1.5 gives 12.3+-1.5.
std::string cell(const playtest_measure& m) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f+-%.1f", m.mean, m.spread);
    return text;
}

} // namespace

std::string playtest_imbalance_text(const playtest_summary& s) {
    const playtest_civ_summary* best = nullptr;
    const playtest_civ_summary* worst = nullptr;
    for (const playtest_civ_summary& c : s.civs)
        if (c.ranked) {
            // Rank 1 is the best and the highest rank the worst, so the order of s.civs does not
            // matter here.
            if (c.rank == 1)
                best = &c;
            if (!worst || c.rank > worst->rank)
                worst = &c;
        }
    std::string out;
    if (s.ranked() < 2 || !best || !worst) {
        add(out, "imbalance: not measured (%d civilization%s with a start)", s.ranked(),
            s.ranked() == 1 ? "" : "s");
    } else {
        // The imbalance is a fraction of the mean score, so 0.4 prints as 40.0%. The 25% is
        // written into the text, so it has to be kept in step with playtest_imbalance_limit.
        add(out, "imbalance: %.1f%% (best %s %.1f, worst %s %.1f): %s", s.imbalance * 100,
            best->name.c_str(), best->score.mean, worst->name.c_str(), worst->score.mean,
            s.imbalanced ? "imbalanced, above 25%" : "balanced");
    }
    return out;
}

std::string playtest_civ_remarks(const playtest_civ_summary& c) {
    std::string why = playtest_reason_text(c.reasons);
    // Only a ranked civilization gets its note here, since the table already prints the note of an
    // unranked one in place of its figures.
    if (c.ranked && c.note != playtest_can_play)
        why = playtest_note_text(c.note) + (why.empty() ? "" : "; " + why);
    return why;
}

std::string playtest_report_text(const playtest_summary& s,
                                 const std::vector<playtest_game_result>& games) {
    std::string out;
    add(out, "play-test: %d game%s of %d rounds\n", s.games, s.games == 1 ? "" : "s", s.rounds);
    for (const playtest_game_result& g : games) {
        add(out, "game %d (seed %u): ", g.index + 1, unsigned(g.seed));
        // The order of the cases matters: a cancelled game is reported as such before its winner
        // is looked at, and an early end comes before the plain win because it names the round.
        if (g.cancelled)
            add(out, "cancelled after round %d\n", g.rounds_played);
        else if (g.ended_early)
            add(out, "ended early in round %d, won by %s by %s\n", g.rounds_played,
                victory_name(g.victory_type), civ_label(s, g.winner).c_str());
        else if (g.winner >= 0)
            add(out, "%d rounds, won by %s by %s\n", g.rounds_played, victory_name(g.victory_type),
                civ_label(s, g.winner).c_str());
        else
            add(out, "%d rounds, no winner\n", g.rounds_played);
    }
    // The column widths here must match those of the row format below, or headings and figures
    // drift apart.
    add(out, "%-16s %4s %14s %12s %12s %12s %12s %12s %12s %12s %10s %9s %7s\n", "civilization",
        "rank", "score", "cities", "population", "food", "production", "commerce", "science",
        "land", "advances", "food/city", "no site");
    for (const playtest_civ_summary& c : s.civs) {
        if (!c.ranked) {
            add(out, "%-16s %4s %s\n", c.name.c_str(), "-", playtest_note_text(c.note));
            continue;
        }
        add(out, "%-16s %4d %14s %12s %12s %12s %12s %12s %12s %12s %10s %9.2f %7.2f\n",
            c.name.c_str(), c.rank, cell(c.score).c_str(), cell(c.cities).c_str(),
            cell(c.population).c_str(), cell(c.food).c_str(), cell(c.prod).c_str(),
            cell(c.comm).c_str(), cell(c.science).c_str(), cell(c.land).c_str(),
            cell(c.advances).c_str(), c.food_per_city, c.settlers_without_site);
    }
    out += playtest_imbalance_text(s) + "\n";
    for (const playtest_civ_summary& c : s.civs) {
        const std::string why = playtest_civ_remarks(c);
        if (!why.empty())
            add(out, "  %s: %s\n", c.name.c_str(), why.c_str());
    }
    return out;
}

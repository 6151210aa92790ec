// Fights between two units: the city defence bonus, the odds with every bonus, and one
// fight decided by the game's random source.
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "world/city.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// v times a factor, truncated toward zero and held between 0 and INT_MAX: rule files may
// hold any strength or bonus, and a bonus below -100 percent leaves no strength rather than
// a negative one that squaring would turn into a large value.
int scaled(int v, double factor) {
    const double r = double(v) * factor;
    if (r >= double(INT_MAX))
        return INT_MAX;
    if (!(r > 0.0))
        return 0;
    return int(r);
}

int squared(int v) {
    const long long s = (long long)v * v;
    return s > INT_MAX ? INT_MAX : int(s);
}

double percent_factor(int percent) {
    return (double(percent) + 100.0) / 100.0;
}

} // namespace

int game_container::city_defence_bonus(const unit* defender) const {
    if (!defender || !game_map)
        return 0;
    const city* c = game_map->city_on_spot(defender->xpos, defender->ypos);
    if (!c)
        return 0;
    // The largest bonus of the buildings found in the table, negative ones included; a city
    // with none of them known defends with no bonus.
    bool found = false;
    int best = 0;
    for (unsigned int id : c->built_improvements) {
        auto it = city_improvements.find(id);
        if (it == city_improvements.end())
            continue;
        best = found ? std::max(best, it->second.defense_bonus) : it->second.defense_bonus;
        found = true;
    }
    return best;
}

bool game_container::combat_odds(const unit* attacker, const unit* defender, int& attack,
                                 int& defence) const {
    if (!attacker || !defender || !game_map || !attacker->uconf || !defender->uconf)
        return false;
    const int bonus = city_defence_bonus(defender);
    if (game_map->xdist(attacker->xpos, defender->xpos) > 1 ||
        game_map->ydist(attacker->ypos, defender->ypos) > 1 || attacker->max_strength() == 0 ||
        attacker->strength == 0 || defender->strength == 0)
        return false;
    const unit_configuration& at = *attacker->uconf;
    const unit_configuration& dt = *defender->uconf;
    int a = attacker->strength;
    int d = defender->max_strength() == 0 ? 0 : defender->strength;
    const bool in_city = game_map->city_on_spot(defender->xpos, defender->ypos) != nullptr;
    for (const unit_bonus& b : at.bonuses)
        if ((b.bonus_type == bonus_against_class && (b.unit_class & dt.unit_class) != 0) ||
            (b.bonus_type == bonus_against_city && in_city))
            a = scaled(a, percent_factor(b.bonus_amount));
    for (const unit_bonus& b : dt.bonuses)
        if (b.bonus_type == bonus_against_class && (b.unit_class & at.unit_class) != 0)
            d = scaled(d, percent_factor(b.bonus_amount));
    if (attacker->veteran)
        a = scaled(a, 1.5);
    if (defender->veteran)
        d = scaled(d, 1.5);
    if (d != 0) {
        d = scaled(d, percent_factor(bonus));
        if (defender->fortified)
            d = scaled(d, 2.0);
        if (game_map->has_river(defender->xpos, defender->ypos))
            d = scaled(d, 1.25);
    }
    attack = squared(a);
    defence = squared(d);
    return true;
}

void game_container::combat(unit* attacker, unit* defender) {
    int attack = 0, defence = 0;
    if (!combat_odds(attacker, defender, attack, defence))
        return;
    if (defence == 0) {
        defender->strength = 0; // a unit that cannot fight loses without a fight
        return;
    }
    // Negative values (from negative bonuses) count as nothing.
    const unsigned long long av = attack > 0 ? unsigned(attack) : 0;
    const unsigned long long dv = defence > 0 ? unsigned(defence) : 0;
    const unsigned long long r = (unsigned long long)unsigned(draw_random()) % (av + dv);
    if (console)
        std::fprintf(console, "Combat on (%d, %d) - chances: (%d vs %d - %3.2f) - ", defender->xpos,
                     defender->ypos, attack, defence, double(attack) / (double(attack) + defence));
    if (r < av) {
        attacker->strength =
            std::max(1LL, (long long)((r + 1) * unsigned(attacker->strength) / av));
        defender->strength = 0;
        if (console)
            std::fprintf(console, "attacker won\n");
    } else {
        attacker->strength = 0;
        defender->strength =
            int(std::max(1LL, (long long)(r - av + 1) * defender->strength / (long long)dv));
        if (console)
            std::fprintf(console, "defender won\n");
    }
}

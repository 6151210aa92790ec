// The game state: construction, civilizations, lookups, forecasts, observers, diplomacy
// and governments.
#include "engine/game_container.hpp"

#include "engine/action_listener.hpp"
#include "engine/civilization.hpp"
#include "engine/diplomat.hpp"
#include "engine/saturating.hpp"
#include "world/city.hpp"

// Keeps the state of a game and answers questions about it. Civilizations are reached mostly
// through civ_at, which turns a bad index into null, so forecasts and diplomacy need only a null
// test. Forecasts ask the owning civilization for a city's yields and turn the missing amount into
// rounds with one shared helper. War and peace are written to both sides, and governments are
// handed out as pointers into the game's own table.
game_container::game_container()
    : current_civ(0), game_map(nullptr), round_number(0), road_moves(1337), food_per_citizen(1337),
      anarchy_period(0), round_limit(0), winning_civ(-1), victory_type(0) {}

game_container::game_container(const unit_configuration_map& uconfs, const advance_map& advs,
                               const city_improvement_map& improvs, const government_map& govs,
                               map* m, int road_moves_, int food_per_citizen_, int anarchy_period_,
                               int round_limit_)
    : unit_confs(uconfs), advances(advs), city_improvements(improvs), governments(govs),
      current_civ(0), game_map(m), round_number(0), road_moves(road_moves_),
      food_per_citizen(food_per_citizen_), anarchy_period(anarchy_period_),
      round_limit(round_limit_), winning_civ(-1), victory_type(0) {}

void game_container::add_civilization(civilization* c) {
    if (!c)
        return;
    // The position in civs must match the civilization's id, because civ_at is called with ids;
    // add civilizations in id order.
    civs.push_back(c);
    current_civ = 0;
    refresh_all_civs();
}

void game_container::refresh_all_civs() {
    for (civilization* c : civs)
        if (c) // a damaged saved game may hold a null entry
            c->refill_moves();
}

// The pointer leads into unit_confs and is valid only while that entry exists.
const unit_configuration* game_container::get_unit_configuration(int id) const {
    auto it = unit_confs.find(id);
    return it == unit_confs.end() ? nullptr : &it->second;
}

// The result can also be null for a valid index, if the list holds a null entry there.
civilization* game_container::civ_at(int index) const {
    return index >= 0 && std::size_t(index) < civs.size() ? civs[std::size_t(index)] : nullptr;
}

namespace {

// Rounds until missing is covered at per_round a round: 0 never, 1 when nothing is missing.
// Wide, since loaded stores may hold any int.
int rounds_to_cover(long long missing, long long per_round) {
    // Tested first, so a city with no income gets 0 even when its store already covers the cost.
    if (per_round <= 0)
        return 0;
    if (missing <= 0)
        return 1;
    // Rounds up: 10 missing at 4 a round is 13 / 4, so 3 rounds.
    return saturated((missing + per_round - 1) / per_round);
}

} // namespace

int game_container::city_growth_turns(const city& c) const {
    const civilization* owner = civ_at(c.civ_id);
    if (!owner)
        return 0;
    int food, prod, comm;
    owner->city_yields(c, food, prod, comm);
    // Growth takes 10 food per citizen. A city of size 3 with 12 stored lacks 18; a yield of 10
    // less 6 eaten leaves 4 a round, which gives 5 rounds.
    return rounds_to_cover((long long)c.city_size * 10 - c.stored_food,
                           food - (long long)c.city_size * food_per_citizen);
}

namespace {

int production_turns(const game_container& g, const city& c, int cost) {
    const civilization* owner = g.civ_at(c.civ_id);
    if (!owner)
        return 0;
    int food, prod, comm;
    owner->city_yields(c, food, prod, comm);
    // A cost of 40 with 10 stored and 7 shields a round gives 36 / 7, so 5 rounds.
    return rounds_to_cover((long long)cost - c.stored_prod, prod);
}

} // namespace

int game_container::city_production_turns(const city& c, const unit_configuration& uc) const {
    return production_turns(*this, c, uc.production_cost);
}

int game_container::city_production_turns(const city& c, const city_improvement& ci) const {
    return production_turns(*this, c, ci.cost);
}

int game_container::city_production_turns(const city& c, const city_production& cp) const {
    if (cp.current_production_id < 0)
        return 0;
    // The flag picks the table, as the id alone doesn't tell a unit from an improvement.
    if (cp.current_production_unit) {
        auto it = unit_confs.find(cp.current_production_id);
        return it == unit_confs.end() ? 0 : city_production_turns(c, it->second);
    }
    auto it = city_improvements.find(static_cast<unsigned int>(cp.current_production_id));
    return it == city_improvements.end() ? 0 : city_production_turns(c, it->second);
}

// Gives -1 both when current_civ is past the end and when the current entry is null.
int game_container::current_civ_id() const {
    return current_civ < civs.size() && civs[current_civ] ? int(civs[current_civ]->civ_id) : -1;
}

bool game_container::game_over() const {
    // Reaching the round limit ends the game even while winning_civ is still -1.
    return winning_civ != -1 || round_number >= round_limit;
}

void game_container::add_action_listener(action_listener* l) {
    // Duplicates aren't filtered: a listener added twice is told twice.
    action_listeners.push_back(l);
}

void game_container::remove_action_listener(action_listener* l) {
    action_listeners.remove(l);
}

void game_container::broadcast_action(const visible_move_action& a) {
    // A copy, so that a listener may unregister itself while being told.
    const std::list<action_listener*> listeners = action_listeners;
    // A listener that another one unregisters during this loop is still called, so it must stay
    // alive until the broadcast ends.
    for (action_listener* l : listeners)
        l->handle_action(a);
}

void game_container::add_diplomat(int civ_id, diplomat* d) {
    diplomats[civ_id] = d;
}

bool game_container::suggest_peace(int civ, int other) {
    // No diplomat, a null one and a refusal all give false and leave the relationship as it was.
    auto it = diplomats.find(other);
    if (it == diplomats.end() || !it->second || !it->second->peace_suggested(civ))
        return false;
    make_peace(civ, other);
    return true;
}

// Both sides are set to keep the relationship mutual; if one index is unknown, the other side is
// still changed.
void game_container::declare_war(int civ, int other) {
    if (civilization* c = civ_at(civ))
        c->set_war(other);
    if (civilization* o = civ_at(other))
        o->set_war(civ);
}

void game_container::make_peace(int civ, int other) {
    if (civilization* c = civ_at(civ))
        c->set_peace(other);
    if (civilization* o = civ_at(other))
        o->set_peace(civ);
}

bool game_container::at_war(int civ, int other) const {
    const civilization* c = civ_at(civ);
    // Reads only civ's side, which is enough while changes go through declare_war and make_peace.
    // An unknown civ counts as not at war.
    return c && c->get_relationship(other) == relationship_war;
}

void game_container::set_government(civilization* c, unsigned int gov_id) {
    auto it = governments.find(gov_id);
    // The civilization receives a pointer into governments, so the entry must outlive its use.
    if (c && it != governments.end())
        c->set_government(&it->second);
}

void game_container::start_revolution(civilization* c) {
    if (!c)
        return;
    // If the table has no anarchy government, the old one stays, yet the anarchy period still
    // starts.
    set_government(c, anarchy_government_id);
    c->start_anarchy(anarchy_period);
}

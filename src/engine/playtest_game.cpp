// A play-test game: its own map copy, game state and civilizations; the starts; a round.
#include "engine/playtest_game.hpp"

#include "engine/civilization.hpp"
#include "world/city.hpp"
#include "world/tile_layers.hpp"
#include "world/unit.hpp"

const char* playtest_note_text(playtest_start_note n) {
    switch (n) {
    case playtest_no_start:
        return "no start position";
    case playtest_start_on_water:
        return "start on water";
    case playtest_no_settler_type:
        return "the ruleset has no settler unit type";
    case playtest_start_unfounded:
        return "no city may be founded on the start";
    case playtest_cannot_move:
        return "its settlers cannot move";
    case playtest_can_play:
        break;
    }
    return "";
}

// The static zero record gives the reference something to refer to before any round is played. A
// reference to a real entry may dangle once another round is appended.
const playtest_figures& playtest_civ_course::last() const {
    static const playtest_figures none;
    return rounds.empty() ? none : rounds.back();
}

namespace {

// The map's tiles without anything the game put on them.
map bare_copy(const map& source) {
    map m(source.size_x(), source.size_y(), source.resconf, source.rmap);
    copy_edited_layers(source, m, false); // the game's civilizations own no land yet
    // A tile layer of a damaged map may be smaller than the terrain; a game needs them all.
    if (m.improv_map.size_x != m.size_x() || m.improv_map.size_y != m.size_y())
        m.improv_map = buf2d<int>(m.size_x(), m.size_y(), 0);
    if (m.res_map.size_x != m.size_x() || m.res_map.size_y != m.size_y())
        m.res_map = buf2d<int>(m.size_x(), m.size_y(), 0);
    if (m.river.size_x != m.size_x() || m.river.size_y != m.size_y())
        m.river = buf2d<bool>(m.size_x(), m.size_y(), false);
    m.recount_land();
    return m;
}

// The first unit type in key order that passes the test, or -1.
template <class Test> int first_unit_type(const unit_configuration_map& units, Test test) {
    for (const auto& entry : units)
        if (test(entry.second))
            return entry.first;
    return -1;
}

} // namespace

playtest_figures measure_civilization(const civilization& civ, const map& world) {
    playtest_figures f;
    f.cities = int(civ.cities.size());
    for (const auto& entry : civ.cities) {
        const city& c = *entry.second;
        f.population += c.city_size;
        // Zeroed for each city, so one city's yields cannot leak into the next one's sum.
        int food = 0, prod = 0, comm = 0;
        civ.city_yields(c, food, prod, comm);
        f.food += food;
        f.prod += prod;
        f.comm += comm;
    }
    f.science = civ.science_income;
    f.land = int(world.owned_land(int(civ.civ_id)));
    f.advances = int(civ.researched_advances.size());
    f.score = civ.points;
    return f;
}

playtest_game::playtest_game(const map& source, const playtest_ruleset& rules, int rounds,
                             std::uint32_t seed)
    : world_(bare_copy(source)), rounds_(rounds) {
    // Empty tables stand in for ruleset parts left null. They are static, so they outlive the game
    // even if it keeps references to them.
    static const unit_configuration_map no_units;
    static const advance_map no_advances;
    static const city_improvement_map no_improvements;
    static const government_map no_governments;
    game_ = std::make_unique<game_container>(
        rules.units ? *rules.units : no_units, rules.advances ? *rules.advances : no_advances,
        rules.improvements ? *rules.improvements : no_improvements,
        rules.governments ? *rules.governments : no_governments, &world_, playtest_road_moves,
        playtest_food_per_citizen, playtest_anarchy_period, rounds);
    // Seeded before civilizations and units exist, so whatever they draw already comes from the
    // seeded sequence.
    game_->random.seed(seed);
    game_->console = nullptr;
    result_.seed = seed;
    // The entry with the lowest key, or null when the ruleset has no governments.
    const government* first =
        game_->governments.empty() ? nullptr : &game_->governments.begin()->second;
    const std::vector<civilization*> none;
    const std::vector<civilization*>& templates = rules.civs ? *rules.civs : none;
    // A null template still yields a civilization, so ids match the ruleset's positions: a null at
    // index 2 becomes a grey "civilization 2" without city names.
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const civilization* t = templates[i];
        static const std::vector<std::string> no_names;
        const std::vector<std::string>& names = t ? t->city_names : no_names;
        civs_.push_back(std::make_unique<civilization>(
            t ? t->civname : "civilization " + std::to_string(i), unsigned(i),
            t ? t->col : color{128, 128, 128}, &world_, names.begin(), names.end(),
            &game_->city_improvements, first, false));
        // The game gets a raw pointer; civs_ stays the owner.
        game_->add_civilization(civs_.back().get());
    }
    place_starts(rules);
}

// Left to member order, civs_ would be destroyed before game_, which was given raw pointers to its
// elements. The body turns that order round, and world_, declared first, still goes last.
playtest_game::~playtest_game() {
    // Civilizations delete their units and cities; the game state and the map own neither.
    game_.reset();
    civs_.clear();
}

void playtest_game::place_starts(const playtest_ruleset&) {
    const unit_configuration_map& units = game_->unit_confs;
    // Both searches skip sea and ocean units because the starts are on land, and give -1 when no
    // type fits.
    const int settler = first_unit_type(units, [](const unit_configuration& u) {
        return u.settler && !u.sea_unit && !u.ocean_unit;
    });
    const int military = first_unit_type(units, [](const unit_configuration& u) {
        return u.max_strength != 0 && !u.sea_unit && !u.ocean_unit;
    });
    // Sized before the loop, so the references taken inside it stay valid.
    policies_.resize(civs_.size());
    result_.civs.resize(civs_.size());
    for (std::size_t i = 0; i < civs_.size(); ++i) {
        playtest_policy& p = policies_[i];
        playtest_civ_course& course = result_.civs[i];
        p.civ = course.civ = int(i);
        p.settler_type = settler;
        p.military_type = military;
        civilization& civ = *civs_[i];
        const coord start = world_.get_civ_start_position(int(i));
        const int t = world_.get_terrain(start.x, start.y);
        // A civilization turned away here or by the next two checks gets no units and started
        // stays false, but it keeps its index, its turns and its figures.
        if (start.x < 0 || t == -1) {
            course.note = playtest_no_start;
            continue;
        }
        if (world_.resconf.is_water(t)) {
            course.note = playtest_start_on_water;
            continue;
        }
        if (settler < 0) {
            course.note = playtest_no_settler_type;
            continue;
        }
        const unit_configuration* type = game_->get_unit_configuration(settler);
        unit* u = civ.add_unit(settler, start.x, start.y, type, playtest_road_moves);
        // Indexing creates the settler's plan. The on_start flag makes the policy try to found a
        // city on the spot before it searches for a site.
        p.settlers[unsigned(u->unit_id)].on_start = true;
        course.started = true;
        // The note does not hold the civilization back: started remains true, and a settler with
        // moves can walk to another site, while one with none is noted as unable to move.
        if (!world_.can_found_city_on(start.x, start.y))
            course.note = type->max_moves > 0 ? playtest_start_unfounded : playtest_cannot_move;
        // Without a military type explorer stays 0, which the policy takes as no explorer.
        if (military >= 0) {
            unit* guard =
                civ.add_unit(military, start.x, start.y, game_->get_unit_configuration(military),
                             playtest_road_moves);
            p.explorer = unsigned(guard->unit_id);
        }
    }
    // New units move from the next round on; the first turn is already theirs.
    game_->refresh_all_civs();
}

bool playtest_game::over() const {
    return game_->game_over() || result_.cancelled;
}

// An id outside the policies is ignored, so such a turn passes without actions.
void playtest_game::policy_turn(int civ) {
    if (civ >= 0 && std::size_t(civ) < policies_.size())
        policies_[std::size_t(civ)].play_turn(*game_);
}

// The pointer is stored in every policy, so the double must stay alive until this is called again
// with null.
void playtest_game::time_actions(double* seconds) {
    for (playtest_policy& p : policies_)
        p.action_seconds = seconds;
}

void playtest_game::end_turn(int civ) {
    game_->process_action(civ, action(action_end_of_turn));
}

bool playtest_game::play_round() {
    if (over() || civs_.empty())
        return false;
    // The loop compares against this number to see the round complete. Its guard allows one turn
    // more than there are civilizations, 5 for 4, so it ends even if the number never changes.
    const int round = game_->get_round_number();
    // Every civilization in turn order until the round completes; an eliminated one too
    // (the game passes its turn all the same).
    for (std::size_t guard = 0; guard <= civs_.size() && game_->get_round_number() == round;
         ++guard) {
        const int civ = game_->current_civ_id();
        policy_turn(civ);
        end_turn(civ);
    }
    // Recorded before over() is tested, so the round that ends the game has its figures too.
    record_round();
    record_outcome();
    return !over();
}

// Figures are appended round by round, while settlers_without_site is overwritten because the
// policy already keeps a running total.
void playtest_game::record_round() {
    for (std::size_t i = 0; i < civs_.size(); ++i) {
        result_.civs[i].rounds.push_back(measure_civilization(*civs_[i], world_));
        result_.civs[i].settlers_without_site = policies_[i].settlers_without_site;
    }
}

void playtest_game::record_outcome() {
    result_.rounds_played = game_->get_round_number();
    result_.winner = game_->get_winning_civ();
    result_.victory_type = game_->get_victory_type();
    // With 100 rounds, a domination win (type 3) at round 60 counts as early; a score win (type
    // 1), or a win reached at round 100, does not.
    result_.ended_early =
        result_.winner != -1 && result_.victory_type != 1 && result_.rounds_played < rounds_;
}

playtest_territory playtest_game::territory() const {
    playtest_territory t;
    t.owners = world_.land_map;
    // The marks hold plain values rather than city pointers, so they remain usable after the game
    // has deleted its cities.
    for (const auto& civ : civs_)
        for (const auto& entry : civ->cities)
            t.cities.push_back(playtest_city_mark{coord(entry.second->xpos, entry.second->ypos),
                                                  int(civ->civ_id), entry.second->city_size});
    return t;
}

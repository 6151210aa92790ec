// The checker's rules: tiles, start positions, land masses and the balance of the starts.
#include "engine/map_check.hpp"

#include "engine/civilization.hpp"
#include "rules/sentence_forms.hpp"
#include "world/land_masses.hpp"
#include "world/map.hpp"
#include "world/seeded_map.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>

namespace {

// The tiles a city works at most: its own and the twenty of its work area.
constexpr int city_area_tiles = 21;

// Goes with findings that concern the whole map or a missing start; tiles on a map count from (0,
// 0), so it cannot be mistaken for one.
const coord no_tile(-1, -1);

// Formats findings and appends them to the caller's vector. It keeps a reference, so that vector
// must outlive it, and findings stay in the order the checks add them until check_map sorts them.
class problem_list {
public:
    explicit problem_list(std::vector<map_problem>& out) : out_(out) {}
    // The implicit this counts as argument 1, which makes the format argument 4 and its values
    // argument 5. With the attribute the compiler can check the values against the format;
    // ready-made sentences go through "%s" so that a percent sign in a name is not read as a
    // directive.
    __attribute__((format(printf, 4, 5))) void add(problem_severity s, const coord& tile,
                                                   const char* format, ...) {
        // A longer sentence is cut to 511 characters and the terminator, which can happen to a
        // long list of names.
        char text[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        // The text is copied into a std::string here, so neither the buffer nor the callers'
        // temporary c_str() pointers have to last beyond the call.
        out_.push_back(map_problem{s, tile, text});
    }

private:
    std::vector<map_problem>& out_;
};

// The id is used as an index without a check, so it must be from 0 to civs.size() - 1.
// check_start_owners drops the other ids before the later checks ask for names.
std::string civ_name(const std::vector<civilization*>& civs, int id) {
    const civilization* c = civs[std::size_t(id)];
    if (c && !c->civname.empty())
        return c->civname;
    // Reached for a null entry as well as for an empty name: id 3 then reads "civilization 3".
    return "civilization " + std::to_string(id);
}

// "A", "A and B", "A, B and C".
std::string name_list(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // With three names, i = 1 puts ", " before the second and i = 2, the last, puts " and "
        // before the third. With two names the " and " comes at once.
        if (i > 0)
            text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// The range is tested first because t indexes the name table. A slot with an empty name counts as
// a terrain the ruleset lacks.
bool known_terrain(const map& m, int t) {
    return t >= 0 && t < max_terrain_types && !m.resconf.resource_name[t].empty();
}

// Walks the raw layer arrays row by row. A tile of known terrain can give two errors, one for its
// river and one for its resource, since the two tests do not exclude each other.
void check_tiles(const map& m, problem_list& problems) {
    const int w = m.size_x(), h = m.size_y();
    const int* terrain = m.terrain.data.get();
    const int* resources = m.res_map.data.get();
    const bool* rivers = m.river.data.get();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The layers are stored row after row: on a map 80 wide, tile (5, 2) is element 5 + 2
            // * 80 = 165.
            const std::size_t i = std::size_t(x) + std::size_t(y) * std::size_t(w);
            const int t = terrain[i];
            if (!known_terrain(m, t)) {
                problems.add(severity_error, coord(x, y), "terrain %d is not in the ruleset", t);
                // The river and resource rules depend on the terrain, so they mean nothing for a
                // terrain the ruleset does not have.
                continue;
            }
            if (rivers[i] && m.resconf.is_water(t))
                problems.add(severity_error, coord(x, y), "%s",
                             cannot("Rivers", "run", on_terrain(m.resconf, t)).c_str());
            const int r = resources[i];
            // 0 stands for no resource and must be skipped before the lookup, or a plain tile
            // could be reported as having an unknown one.
            if (r == 0)
                continue;
            const auto found = m.rmap.find(r);
            if (found == m.rmap.end())
                problems.add(severity_error, coord(x, y), "resource %d is not in the ruleset", r);
            else if (!found->second.allowed_on(t))
                problems.add(
                    severity_error, coord(x, y), "%s",
                    cannot(found->second.resource_name, "grow", on_terrain(m.resconf, t)).c_str());
        }
}

// The improvement bits of every tile: kinds the terrain does not allow (all of them on
// water), irrigation and a mine together, bits the game does not know.
void check_improvements(const map& m, problem_list& problems) {
    // Pairs an improvement bit with the words that cannot() builds its sentence from, so a further
    // kind needs a row here and its bit in known_bits.
    struct kind {
        int bit;
        const char* subject;
        const char* verb;
    };
    const kind kinds[] = {{improv_road, "Roads", "be built"},
                          {improv_irrigation, "Irrigation", "be laid"},
                          {improv_mine, "Mines", "be dug"}};
    const int known_bits = improv_road | improv_irrigation | improv_mine;
    const int w = m.size_x(), h = m.size_y();
    const int* terrain = m.terrain.data.get();
    const int* improvements = m.improv_map.data.get();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(x) + std::size_t(y) * std::size_t(w);
            const int bits = improvements[i], t = terrain[i];
            // Unknown terrain already has its error from check_tiles, and the terrain rules below
            // could not be asked about it.
            if (bits == 0 || !known_terrain(m, t))
                continue;
            // Gives one warning for each offending kind, so a tile may get several. Water is
            // tested apart from the ruleset's answer, which makes an improvement there a finding
            // whatever can_have_improvement says.
            for (const kind& k : kinds)
                if ((bits & k.bit) &&
                    (m.resconf.is_water(t) || !m.resconf.can_have_improvement(t, k.bit)))
                    problems.add(severity_warning, coord(x, y), "%s",
                                 cannot(k.subject, k.verb, on_terrain(m.resconf, t)).c_str());
            // The loop above looks at one bit at a time, so it passes this pair on terrain that
            // allows both.
            if ((bits & improv_irrigation) && (bits & improv_mine))
                problems.add(severity_warning, coord(x, y), "%s",
                             cannot("Irrigation and a mine", "lie", "on one tile").c_str());
            // The mask removes the known bits, so the number printed holds just the unknown ones.
            if (bits & ~known_bits)
                problems.add(severity_warning, coord(x, y),
                             "improvement bits %d are not in the game", bits & ~known_bits);
        }
}

// The start positions of the ruleset's civilizations, by id; the others are reported.
std::map<int, coord> check_start_owners(const map& m, const std::vector<civilization*>& civs,
                                        problem_list& problems) {
    std::map<int, coord> starts;
    for (const auto& entry : m.start_positions) {
        // Later checks use the keys of starts as indexes into civs, and this test is what makes
        // that valid.
        if (entry.first >= 0 && std::size_t(entry.first) < civs.size())
            starts.insert(entry);
        else
            problems.add(severity_error, entry.second,
                         "a start position for civilization %d, which the ruleset does not have",
                         entry.first);
    }
    // Goes through the ruleset's ids rather than the map's, so a civilization with a null entry
    // must have a start too.
    for (std::size_t id = 0; id < civs.size(); ++id)
        if (!starts.count(int(id)))
            problems.add(severity_error, no_tile, "%s has no start position",
                         civ_name(civs, int(id)).c_str());
    return starts;
}

// Looks at the starts one by one first, then in pairs. The first pass asks about the map as it
// stands, so it cannot notice two starts that would get in each other's way.
void check_start_sites(const map& m, const std::vector<civilization*>& civs,
                       const std::map<int, coord>& starts, problem_list& problems) {
    for (const auto& s : starts)
        if (!m.can_found_city_on(s.second.x, s.second.y)) {
            const int t = m.get_terrain(s.second.x, s.second.y);
            // can_found_city_on gives no reason for its refusal. If the terrain by itself would
            // allow a city, the refusal is put down to a neighbouring city; otherwise the terrain
            // is named.
            const std::string where =
                m.resconf.can_found_city(t) ? "next to another city" : on_terrain(m.resconf, t);
            problems.add(severity_error, s.second, "%s (the start of %s)",
                         cannot("Cities", "be founded", where).c_str(),
                         civ_name(civs, s.first).c_str());
        }
    // b begins after a, so a pair is looked at once. The map is sorted by id, which puts the
    // finding on the start with the higher id.
    for (auto a = starts.begin(); a != starts.end(); ++a)
        for (auto b = std::next(a); b != starts.end(); ++b) {
            const coord &p = a->second, &q = b->second;
            const std::string names = civ_name(civs, a->first) + " and " + civ_name(civs, b->first);
            // A city keeps the eight tiles around it free of cities.
            const int dx = m.xdist(p.x, q.x), dy = m.ydist(p.y, q.y);
            if (dx <= 1 && dy <= 1) {
                // With both distances 0 the starts share a tile. Distances of 1 and 1, a diagonal
                // neighbour, give "next to each other".
                problems.add(severity_error, q,
                             "the starts of %s are %s, so the second city cannot be founded",
                             names.c_str(), dx + dy == 0 ? "on one tile" : "next to each other");
                // Keeps a pair that has its error from also getting the distance warning.
                continue;
            }
            // The distance is the sum of both axes: starts 3 columns and 2 rows apart are 5 tiles
            // apart.
            const int d = dx + dy;
            if (d < int(start_min_distance))
                problems.add(severity_warning, q, "the starts of %s are %s apart, closer than %u",
                             names.c_str(), count_of(d, "tile", "tiles").c_str(),
                             start_min_distance);
        }
}

void check_land(const map& m, const std::vector<civilization*>& civs,
                const std::map<int, coord>& starts, problem_list& problems) {
    const land_masses masses(m);
    // The size test keeps a map without tiles from being reported as one without land.
    if (masses.count() == 0 && m.size_x() > 0 && m.size_y() > 0)
        problems.add(severity_warning, no_tile, "the map has no land");
    std::map<int, std::vector<int>> starts_by_mass; // civilization ids in id order
    for (const auto& s : starts) {
        const int mass = masses.mass_at(s.second.x, s.second.y);
        if (mass < 0)
            continue; // on water or unknown terrain: reported as no city site
        starts_by_mass[mass].push_back(s.first);
        // Independent of the other starts: even a lone start is warned about when its land mass
        // has 20 tiles or fewer.
        if (masses.tiles_in(mass) < city_area_tiles)
            problems.add(severity_warning, s.second,
                         "the start of %s is on a land mass of %s, smaller than a city's %d",
                         civ_name(civs, s.first).c_str(),
                         count_of(masses.tiles_in(mass), "tile", "tiles").c_str(), city_area_tiles);
    }
    // With the starts on a single land mass, or with none on land, no start is cut off from
    // another by water.
    if (starts_by_mass.size() < 2)
        return;
    // From here on at least two land masses hold starts, so each group is cut off from the rest.
    // If starts 0 and 2 share a mass and 1 is alone, there are two warnings: one naming 0 and 2,
    // placed on the start of 0, and one for 1.
    for (const auto& group : starts_by_mass) {
        std::vector<std::string> names;
        for (int id : group.second)
            names.push_back(civ_name(civs, id));
        const coord& first = starts.at(group.second.front());
        if (names.size() == 1)
            problems.add(severity_warning, first,
                         "the start of %s cannot reach any other start by land", names[0].c_str());
        else
            problems.add(severity_warning, first,
                         "the starts of %s cannot reach the other starts by land",
                         name_list(names).c_str());
    }
}

std::vector<start_balance> measure_starts(const map& m, const std::vector<civilization*>& civs,
                                          const std::map<int, coord>& starts) {
    std::vector<start_balance> balance;
    for (const auto& s : starts) {
        const civilization* c = civs[std::size_t(s.first)];
        // A null entry has no government to cap the yields, so null is passed on. The results
        // follow the map's order, by id.
        balance.push_back(measure_start(m, s.first, s.second, c ? c->gov : nullptr));
    }
    return balance;
}

// Starts on water found no city (an error of their own), so their yields are not compared:
// neither against what feeds the citizens nor in the median.
void check_balance(const map& m, const std::vector<civilization*>& civs,
                   const std::vector<start_balance>& balance, int food_per_citizen,
                   problem_list& problems) {
    // Holds pointers into balance, which must not change while this function runs.
    std::vector<const start_balance*> on_land;
    for (const start_balance& b : balance)
        if (!m.resconf.is_water(m.get_terrain(b.tile.x, b.tile.y)))
            on_land.push_back(&b);
    // The food needed at the grown size: were that size 6 and a citizen's food 2, a start yielding
    // at most 11 would be warned about and one yielding 12 would not.
    const int eaten = balance_grown_size * food_per_citizen;
    for (const start_balance* b : on_land)
        if (b->most_food < eaten)
            problems.add(severity_warning, b->tile,
                         "the start of %s yields at most %d food at size %d, less than the %d "
                         "its citizens eat",
                         civ_name(civs, b->civ).c_str(), b->most_food, balance_grown_size, eaten);
    // A single start has no others to be compared with; the food test above still applies to it.
    if (on_land.size() < 2)
        return;
    std::vector<int> totals;
    for (const start_balance* b : on_land)
        totals.push_back(b->grown.total());
    std::sort(totals.begin(), totals.end());
    const std::size_t n = totals.size();
    // Doubling keeps the median whole. Totals 10, 12 and 20 give 2 * 12 = 24; totals 10 and 13
    // give 23, for a median of 11.5.
    const int twice_median = n % 2 ? 2 * totals[n / 2] : totals[n / 2 - 1] + totals[n / 2];
    for (const start_balance* b : on_land)
        if (8 * b->grown.total() < 3 * twice_median)
            problems.add(severity_warning, b->tile,
                         "the start of %s yields %d at size %d, below three quarters of the "
                         "median %g",
                         civ_name(civs, b->civ).c_str(), b->grown.total(), balance_grown_size,
                         twice_median / 2.0);
}

} // namespace

// Any value other than severity_error reads as "warning".
const char* severity_name(problem_severity s) {
    return s == severity_error ? "error" : "warning";
}

// Counted afresh on every call, so the result stays right when problems is changed.
int map_check_report::errors() const {
    return int(std::count_if(problems.begin(), problems.end(),
                             [](const map_problem& p) { return p.severity == severity_error; }));
}

// Whatever is not an error counts as a warning, so the two counts add up to the size of the list.
int map_check_report::warnings() const {
    return int(problems.size()) - errors();
}

std::string map_check_report::summary() const {
    if (problems.empty())
        return "no problems";
    const int e = errors(), w = warnings();
    char text[80];
    // Just the count 1 goes without the "s", so 0 gives "0 errors". Two ints of any size fit the
    // buffer along with the words.
    std::snprintf(text, sizeof text, "%d error%s, %d warning%s", e, e == 1 ? "" : "s", w,
                  w == 1 ? "" : "s");
    return text;
}

// The order matters: check_start_owners filters the starts before anything indexes civs by their
// ids, and the balance is measured before it is judged. The map is taken as const, so checking
// leaves it unchanged.
map_check_report check_map(const map& m, const std::vector<civilization*>& civs,
                           int food_per_citizen) {
    map_check_report report;
    problem_list problems(report.problems);
    check_tiles(m, problems);
    check_improvements(m, problems);
    const std::map<int, coord> starts = check_start_owners(m, civs, problems);
    check_start_sites(m, civs, starts, problems);
    check_land(m, civs, starts, problems);
    report.balance = measure_starts(m, civs, starts);
    check_balance(m, civs, report.balance, food_per_citizen, problems);
    // severity_error is 0 and sorts before severity_warning. The sort is stable, so within a
    // severity the findings keep the order of the checks and, for tile checks, of the rows.
    std::stable_sort(
        report.problems.begin(), report.problems.end(),
        [](const map_problem& a, const map_problem& b) { return a.severity < b.severity; });
    return report;
}

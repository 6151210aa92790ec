// The map checker: what keeps a map from being played as its ruleset's civilizations
// would play it (missing or unusable starts, tiles the rules do not allow, stranded or
// crowded starts) and how evenly the starts are endowed. No screen involved; the editor's
// check dialog and the command-line tool show the same report.
#pragma once

#include "engine/start_balance.hpp"
#include "world/coord.hpp"

#include <string>
#include <vector>

class map;
class civilization;

enum problem_severity {
    severity_error = 0,   // the game cannot use the map as it is
    severity_warning = 1, // playable, but probably not what the map maker wants
};

struct map_problem {
    problem_severity severity;
    coord tile; // (-1, -1) when the problem belongs to no single tile
    std::string sentence;
};

struct map_check_report {
    std::vector<map_problem> problems;  // errors first, then warnings
    std::vector<start_balance> balance; // one per start of a known civilization, by id
    int errors() const;
    int warnings() const;
    // "2 errors, 3 warnings", "1 error, 0 warnings", "no problems".
    std::string summary() const;
};

// Checks m against the civilizations of the ruleset (indexed by civilization id; a null
// entry counts as a civilization without a name). Each civilization's government caps the
// yields of its start's balance; a start starves when even its citizens on the tiles of
// most food (start_balance::most_food) cannot feed that many citizens at the grown size
// (food_per_citizen each).
map_check_report check_map(const map& m, const std::vector<civilization*>& civs,
                           int food_per_citizen);

const char* severity_name(problem_severity s); // "error" or "warning"

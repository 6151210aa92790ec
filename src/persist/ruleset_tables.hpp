// The tables and civilizations of one ruleset, as parse_ruleset fills them, owned together.
#pragma once

#include "rules/advance.hpp"
#include "rules/city_improvement.hpp"
#include "rules/government.hpp"
#include "rules/resource.hpp"
#include "rules/resource_configuration.hpp"
#include "rules/unit_configuration.hpp"

#include <vector>

class civilization;

// Members are released in reverse order, the terrain table last; civilizations still
// listed are deleted with them.
struct ruleset_tables {
    resource_configuration terrain;
    resource_map resources;
    unit_configuration_map units;
    advance_map advances;
    city_improvement_map improvements;
    government_map governments;
    std::vector<civilization*> civs; // owned, by civilization id

    ruleset_tables() = default;
    ~ruleset_tables() { delete_civilizations(); }
    ruleset_tables(const ruleset_tables&) = delete;
    ruleset_tables& operator=(const ruleset_tables&) = delete;
    void delete_civilizations();
};

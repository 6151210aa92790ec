// The ruleset the tool works with: its tables and civilizations, each civilization with
// the government a new game gives it (the one of the lowest id).
#pragma once

#include "rules/advance.hpp"
#include "rules/city_improvement.hpp"
#include "rules/government.hpp"
#include "rules/resource.hpp"
#include "rules/resource_configuration.hpp"
#include "rules/unit_configuration.hpp"

#include <memory>
#include <string>
#include <vector>

class civilization;

struct tool_ruleset {
    resource_configuration terrain;
    resource_map resources;
    unit_configuration_map units;
    advance_map advances;
    city_improvement_map improvements;
    government_map governments;
    std::vector<civilization*> civs; // owned, by civilization id

    tool_ruleset() = default;
    ~tool_ruleset();
    tool_ruleset(const tool_ruleset&) = delete;
    tool_ruleset& operator=(const tool_ruleset&) = delete;

    std::string civ_name(int id) const; // the name, or "civilization N" for an unknown id
};

// Reads the ruleset's rule files from rulesets/NAME/rules under the working directory.
// False, after printing the reason on stderr, when a file cannot be read.
bool load_tool_ruleset(const std::string& name, tool_ruleset& out);

// The ruleset the tool works with: its tables and civilizations, each civilization with
// the government a new game gives it (the one of the lowest id).
#pragma once

#include "persist/ruleset_tables.hpp"

#include <string>

// Reads the ruleset's rule files from rulesets/NAME/rules under the working directory.
// False, after printing the reason on stderr, when a file cannot be read.
bool load_tool_ruleset(const std::string& name, ruleset_tables& out);

// The name of the civilization with that id, or "civilization N" when there is none.
std::string civ_name(const ruleset_tables& rules, int id);

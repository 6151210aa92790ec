// Reads the seven rule files of a ruleset: civilizations, unit types, discoveries,
// improvements, terrain, governments and resources, each only when asked for.
#pragma once

#include "rules/advance.hpp"
#include "rules/city_improvement.hpp"
#include "rules/government.hpp"
#include "rules/resource.hpp"
#include "rules/resource_configuration.hpp"
#include "rules/unit_configuration.hpp"

#include <string>
#include <vector>

class civilization;

// Reads the files of rules_path(name) in the order of the parameters, each only when
// its pointer is not null, replacing the pointed-to content. Civilizations are new heap
// objects (the old pointers in *civs are not deleted). A file that cannot be opened ends
// the call with std::runtime_error "Could not open file <path>"; what was read before
// keeps its new content.
void parse_ruleset(const std::string& name, std::vector<civilization*>* civs,
                   unit_configuration_map* units, advance_map* advances,
                   city_improvement_map* improvements, resource_configuration* terrain,
                   government_map* governments, resource_map* resources);

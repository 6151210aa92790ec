// Readers of the six rule files that fill rule records (civs.txt is read by
// the ruleset loader).
#pragma once

#include "rules/advance.hpp"
#include "rules/city_improvement.hpp"
#include "rules/government.hpp"
#include "rules/resource.hpp"
#include "rules/resource_configuration.hpp"
#include "rules/unit_configuration.hpp"

#include <string>

resource_configuration read_terrain_file(const std::string& path);
resource_map read_resource_file(const std::string& path);
unit_configuration_map read_unit_file(const std::string& path);
advance_map read_discovery_file(const std::string& path);
city_improvement_map read_improvement_file(const std::string& path);
government_map read_government_file(const std::string& path);

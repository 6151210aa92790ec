// The terrain and resource tables of the default ruleset in data/, for tests that
// generate or build maps the way the editor does.
#pragma once

#include "rules/rule_readers.hpp"

#include <string>

namespace tess_test {

struct default_tables {
    resource_configuration terrain;
    resource_map resources;
    default_tables() {
        const std::string rules = std::string(TESS_DATA_DIR) + "/rulesets/default/rules";
        terrain = read_terrain_file(rules + "/terrain.txt");
        resources = read_resource_file(rules + "/resources.txt");
    }
};

} // namespace tess_test

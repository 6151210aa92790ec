// Reading the ruleset for the tool.
#include "maptool/tool_ruleset.hpp"

#include "engine/civilization.hpp"
#include "rules/ruleset_loader.hpp"

#include <cstdio>
#include <exception>

tool_ruleset::~tool_ruleset() {
    for (civilization* c : civs)
        delete c;
}

std::string tool_ruleset::civ_name(int id) const {
    if (id >= 0 && std::size_t(id) < civs.size() && civs[std::size_t(id)])
        return civs[std::size_t(id)]->civname;
    return "civilization " + std::to_string(id);
}

bool load_tool_ruleset(const std::string& name, tool_ruleset& out) {
    try {
        parse_ruleset(name, &out.civs, &out.units, &out.advances, &out.improvements, &out.terrain,
                      &out.governments, &out.resources);
    } catch (const std::exception& e) {
        std::fprintf(stderr,
                     "tessaria-maptool: cannot read the ruleset %s: %s (give the folder that "
                     "holds rulesets/ with --data)\n",
                     name.c_str(), e.what());
        return false;
    }
    const government* first = out.governments.empty() ? nullptr : &out.governments.begin()->second;
    for (civilization* c : out.civs)
        if (c)
            c->set_government(first);
    return true;
}

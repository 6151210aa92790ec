// Reading the ruleset for the tool.
#include "maptool/tool_ruleset.hpp"

#include "engine/civilization.hpp"
#include "persist/ruleset_loader.hpp"

#include <cstdio>
#include <exception>

// Fills the rule tables and looks up civilization names in them. Exceptions from the parser end in
// load_tool_ruleset as a message and false, and the name lookup accepts ids out of range and empty
// slots in the list.
std::string civ_name(const ruleset_tables& rules, int id) {
    if (id >= 0 && std::size_t(id) < rules.civs.size() && rules.civs[std::size_t(id)])
        return rules.civs[std::size_t(id)]->civname;
    return "civilization " + std::to_string(id);
}

bool load_tool_ruleset(const std::string& name, ruleset_tables& out) {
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
    // The tables are ordered by id, so begin() is the lowest; the pointer refers into
    // out.governments and is null without governments.
    const government* first = out.governments.empty() ? nullptr : &out.governments.begin()->second;
    for (civilization* c : out.civs)
        if (c)
            c->set_government(first);
    return true;
}

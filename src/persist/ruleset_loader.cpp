// The ruleset loader and the civilization list of civs.txt.
#include "persist/ruleset_loader.hpp"

#include "engine/civilization.hpp"
#include "persist/paths.hpp"
#include "rules/rule_file.hpp"
#include "rules/rule_readers.hpp"

#include <memory>

namespace {

// One civilization per accepted line: name, red, green, blue, then its city names.
std::vector<civilization*> read_civilization_file(const std::string& path) {
    const std::vector<token_line> lines = parse_file(path, 5, true);
    // Owning pointers until the whole file is read: if a later line throws, the civilizations made
    // so far are freed.
    std::vector<std::unique_ptr<civilization>> made;
    made.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const token_line& t = lines[i];
        // Columns count from 1 while iterators count from 0, so column 5 is begin() + 4. A line
        // with the tokens Romans, 200, 0, 0, Rome, Veii gives the colour (200, 0, 0) and two city
        // names. The index i becomes the id, so ids match positions in the list.
        const color col(number_at(t, 2), number_at(t, 3), number_at(t, 4));
        // Columns 5 onwards: the city names.
        made.emplace_back(new civilization(text_at(t, 1), unsigned(i), col, nullptr, t.begin() + 4,
                                           t.end(), nullptr, nullptr, false));
    }
    std::vector<civilization*> result;
    // Reserved before the first release, so push_back cannot fail on memory while a released
    // pointer has no owner.
    result.reserve(made.size());
    for (auto& c : made)
        result.push_back(c.release());
    return result;
}

} // namespace

// Each table is assigned only after its reader has returned, so a file that fails leaves its own
// table and the later ones as they were.
void parse_ruleset(const std::string& name, std::vector<civilization*>* civs,
                   unit_configuration_map* units, advance_map* advances,
                   city_improvement_map* improvements, resource_configuration* terrain,
                   government_map* governments, resource_map* resources) {
    const std::string dir = rules_path(name);
    if (civs)
        *civs = read_civilization_file(dir + "/civs.txt");
    if (units)
        *units = read_unit_file(dir + "/units.txt");
    if (advances)
        *advances = read_discovery_file(dir + "/discoveries.txt");
    if (improvements)
        *improvements = read_improvement_file(dir + "/improvs.txt");
    if (terrain)
        *terrain = read_terrain_file(dir + "/terrain.txt");
    if (governments)
        *governments = read_government_file(dir + "/governments.txt");
    if (resources)
        *resources = read_resource_file(dir + "/resources.txt");
}

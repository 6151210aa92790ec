// Counts with their nouns and the refusal sentence.
#include "rules/sentence_forms.hpp"

#include "rules/resource_configuration.hpp"

// Builds the wording that messages share; only a count of exactly 1 takes the singular, so 0 takes
// the plural.
std::string count_of(long long n, const char* singular, const char* plural) {
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

std::string cannot(const std::string& subject, const std::string& verb, const std::string& place) {
    return subject + " cannot " + verb + " " + place;
}

std::string on_terrain(const resource_configuration& terrain, int t) {
    // The range is tested first because it guards the array index; an empty name counts as a
    // missing terrain.
    if (t < 0 || t >= max_terrain_types || terrain.resource_name[t].empty())
        return "on terrain " + std::to_string(t);
    return "on " + terrain.resource_name[t];
}

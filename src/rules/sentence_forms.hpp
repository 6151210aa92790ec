// The word forms that messages share: counts with the right noun ("1 tile", "2 tiles") and
// the one sentence every refusal takes ("Wheat cannot grow on Shallow Sea").
#pragma once

#include <string>

struct resource_configuration;

// "1 tile", "0 tiles", "21 tiles".
std::string count_of(long long n, const char* singular, const char* plural);

// subject + " cannot " + verb + " " + place: ("Rivers", "run", "on Ocean") gives
// "Rivers cannot run on Ocean". The editor's refusals and the checker's rule problems
// are all said this way.
std::string cannot(const std::string& subject, const std::string& verb, const std::string& place);

// "on " + the terrain's name, or "on terrain N" for one the table lacks.
std::string on_terrain(const resource_configuration& terrain, int t);

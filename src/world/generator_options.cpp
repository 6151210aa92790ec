// Checking and naming the generator's options.
#include "world/generator_options.hpp"

#include <cmath>
#include <cstdio>

namespace {

// The three tables are indexed by the enum values, so their order must follow the enumerators:
// style_continents is 1 and finds "continents" at index 1.
const char* const style_names[] = {"classic", "continents"};
const char* const temperature_names[] = {"cold", "temperate", "hot"};
const char* const wetness_names[] = {"dry", "normal", "wet"};

template <typename E, std::size_t N>
bool from_name(const std::string& name, const char* const (&names)[N], E& out) {
    // The match is exact, case included. The parameter out is written only on a match, so after
    // false the caller still has its earlier value.
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) {
            out = E(i);
            return true;
        }
    return false;
}

template <typename E, std::size_t N> const char* name_of(E value, const char* const (&names)[N]) {
    // The cast makes a negative value huge, so one comparison turns away both ends before the
    // table is read.
    return std::size_t(value) < N ? names[value] : "?";
}

} // namespace

std::string generator_options_refusal(const generator_options& options) {
    if (options.style == style_classic)
        return std::string();
    if (options.style != style_continents)
        return "the style must be classic or continents";
    char text[160];
    if (options.land_percent < min_land_percent || options.land_percent > max_land_percent) {
        std::snprintf(text, sizeof text, "the land share must be between %d and %d percent, not %d",
                      min_land_percent, max_land_percent, options.land_percent);
        return text;
    }
    // Automatic is 0 and would fail the range test, so it is let through first; -1 and 33 are
    // refused.
    if (options.continents != continents_automatic &&
        (options.continents < 1 || options.continents > max_continents)) {
        std::snprintf(text, sizeof text,
                      "the number of continents must be between 1 and %d (or automatic), not %d",
                      max_continents, options.continents);
        return text;
    }
    // The enumerators run upward without gaps, so testing the two ends covers the values between.
    if (options.temperature < temperature_cold || options.temperature > temperature_hot)
        return "the temperature must be cold, temperate or hot";
    if (options.wetness < wetness_dry || options.wetness > wetness_wet)
        return "the wetness must be dry, normal or wet";
    return std::string();
}

int automatic_continents(int width, int height) {
    // The sides are multiplied as doubles, so a large map cannot overflow an int.
    const double side = std::sqrt(double(width) * double(height));
    // The fraction is dropped before the limits apply: 100x100 gives 1 and is raised to 2, 256x256
    // gives 4 from 4.27, and 2000x2000 gives 33 and is cut to 32.
    const int count = int(side / 60);
    return count < 2 ? 2 : (count > max_continents ? max_continents : count);
}

const char* style_name(generator_style style) {
    return name_of(style, style_names);
}
const char* temperature_name(generator_temperature temperature) {
    return name_of(temperature, temperature_names);
}
const char* wetness_name(generator_wetness wetness) {
    return name_of(wetness, wetness_names);
}
bool style_from_name(const std::string& name, generator_style& style) {
    return from_name(name, style_names, style);
}
bool temperature_from_name(const std::string& name, generator_temperature& temperature) {
    return from_name(name, temperature_names, temperature);
}
bool wetness_from_name(const std::string& name, generator_wetness& wetness) {
    return from_name(name, wetness_names, wetness);
}

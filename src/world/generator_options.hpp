// What the generator is asked for besides the size and the seed: its style and, for the
// continents style, the land share, the number of continents and the climate's shifts.
#pragma once

#include <string>

enum generator_style {
    style_classic,    // the game's own generator, the default
    style_continents, // land share, continent count and climate chosen
};

enum generator_temperature { temperature_cold, temperature_temperate, temperature_hot };
enum generator_wetness { wetness_dry, wetness_normal, wetness_wet };

constexpr int min_land_percent = 10;
constexpr int max_land_percent = 90;
constexpr int default_land_percent = 30;
constexpr int continents_automatic = 0;
constexpr int max_continents = 32;

struct generator_options {
    generator_style style = style_classic;
    int land_percent = default_land_percent; // share of the tiles that are land
    int continents = continents_automatic;   // 1..max_continents, or automatic
    generator_temperature temperature = temperature_temperate;
    generator_wetness wetness = wetness_normal;
};

// Why the options cannot be generated, or empty when they can; the classic style takes
// none of the other options, so they are not looked at for it.
std::string generator_options_refusal(const generator_options& options);

// The continent count a map of width by height gets when it is automatic: one per 60 tiles
// of the map's mean side (the square root of its area), from 2 to max_continents; 17 on
// 1024x1024, 4 on 256x256.
int automatic_continents(int width, int height);

// The names the command line and the dialog use: "classic", "continents"; "cold",
// "temperate", "hot"; "dry", "normal", "wet". The readers give false for other names.
const char* style_name(generator_style style);
const char* temperature_name(generator_temperature temperature);
const char* wetness_name(generator_wetness wetness);
bool style_from_name(const std::string& name, generator_style& style);
bool temperature_from_name(const std::string& name, generator_temperature& temperature);
bool wetness_from_name(const std::string& name, generator_wetness& wetness);

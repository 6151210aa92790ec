// Humidity and temperature of a tile from its row and its distance to the sea; the map
// generator's climate measures (the map's get_humidity and get_temperature use them).
#pragma once

// From this distance to the sea on, humidity is 9 and temperature has no coastal
// correction, so the climate measures cannot tell larger distances apart.
constexpr int climate_distance_cap = 11;

// Latitude |2y / rows - 1|: 0 on the middle row, 1 on the top row.
double climate_latitude(int y, int rows);
// 1..9: wetter near the sea, more so towards the poles.
int climate_humidity(int y, int rows, int sea_distance);
// 1..9: warm at the equator, cold at the poles, milder on the coast.
int climate_temperature(int y, int rows, int sea_distance);

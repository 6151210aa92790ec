// Humidity and temperature from latitude and distance to the sea, with the thresholds
// taken as single-precision constants.
#include "world/climate.hpp"

#include <algorithm>
#include <cmath>

namespace {

int held(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}

} // namespace

double climate_latitude(int y, int rows) {
    if (rows <= 0)
        return 0;
    return std::fabs((0.5 * y) / (0.5 * rows) * 2 - 1);
}

int climate_humidity(int y, int rows, int sea_distance) {
    const double lat = climate_latitude(y, rows);
    int m = 1;
    if (lat > double(0.4f))
        m = 3;
    else if (lat > double(0.25f))
        m = 2;
    int a = m * sea_distance + (lat < double(0.1f) ? 1 : -2);
    return held(a, 1, 9);
}

int climate_temperature(int y, int rows, int sea_distance) {
    const float lat = float(climate_latitude(y, rows));
    const float tenths = lat * 10.0f;
    const int b = tenths >= 10.0f ? 10 : int(tenths); // far off the grid: the pole
    int e = b <= 0 ? 9 : 10 - std::min(b, 9);
    const int d = sea_distance;
    if (d <= 2) {
        if (e <= 3)
            e += d;
        else if (e > 6)
            e -= d;
    }
    return held(e, 1, 9);
}

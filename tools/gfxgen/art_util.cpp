// Shared helpers of the art painters.
#include "art_util.hpp"

#include <cctype>

namespace gfxgen {

// Makes file-name parts and noise seeds out of names and fills canvases with texture that depends
// on the arguments alone. The fills visit pixel after pixel and take their numbers from
// value_noise and hash01, so the same seed gives the same picture in each run.
std::string slug(const std::string& name) {
    std::string out;
    bool gap = false;
    for (unsigned char ch : name) {
        if (std::isalnum(ch)) {
            // A gap is written only once another letter or digit follows, so separators at either
            // end vanish: " Big-Cat!" gives "big_cat".
            if (gap && !out.empty())
                out += '_';
            out += static_cast<char>(std::tolower(ch));
            gap = false;
        } else {
            gap = true;
        }
    }
    return out.empty() ? "unnamed" : out;
}

unsigned seed_of(const std::string& name) {
    unsigned h = 2166136261u;
    for (unsigned char ch : name)
        h = (h ^ ch) * 16777619u;
    return h;
}

void noise_fill(canvas& c, const rgba& base, double amount, double period, unsigned seed) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // The weights add up to 1, which keeps n in [0, 1) and the shading within amount.
            const double n = value_noise(x, y, period, seed) * 0.7 +
                             value_noise(x, y, period / 2, seed + 1) * 0.3;
            c.set(x, y, shade(base, (n - 0.5) * 2 * amount));
        }
}

void speckle(canvas& c, const rgba& colour, double density, unsigned seed) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (hash01(x, y, seed) < density)
                c.blend(x, y, colour);
}

} // namespace gfxgen

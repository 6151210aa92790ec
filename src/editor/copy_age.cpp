// The time and age line of a recovery copy.
#include "editor/copy_age.hpp"

#include <cstdio>

// Prints the local time and the age in its largest whole unit, rounded down, so 7199 seconds read
// "1 h ago"; a copy dated after now, as when the clock was set back, counts as age 0 and reads
// "just now".
std::string describe_copy_time(std::time_t written, std::time_t now) {
    std::tm local{};
    localtime_r(&written, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
    const long long age = now > written ? (long long)(now - written) : 0;
    char line[64];
    if (age < 60)
        std::snprintf(line, sizeof line, "%s, just now", when);
    else if (age < 3600)
        std::snprintf(line, sizeof line, "%s, %lld min ago", when, age / 60);
    else if (age < 86400)
        std::snprintf(line, sizeof line, "%s, %lld h ago", when, age / 3600);
    else
        std::snprintf(line, sizeof line, "%s, %lld %s ago", when, age / 86400,
                      age < 2 * 86400 ? "day" : "days");
    return line;
}

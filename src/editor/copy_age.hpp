// How the recovery offer tells when a copy was written: its local time and its age.
#pragma once

#include <ctime>
#include <string>

// "2026-12-20 20:11, 5 min ago" ("just now" under a minute, then minutes, hours, days).
std::string describe_copy_time(std::time_t written, std::time_t now);

// The diplomatic state between two civilizations (stored as a 32-bit integer).
#pragma once

enum relationship {
    relationship_none = 0, // not met
    relationship_peace = 1,
    relationship_war = 2,
};

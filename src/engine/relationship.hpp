// The diplomatic state between two civilizations, stored as a 32-bit integer (the fixed
// underlying type keeps any stored value representable).
#pragma once

enum relationship : int {
    relationship_none = 0, // not met
    relationship_peace = 1,
    relationship_war = 2,
};

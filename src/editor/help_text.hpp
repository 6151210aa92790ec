// What the help overlay lists: every key and mouse action of the editor, in
// groups. A new key is a new row here.
#pragma once

#include <string>
#include <vector>

struct help_row {
    std::string keys;   // "Ctrl+S", "Shift+left press"
    std::string action; // what they do, briefly
};

struct help_group {
    std::string title;
    std::vector<help_row> rows;
};

// The groups in the order shown.
const std::vector<help_group>& help_groups();

// The line under the minimap that says what the right button does on the map
// with the tool in hand.
#pragma once

#include <string>

class map;

// "Right: erase river" and the like for a tool (an editor_tool) and its
// value (a resource id for the resource tool); "" for an unknown tool.
std::string right_button_hint(const map& m, int tool, int value);

// How far the rule numbers that the engine adds up and multiplies may go, so that no
// yield, forecast or strength sum overflows an int. The rule-file readers hold these
// columns to the ranges (with a warning), and loading refuses tables outside them, so a
// map or game saved with any ruleset loads again.
#pragma once

// Food, shields and commerce of a terrain type or a resource, and the city tile bonuses.
// A city adds up 21 tiles of up to four such terms each.
constexpr int max_rule_yield = 10000;
// Production cost of a unit type or an improvement, research cost of a discovery.
constexpr int max_rule_cost = 10000000;
// A unit type's strength; its units hold ten times as much.
constexpr int max_rule_strength = 100000;

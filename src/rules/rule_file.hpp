// The rule-file tokenizer and the token readers every rule file uses.
#pragma once

#include "rules/unit_configuration.hpp"

#include <string>
#include <vector>

using token_line = std::vector<std::string>;

// A column (counted from 1) whose number must lie within -limit..limit.
struct column_limit {
    std::size_t column;
    int limit;
};

// Reads a rule file into its accepted lines of tokens. Throws std::runtime_error
// "Could not open file <filename>" when it cannot be opened; warns on stderr about
// lines with the wrong number of tokens and skips them. A number beyond its column's
// limit becomes the nearest bound after a warning naming the file, line and column.
std::vector<token_line> parse_file(const std::string& filename, unsigned num_tokens, bool at_least,
                                   const std::vector<column_limit>& limits = {});

// A decimal integer as a standard stream reads it; 0 when none can be read.
int string_to_int(const std::string& token);

// Column c of an accepted line, counted from 1 as the rule files' comments count them;
// as text and read as a number.
inline const std::string& text_at(const token_line& line, std::size_t c) {
    return line[c - 1];
}
inline int number_at(const token_line& line, std::size_t c) {
    return string_to_int(text_at(line, c));
}

// Flag k of a flag string: false for '0' and beyond the end, true otherwise.
bool flag_at(const std::string& flags, std::size_t k);

unit_bonus parse_bonus(const std::string& token);

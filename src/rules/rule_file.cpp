// The rule-file tokenizer (quotes, escapes, comments, token-count checks) and
// the readers for numbers, flag strings and unit bonuses built on its tokens.
#include "rules/rule_file.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Splits one line (without its line feed) into tokens.
token_line split_line(const std::string& line) {
    token_line tokens;
    std::string token;
    bool started = false;
    bool quoted = false;
    bool escaped = false;
    for (char c : line) {
        if (escaped) {
            // An escaped character is stored but does not start a token.
            token += c;
            escaped = false;
        } else if (started && (quoted ? c == '"' : is_blank(c))) {
            tokens.push_back(token);
            token.clear();
            started = false;
            quoted = false;
        } else if (c == '"') {
            started = true;
            quoted = true;
        } else if (c == '#' && !quoted) {
            break;
        } else if (c == '\\') {
            escaped = true;
        } else if (is_blank(c) && !quoted) {
            continue;
        } else {
            token += c;
            started = true;
        }
    }
    if (!token.empty())
        tokens.push_back(token);
    return tokens;
}

bool is_stream_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Replaces each number beyond its column's limit by the nearest bound, with a warning.
void hold_to_limits(token_line& tokens, const std::vector<column_limit>& limits,
                    const std::string& filename, int line_number) {
    for (const column_limit& limit : limits) {
        if (limit.column < 1 || limit.column > tokens.size())
            continue;
        std::string& token = tokens[limit.column - 1];
        const int value = string_to_int(token);
        const int held = std::max(-limit.limit, std::min(limit.limit, value));
        if (held == value)
            continue;
        std::fprintf(stderr,
                     "Warning: parsing %s - line %d - column %d: %s lies outside %d..%d, %d is "
                     "used.\n",
                     filename.c_str(), line_number, static_cast<int>(limit.column), token.c_str(),
                     -limit.limit, limit.limit, held);
        token = std::to_string(held);
    }
}

} // namespace

std::vector<token_line> parse_file(const std::string& filename, unsigned num_tokens, bool at_least,
                                   const std::vector<column_limit>& limits) {
    std::ifstream in(filename);
    if (!in)
        throw std::runtime_error("Could not open file " + filename);

    std::vector<token_line> result;
    int line_number = 0;
    std::string line;
    while (in.good()) {
        std::getline(in, line);
        // A carriage return before the line feed belongs to the line ending.
        if (!in.eof() && !line.empty() && line.back() == '\r')
            line.pop_back();
        if (in.bad())
            break;
        ++line_number;
        token_line tokens = split_line(line);
        const std::size_t n = tokens.size();
        if (n == num_tokens || (at_least && n > num_tokens)) {
            hold_to_limits(tokens, limits, filename, line_number);
            result.push_back(std::move(tokens));
        } else if (n != 0) {
            std::fprintf(stderr, "Warning: parsing %s - line %d: parsed %d tokens - wanted %d:\n",
                         filename.c_str(), line_number, static_cast<int>(n),
                         static_cast<int>(num_tokens));
            for (const std::string& t : tokens)
                std::fprintf(stderr, "\t%s\n", t.c_str());
        }
    }
    // A read error (a directory, a device that fails) makes the file unreadable.
    if (in.bad())
        throw std::runtime_error("Could not open file " + filename);
    return result;
}

int string_to_int(const std::string& token) {
    // Read like `std::istringstream >> int`: skip white space, optional sign,
    // decimal digits; a value beyond the range of int saturates.
    std::size_t i = 0;
    while (i < token.size() && is_stream_space(token[i]))
        ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long value = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        value = value * 10 + (token[i] - '0');
        if (value > limit)
            value = limit; // stays bounded; later digits cannot grow it
    }
    return static_cast<int>(negative ? -value : value);
}

bool flag_at(const std::string& flags, std::size_t k) {
    return k < flags.size() && flags[k] != '0';
}

unit_bonus parse_bonus(const std::string& token) {
    unit_bonus bonus;
    bonus.bonus_type = bonus_none;
    bonus.unit_class = 0;
    bonus.bonus_amount = 0;
    const std::size_t colon = token.find(':');
    if (colon == std::string::npos)
        return bonus;
    const std::string left = token.substr(0, colon);
    const std::string right = token.substr(colon + 1);
    if (!left.empty() && left[0] == 'c') {
        bonus.bonus_type = bonus_against_city;
        bonus.bonus_amount = string_to_int(right);
    } else if (int unit_class = string_to_int(left); unit_class != 0) {
        bonus.bonus_type = bonus_against_class;
        bonus.unit_class = unit_class;
        bonus.bonus_amount = string_to_int(right);
    }
    return bonus;
}

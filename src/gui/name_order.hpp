// Names in the order a reader looks for them: compared by their letters alone,
// without regard to case or accents ("apple" and "Äpfel" before "Zebra", not
// after "zz"), by the Unicode collation's root order; and the initial that a
// typed letter finds, compared the same way.
#pragma once

#include <string>
#include <vector>

// The positions of names (UTF-8) in that order; names that compare equal keep
// their byte order, so the order is the same everywhere.
std::vector<std::size_t> collated_order(const std::vector<std::string>& names);

// Whether name begins with the character ch (a Unicode code point), taking
// capitals and accented letters as their base letter.
bool starts_like(const std::string& name, unsigned int ch);

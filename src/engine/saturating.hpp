// Arithmetic held in the int range: the running totals of a long game (treasury,
// research, culture, stores, score, counters) stop at the limits instead of overflowing,
// so whatever a game reaches can be saved and loaded again.
#pragma once

#include <climits>

// v held in the int range.
inline int saturated(long long v) {
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

// A floating-point result truncated toward zero and held in the int range (NaN gives 0).
inline int saturated(double v) {
    if (!(v == v))
        return 0;
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

// total += v, held in the int range.
inline void add_saturated(int& total, long long v) {
    total = saturated(static_cast<long long>(total) + v);
}

// Quotient and remainder of 32-bit numbers by a divisor fixed ahead, by multiplications
// instead of a division, for loops that divide by the same number many times.
#pragma once

#include <cstdint>

// Exact for every 32-bit x and every d > 0.
class fixed_divisor {
public:
    explicit fixed_divisor(std::uint32_t d = 1) { set(d); }
    void set(std::uint32_t d) {
        d_ = d;
#ifdef __SIZEOF_INT128__
        m_ = ~std::uint64_t(0) / d + 1;
#endif
    }
    std::uint32_t quotient(std::uint32_t x) const {
#ifdef __SIZEOF_INT128__
        return d_ == 1 ? x : std::uint32_t((unsigned __int128)m_ * x >> 64);
#else
        return x / d_;
#endif
    }
    std::uint32_t remainder(std::uint32_t x) const {
#ifdef __SIZEOF_INT128__
        return std::uint32_t((unsigned __int128)(m_ * x) * d_ >> 64);
#else
        return x % d_;
#endif
    }

    std::uint32_t divisor() const {
        return d_;
    }

private:
    std::uint32_t d_ = 1;
    std::uint64_t m_ = 0;
};

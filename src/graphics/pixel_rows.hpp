// Row copies of 32-bit pixels that keep only the target's colour bits (the
// spare byte of a copy's format dropped, as SDL's blit drops it): inline, so
// that the loops copying many small tiles call nothing per tile.
#pragma once

#include <SDL.h>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Copies n pixels, four at a time in vector registers where there are such.
inline void copy_pixel_row(Uint8* to, const Uint8* from, int n, Uint32 mask) {
    int k = 0;
#ifdef __SSE2__
    const __m128i bits = _mm_set1_epi32(int(mask));
    for (; k + 4 <= n; k += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * k), _mm_and_si128(v, bits));
    }
#endif
    for (; k < n; ++k) {
        Uint32 pixel;
        std::memcpy(&pixel, from + 4 * k, 4);
        pixel &= mask;
        std::memcpy(to + 4 * k, &pixel, 4);
    }
}

// h rows of n pixels; n a constant gives loops of a fixed length.
template <int n>
inline void copy_pixel_rows(Uint8* to, int to_pitch, const Uint8* from, int from_pitch, int h,
                            Uint32 mask) {
    for (int y = 0; y < h; ++y, to += to_pitch, from += from_pitch)
        copy_pixel_row(to, from, n, mask);
}

// The same for any n, the common tile widths with loops of a fixed length.
inline void copy_pixel_rows(Uint8* to, int to_pitch, const Uint8* from, int from_pitch, int n,
                            int h, Uint32 mask) {
    switch (n) {
    case 4:
        return copy_pixel_rows<4>(to, to_pitch, from, from_pitch, h, mask);
    case 8:
        return copy_pixel_rows<8>(to, to_pitch, from, from_pitch, h, mask);
    case 16:
        return copy_pixel_rows<16>(to, to_pitch, from, from_pitch, h, mask);
    case 32:
        return copy_pixel_rows<32>(to, to_pitch, from, from_pitch, h, mask);
    default:
        for (int y = 0; y < h; ++y, to += to_pitch, from += from_pitch)
            copy_pixel_row(to, from, n, mask);
    }
}

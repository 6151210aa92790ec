// The atlas pages and the hash table of composed ground tiles.
#include "graphics/ground_cache.hpp"

#include "graphics/draw.hpp"

#include <algorithm>

namespace {

// Hands out atlas slots for keys and remembers them in a hash table with linear probing. prepare
// must come first, as it sets the slot size, the capacity and the table; until then find answers
// absent and add answers failed. A caller asks find, on absent calls add and draws into the slot,
// and calls fail if the drawing went wrong. Slots are numbered in the order they are added, so
// pages are made one at a time as the numbers reach them.
const std::size_t first_table_size = 1024;

} // namespace

ground_cache::~ground_cache() {
    for (SDL_Surface* p : pages)
        SDL_FreeSurface(p);
    SDL_FreeSurface(like);
}

void ground_cache::clear() {
    // The pages stay allocated, and add fills them again from slot 0. The new generation tells
    // holders of old slot numbers that these no longer count.
    table.assign(first_table_size, 0);
    used = 0;
    ++generation_;
}

void ground_cache::prepare(const SDL_Surface* target, int w, int h) {
    const SDL_PixelFormat* f = target->format;
    if (w == tile_w && h == tile_h && like && f->BitsPerPixel == like->format->BitsPerPixel &&
        f->Rmask == like->format->Rmask && f->Gmask == like->format->Gmask &&
        f->Bmask == like->format->Bmask)
        return;
    for (SDL_Surface* p : pages)
        SDL_FreeSurface(p);
    pages.clear();
    SDL_FreeSurface(like);
    like = create_copy_surface_like(target, 1, 1);
    tile_w = w;
    tile_h = h;
    const std::size_t slot_bytes =
        std::max<std::size_t>(1, std::size_t(w) * std::size_t(h) * f->BytesPerPixel);
    // The limit of 65536 slots keeps slot + 2 within the 18 bits of code. With 32 x 32 tiles at 4
    // bytes a pixel a slot takes 4096 bytes, which gives 4096 slots.
    capacity =
        int(std::min<std::size_t>(1u << 16, std::max<std::size_t>(1, memory_limit / slot_bytes)));
    // At most 1024 slots a page, and a page no taller than SDL's 16-bit
    // coordinates reach.
    page_shift = 0;
    // For h = 32 this stops at 9, since 1024 slots would be 32768 rows: 512 slots a page, 16384
    // rows.
    while (page_shift < 10 && (2 << page_shift) * h <= 32767)
        ++page_shift;
    clear();
}

std::size_t ground_cache::probe(std::uint64_t key) const {
    // A 64-bit mix, so that neighbouring keys spread over the table.
    std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    const std::size_t mask = table.size() - 1;
    std::size_t i = std::size_t(h) & mask;
    const std::uint64_t code_mask = (std::uint64_t(1) << code_bits) - 1;
    // Ends at the key's own entry or at the first empty one. It needs an empty entry to stop,
    // which the growth in add provides.
    while ((table[i] & code_mask) != 0 && (table[i] >> code_bits) != key)
        i = (i + 1) & mask;
    return i;
}

int ground_cache::find(std::uint64_t key) const {
    if (table.empty() || key >> key_bits)
        return absent;
    const std::uint64_t code = table[probe(key)] & ((std::uint64_t(1) << code_bits) - 1);
    return code == 0 ? absent : code == 1 ? failed : int(code) - 2;
}

void ground_cache::grow() {
    std::vector<std::uint64_t> old(table.size() * 2, 0);
    old.swap(table);
    // The table is already the larger, empty one here; positions depend on its size, so entries
    // are probed anew instead of copied.
    for (std::uint64_t e : old)
        if (e & ((std::uint64_t(1) << code_bits) - 1))
            table[probe(e >> code_bits)] = e;
}

int ground_cache::add(std::uint64_t key) {
    if (table.empty() || key >> key_bits || !like)
        return failed;
    if (used >= std::size_t(capacity))
        clear();
    if ((used + 1) * 2 > table.size())
        grow();
    const int slot = int(used);
    const std::size_t p = std::size_t(slot >> page_shift);
    if (p >= pages.size()) {
        SDL_Surface* s = create_copy_surface_like(like, tile_w, tile_h << page_shift);
        if (!s)
            return failed;
        pages.push_back(s);
    }
    table[probe(key)] = key << code_bits | std::uint64_t(slot + 2);
    ++used;
    return slot;
}

void ground_cache::fail(std::uint64_t key) {
    if (table.empty() || key >> key_bits)
        return;
    // Overwrites the entry that add made, so the slot stays counted in used and is not handed out
    // again before the next clear.
    table[probe(key)] = key << code_bits | 1;
}

// Composed ground tiles: a tile's terrain with its rivers, improvements, roads
// and resource, drawn once into a slot of an opaque atlas and copied from
// there with a single blit wherever the same combination shows again. The
// slots have one tile size (a zoom level's) and one pixel format; a change of
// either, or a full cache, starts it afresh. Each atlas page is one column of
// slots, so that a slot's pixels lie together in memory.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <vector>

class ground_cache {
public:
    static constexpr std::size_t memory_limit = 16u << 20; // bytes of slots at most

    ground_cache() = default;
    ~ground_cache();
    ground_cache(const ground_cache&) = delete;
    ground_cache& operator=(const ground_cache&) = delete;

    // Makes the slots w by h pixels in target's format, forgetting every
    // slot when that differs from before.
    void prepare(const SDL_Surface* target, int w, int h);
    static constexpr int absent = -1;
    static constexpr int failed = -2; // drawing it failed: draw such tiles directly

    static constexpr int key_bits = 46; // keys must be below 1 << key_bits

    // The slot holding key, absent or failed.
    int find(std::uint64_t key) const;
    // A new slot for key (emptying the cache first when it is full), to be
    // drawn by the caller; failed when SDL cannot make the surface.
    int add(std::uint64_t key);
    // Marks key failed: its slot could not be drawn.
    void fail(std::uint64_t key);
    // Where slot lies: its page and its rectangle on it.
    SDL_Surface* page(int slot) const { return pages[std::size_t(slot >> page_shift)]; }
    SDL_Rect area(int slot) const {
        SDL_Rect r;
        r.x = 0;
        r.y = Sint16((slot & ((1 << page_shift) - 1)) * tile_h);
        r.w = Uint16(tile_w);
        r.h = Uint16(tile_h);
        return r;
    }
    // The first pixel of slot, and the pages' pitch and format.
    const Uint8* pixels(int slot) const {
        const SDL_Surface* p = page(slot);
        return static_cast<const Uint8*>(p->pixels) +
               std::size_t(slot & ((1 << page_shift) - 1)) * std::size_t(tile_h) * p->pitch;
    }
    int pitch(int slot) const { return page(slot)->pitch; }
    // For loops that copy many slots: slot s lies on page s >> page_bits(),
    // (s & ((1 << page_bits()) - 1)) * tile height rows down.
    std::size_t page_count() const { return pages.size(); }
    SDL_Surface* page_at(std::size_t p) const { return pages[p]; }
    int page_bits() const { return page_shift; }
    const SDL_Surface* sample() const { return like; } // one pixel in the pages' format
    std::size_t size() const { return used; }
    // Forgets every slot (the keys are to mean something else).
    void forget() { clear(); }
    // Changes whenever slots are forgotten: a slot noted while it had one
    // value is still the key's while it keeps it.
    unsigned generation() const { return generation_; }

private:
    // An entry packs the key above 18 bits of code: 0 empty, 1 failed,
    // else the slot + 2. Small entries keep the table in the cache.
    static constexpr int code_bits = 18;
    int tile_w = 0;
    int tile_h = 0;
    SDL_Surface* like = nullptr; // owned: one pixel in the pages' format
    int capacity = 0;            // slots at most
    int page_shift = 0;          // a page holds 1 << page_shift slots
    std::size_t used = 0;        // slots handed out, failed ones included
    unsigned generation_ = 1;
    std::vector<SDL_Surface*> pages;  // owned
    std::vector<std::uint64_t> table; // open addressing, a power of two long, at most half full
    void clear();
    std::size_t probe(std::uint64_t key) const;
    void grow();
};

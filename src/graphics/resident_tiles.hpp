// Composed tiles of the map's residents: a tile's ground with its unit and
// its city drawn over it once, into a slot of an opaque atlas, and copied
// from there with a single blit wherever the same combination shows again.
// The tile is composed on a surface of the target's own format, so that the
// blends give exactly the pixels that drawing onto the target gives.
#pragma once

#include "graphics/ground_cache.hpp"

#include <SDL.h>
#include <cstdint>
#include <unordered_map>

// What a composed resident tile shows.
struct resident_look {
    std::uint64_t ground; // the key of its ground (ground_key)
    int unit_type;        // -1: no unit drawn
    int unit_civ;
    int city_civ; // -1: no city image drawn
    bool operator==(const resident_look& o) const;
};

struct resident_look_hash {
    std::size_t operator()(const resident_look& look) const;
};

class resident_tiles {
public:
    resident_tiles() = default;
    ~resident_tiles();
    resident_tiles(const resident_tiles&) = delete;
    resident_tiles& operator=(const resident_tiles&) = delete;

    // Slots and canvas of w by h pixels for target; a change of size or
    // format forgets every slot.
    void prepare(const SDL_Surface* target, int w, int h);
    // The slot showing look, ground_cache::absent or ground_cache::failed.
    int find(const resident_look& look);
    // A new slot for look, to be composed on the canvas and kept; failed
    // when SDL cannot make the surfaces.
    int add(const resident_look& look);
    // Marks look failed: it is drawn layer by layer from then on.
    void fail(const resident_look& look);
    // One tile in the target's format, for composing; null when it could not be made.
    SDL_Surface* canvas() const { return canvas_; }
    // Copies the canvas into slot; false when the copy failed.
    bool keep(int slot);
    SDL_Surface* page(int slot) const { return slots.page(slot); }
    SDL_Rect area(int slot) const { return slots.area(slot); }
    const ground_cache& atlas() const { return slots; }
    std::size_t size() const { return slots.size(); }

private:
    ground_cache slots; // keyed by the looks' numbers
    std::unordered_map<resident_look, std::uint64_t, resident_look_hash> ids; // a number a look met
    SDL_Surface* canvas_ = nullptr;                                           // owned
    std::uint64_t id_of(const resident_look& look);
};

// The numbering of resident looks and the copy of composed tiles into slots.
#include "graphics/resident_tiles.hpp"

#include "graphics/draw.hpp"

#include <tuple>

namespace {

// Looks numbered at most before the numbers start afresh (with the slots).
const std::size_t max_looks = std::size_t(1) << 20;

} // namespace

// Compares the same four fields that the hash mixes, so equal looks hash alike.
bool resident_look::operator==(const resident_look& o) const {
    return std::tie(ground, unit_type, unit_civ, city_civ) ==
           std::tie(o.ground, o.unit_type, o.unit_civ, o.city_civ);
}

std::size_t resident_look_hash::operator()(const resident_look& look) const {
    std::uint64_t h = look.ground * 0x9E3779B97F4A7C15ull;
    // Going through 32 bits turns -1 into 0xFFFFFFFF instead of setting all 64 bits.
    for (const int part : {look.unit_type, look.unit_civ, look.city_civ})
        h = (h ^ std::uint32_t(part)) * 0x100000001B3ull;
    return std::size_t(h ^ h >> 29);
}

resident_tiles::~resident_tiles() {
    SDL_FreeSurface(canvas_);
}

void resident_tiles::prepare(const SDL_Surface* target, int w, int h) {
    // Read before slots.prepare so that a change of generation shows below and the canvas is made
    // anew along with the slots.
    const unsigned generation = slots.generation();
    slots.prepare(target, w, h);
    const SDL_PixelFormat* f = target->format;
    if (canvas_ && generation == slots.generation() && canvas_->w == w && canvas_->h == h &&
        canvas_->format->BitsPerPixel == f->BitsPerPixel && canvas_->format->Rmask == f->Rmask &&
        canvas_->format->Gmask == f->Gmask && canvas_->format->Bmask == f->Bmask)
        return;
    SDL_FreeSurface(canvas_);
    // May leave canvas_ null; add then reports failed and keep returns false.
    canvas_ = create_surface_like(target, w, h);
}

std::uint64_t resident_tiles::id_of(const resident_look& look) {
    const auto it = ids.find(look);
    if (it != ids.end())
        return it->second;
    if (ids.size() >= max_looks) {
        // Numbers restart at 1 after this, so the slots must go too, or a new look would find the
        // tile of an old one with the same number.
        ids.clear();
        slots.forget();
    }
    // Unique because looks are never removed singly, only all at once.
    const std::uint64_t id = ids.size() + 1;
    ids.emplace(look, id);
    return id;
}

int resident_tiles::find(const resident_look& look) {
    return slots.find(id_of(look));
}

int resident_tiles::add(const resident_look& look) {
    return canvas_ ? slots.add(id_of(look)) : ground_cache::failed;
}

void resident_tiles::fail(const resident_look& look) {
    slots.fail(id_of(look));
}

bool resident_tiles::keep(int slot) {
    // A local copy, since SDL writes the clipped rectangle back into it.
    SDL_Rect to = slots.area(slot);
    return canvas_ && SDL_BlitSurface(canvas_, nullptr, slots.page(slot), &to) == 0;
}

// Scaled copies of the graphics set, one per tile size.
#include "graphics/zoomed_art.hpp"

#include "graphics/gui_resources.hpp"
#include "graphics/scale_image.hpp"
#include "graphics/unit_tile.hpp"
#include "world/unit.hpp"

#include <memory>
#include <utility>

namespace {

// How one set's images become another's.
struct scaler {
    // The order matters: scaled_set fills these by position, target side before source side for
    // each axis.
    int to_w, from_w, to_h, from_h;
    SDL_Surface* operator()(SDL_Surface* image) const {
        if (!image)
            return nullptr;
        return scale_image(image, scaled_side(image->w, to_w, from_w),
                           scaled_side(image->h, to_h, from_h));
    }
    // A missing image stays as a null entry, so an index such as a unit type id means the same in
    // the scaled set.
    std::vector<SDL_Surface*> operator()(const std::vector<SDL_Surface*>& images) const {
        std::vector<SDL_Surface*> out;
        out.reserve(images.size());
        for (SDL_Surface* image : images)
            out.push_back((*this)(image));
        return out;
    }
};

// The copy shares the font of res and starts with tile size w by h, which unit_tile_at later reads
// for its ratio. The unique_ptr holds the set until it is complete.
std::unique_ptr<gui_resources> scaled_set(const gui_resources& res, int w, int h) {
    const scaler scale{w, res.tile_w, h, res.tile_h};
    auto out = std::make_unique<gui_resources>(res.font, w, h, nullptr, nullptr, nullptr);
    out->terrain_images = scale(res.terrain_images);
    out->irrigation_image = scale(res.irrigation_image);
    out->mine_image = scale(res.mine_image);
    out->road_images = scale(res.road_images);
    out->river_images = scale(res.river_images);
    out->unit_images = scale(res.unit_images);
    out->city_images = scale(res.city_images);
    for (const auto& entry : res.resource_images)
        out->resource_images[entry.first] = scale(entry.second);
    return out;
}

} // namespace

// A size below 1 falls back to res, so scaling never sees an empty tile. The map stores pointers,
// so a returned reference stays good when further sizes are added.
gui_resources& art_at(gui_resources& res, int w, int h) {
    if ((w == res.tile_w && h == res.tile_h) || w < 1 || h < 1)
        return res;
    const std::pair<int, int> key(w, h);
    const auto found = res.zoomed.find(key);
    if (found != res.zoomed.end())
        return *found->second;
    gui_resources* made = scaled_set(res, w, h).release();
    res.zoomed[key] = made;
    return *made;
}

SDL_Surface* unit_tile_at(gui_resources& base, gui_resources& art, const unit& u, const color& c) {
    // At the base size get_unit_tile already does the caching, and no scaling is needed.
    if (&art == &base)
        return get_unit_tile(base, u, c);
    const std::pair<int, color> key(u.uconf_id, c);
    const auto cached = art.unit_tile_cache.find(key);
    if (cached != art.unit_tile_cache.end())
        return cached->second;
    SDL_Surface* coloured = get_unit_tile(base, u, c);
    SDL_Surface* scaled =
        coloured ? scale_image(coloured, scaled_side(coloured->w, art.tile_w, base.tile_w),
                               scaled_side(coloured->h, art.tile_h, base.tile_h))
                 : nullptr;
    // Null is stored as well, so a unit without an image is looked up once per size and colour and
    // get_unit_tile does not repeat its message for each draw.
    art.unit_tile_cache[key] = scaled;
    return scaled;
}

// Loading and freeing the graphics set: icons, terrain, improvement, road,
// river, unit, city and resource images, and the unit tile cache.
#include "graphics/gui_resources.hpp"

#include "graphics/draw.hpp"
#include "graphics/surface_ptr.hpp"

#include <cstdio>

namespace {

SDL_Surface* load(const std::string& path) {
    return sdl_load_image(path.c_str());
}

// Slots 0 .. count-1 from files, null where the list is shorter.
std::vector<SDL_Surface*> load_fixed_slots(const std::vector<std::string>& files,
                                           std::size_t count) {
    std::vector<SDL_Surface*> slots(count, nullptr);
    for (std::size_t i = 0; i < count && i < files.size(); ++i)
        slots[i] = load(files[i]);
    return slots;
}

void load_unit_images(gui_resources& res, const gfx_config& config,
                      const unit_configuration_map& unit_types) {
    const std::size_t type_count = unit_types.size();
    res.unit_images.assign(type_count, nullptr);
    // Lines beyond the number of unit types have no slot and are not loaded.
    const std::size_t n = config.unit_files.size();
    for (std::size_t j = 0; j < n && j < type_count; ++j)
        res.unit_images[j] = load(config.unit_files[j]);
    if (n >= type_count)
        return;
    if (config.default_unit_file.empty()) {
        std::fprintf(stderr,
                     "Warning: units with ID >= %d have no graphics, and no default image file "
                     "is defined.\n",
                     static_cast<int>(n));
        return;
    }
    for (std::size_t id = n; id < type_count; ++id) {
        const auto it = unit_types.find(static_cast<int>(id));
        if (it == unit_types.end()) {
            std::fprintf(stderr, "Warning: no unit configuration for ID %d.\n",
                         static_cast<int>(id));
            continue;
        }
        std::fprintf(stderr, "Note: no graphics available for Unit %s - using the default.\n",
                     it->second.unit_name.c_str());
        res.unit_images[id] = load(config.default_unit_file);
    }
}

// One opaque copy of the city image per civilization, the key colour replaced
// by the civilization's colour. The file is read once. When it cannot be read
// (or a copy cannot be converted) the message of the loader names the file and
// every civilization keeps a null slot, so the list still has one entry per
// civilization and drawing a city reports a failed blit instead of crashing.
void load_city_images(gui_resources& res, const gfx_config& config,
                      const std::vector<color>& civ_colors) {
    res.city_images.assign(civ_colors.size(), nullptr);
    if (civ_colors.empty())
        return;
    surface_ptr loaded(load(config.city_file));
    if (!loaded)
        return;
    for (std::size_t i = 0; i < civ_colors.size(); ++i) {
        SDL_Surface* copy = SDL_DisplayFormat(loaded.get());
        if (!copy) {
            std::fprintf(stderr, "Unable to convert image '%s': %s\n", config.city_file.c_str(),
                         SDL_GetError());
            continue;
        }
        sdl_change_pixel_color(copy, owner_key_color, civ_colors[i]);
        res.city_images[i] = copy;
    }
}

void free_all(std::vector<SDL_Surface*>& images) {
    for (SDL_Surface* s : images)
        SDL_FreeSurface(s);
    images.clear();
}

void free_one(SDL_Surface*& image) {
    SDL_FreeSurface(image);
    image = nullptr;
}

void free_zoomed(std::map<std::pair<int, int>, gui_resources*>& sets) {
    for (auto& entry : sets) {
        free_tile_images(*entry.second);
        delete entry.second;
    }
    sets.clear();
}

} // namespace

gui_resources::gui_resources(TTF_Font* font_, int tile_w_, int tile_h_, SDL_Surface* food_icon_,
                             SDL_Surface* prod_icon_, SDL_Surface* comm_icon_)
    : tile_w(tile_w_), tile_h(tile_h_), font(font_), food_icon(food_icon_), prod_icon(prod_icon_),
      comm_icon(comm_icon_) {}

gui_resources::~gui_resources() {
    free_zoomed(zoomed);
    for (auto& entry : unit_tile_cache)
        SDL_FreeSurface(entry.second);
    SDL_FreeSurface(placeholder);
}

gui_resources make_gui_resources(TTF_Font* font, const gfx_config& config) {
    surface_ptr comm(load(config.comm_icon_file));
    surface_ptr prod(load(config.prod_icon_file));
    surface_ptr food(load(config.food_icon_file));
    return gui_resources(font, tile_width, tile_height, food.release(), prod.release(),
                         comm.release());
}

// Expects resources whose image lists are still empty (as made by
// make_gui_resources, or after free_tile_images).
void load_tile_images(gui_resources& res, const gfx_config& config,
                      const unit_configuration_map& unit_types,
                      const std::vector<color>& civ_colors) {
    res.terrain_images = load_fixed_slots(config.terrain_files, config.terrain_files.size());
    res.irrigation_image = load(config.irrigation_file);
    res.mine_image = load(config.mine_file);
    res.road_images = load_fixed_slots(config.road_files, 9);
    res.river_images = load_fixed_slots(config.river_files, 5);
    load_unit_images(res, config, unit_types);
    load_city_images(res, config, civ_colors);
    for (std::size_t j = 0; j < config.resource_files.size(); ++j)
        res.resource_images[static_cast<int>(j) + 1] = load(config.resource_files[j]);
}

// Every pointer is reset and every list emptied, so freeing twice is harmless.
void free_tile_images(gui_resources& res) {
    free_zoomed(res.zoomed);
    free_one(res.irrigation_image);
    free_one(res.mine_image);
    free_all(res.road_images);
    free_all(res.river_images);
    free_all(res.terrain_images);
    free_all(res.city_images);
    free_all(res.unit_images);
    for (auto& entry : res.resource_images)
        SDL_FreeSurface(entry.second);
    res.resource_images.clear();
    free_one(res.food_icon);
    free_one(res.prod_icon);
    free_one(res.comm_icon);
}

// The map picture tile by tile, with the art at the view's tile size: runs of
// plain tiles from terrain strips, composed grounds copied from the ground
// cache, the layers of every other tile, borders, units, cities and their
// labels, and the start names over them.
#include "graphics/map_renderer.hpp"

#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "graphics/draw.hpp"
#include "graphics/gui_resources.hpp"
#include "graphics/label_placement.hpp"
#include "graphics/pixel_rows.hpp"
#include "graphics/terrain_tile.hpp"
#include "graphics/tile_facts.hpp"
#include "graphics/zoomed_art.hpp"
#include "world/city.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <SDL_ttf.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <list>
#include <utility>

namespace {

const color white(255, 255, 255);
const color black(0, 0, 0);

// Roads, irrigation, mines and resources shrink to a pixel or less on tiles
// smaller than 8 pixels and are left out there; rivers, borders, units and
// cities stay.
const int small_overlays_min_tile = 8;

// Texts need room: a city's two labels hang half a tile apart, so they are
// left out where a line of the font is taller than that (the editor's font
// on tiles below 32 pixels); a start name taller than a tile would hide the
// tiles around it, and a square marks the position instead. Without a font
// the labels are tried, and fail, as everywhere.
bool city_labels_fit(TTF_Font* font, int tile_h) {
    return !font || TTF_FontHeight(font) <= tile_h / 2;
}

bool start_names_fit(TTF_Font* font, int tile_h) {
    return !font || TTF_FontHeight(font) <= tile_h;
}

// A square in the civilization's colour, framed in white, over the tile's
// centre; at least 6 pixels wide, so that it shows on the smallest tiles.
void draw_start_marker(SDL_Surface* target, int px, int py, const render_view& view,
                       const color& c) {
    const int w = std::max(6, view.tile_w), h = std::max(6, view.tile_h);
    const int x = px + view.tile_w / 2 - w / 2, y = py + view.tile_h / 2 - h / 2;
    draw_rect(target, x, y, w, h, white);
    draw_rect(target, x + 1, y + 1, w - 2, h - 2, c);
}

// A small flag in colour c on a black pole, framed in black, in the upper
// half of the tile at (px, py): on a 32-pixel tile the pole covers columns 9
// and 10 from row 3 to 15, the cloth columns 11 to 22 and rows 4 to 10.
void draw_start_flag(SDL_Surface* target, int px, int py, int tile_w, int tile_h, const color& c) {
    const int pole_x = px + tile_w * 9 / 32, top = py + tile_h * 3 / 32;
    const int cloth_w = tile_w * 12 / 32, cloth_h = tile_h * 7 / 32;
    draw_rect(target, pole_x, top, 2, tile_h * 13 / 32, black);
    draw_rect(target, pole_x + 1, top, cloth_w + 2, cloth_h + 2, black);
    draw_rect(target, pole_x + 2, top + 1, cloth_w, cloth_h, c);
}

} // namespace

// What one call of draw works on, so that its steps need not pass it around.
class map_renderer::frame {
public:
    frame(map_renderer& r, SDL_Surface* target_, const map& m_, const game_container& game_,
          gui_resources& base_, const render_view& view_, const map_sight& sight_)
        : renderer(r), target(target_), m(m_), game(game_), base(base_),
          res(art_at(base_, view_.tile_w, view_.tile_h)), view(view_), sight(sight_) {}

    int draw_map();

private:
    map_renderer& renderer;
    SDL_Surface* target;
    const map& m;
    const game_container& game;
    gui_resources& base; // the loaded images
    gui_resources& res;  // the images at the view's tile size
    const render_view& view;
    const map_sight& sight;

    std::vector<int> xs; // folded map columns of view columns -1 .. cols
    std::vector<int> ys; // folded map rows of view rows -1 .. rows
    fact_rows facts;     // the map rows around the one being drawn
    ground_art art;
    bool small_overlays = true;  // roads, irrigation, mines and resources are drawn
    bool grounds_direct = false; // composed grounds copy straight into the target's pixels
    bool residents_direct = false;
    // The civilizations' colours for borders (shown: the civilization is
    // there), and the pixels of those colours when borders are written
    // straight into the target's pixels.
    std::vector<color> border_colors;
    std::vector<Uint32> border_pixels;
    std::vector<char> border_shown;
    bool borders_direct = false;
    // Copies the tiles from a column on that show the composed ground they
    // showed last frame, in a loop for the tile size (null: none such).
    using noted_run = int (frame::*)(const fact_window&, const unsigned char*, int, int, int);
    noted_run copy_noted_run = nullptr;
    std::vector<const Uint8*> ground_pages; // the ground cache's pages' pixels
    int ground_pitch = 0;

    void prepare();
    // Where map tile (x, y) (folded, or off a grid that does not fold) keeps its note.
    std::size_t note_of(int x, int y) const {
        return std::size_t(x & (renderer.tile_slots_w - 1)) +
               std::size_t(y & (renderer.tile_slots_h - 1)) * std::size_t(renderer.tile_slots_w);
    }
    void prepare_borders();
    template <int n>
    int copy_noted(const fact_window& around, const unsigned char* seen, int row, int col, int py);
    bool covers_tile(int t) const;
    int draw_composed(std::uint64_t key, std::size_t at, int x, int y, int px, int py);
    SDL_Surface* strip_of(int t);
    std::vector<SDL_Surface*> strips; // this frame's terrain strips, by terrain; null: not asked
    std::vector<std::uint64_t> keys;  // the current row's ground keys, by view column
    int fail_rest(int px, int py);
    int put_tile(SDL_Surface* from, const SDL_Rect& area, int px, int py);
    void put_slot(const ground_cache& atlas, int slot, int px);
    void blacken(int px, int py);
    int draw_ground(int x, int y, int px, int py, int v);
    int draw_above_ground(int i, int x, int y, int px, int py, int v);
    std::vector<std::pair<int, int>> start_cells() const;
    int draw_start_positions();
    int draw_resident(std::uint64_t ground, int i, bool bordered, int x, int y, int px, int py);
    bool composable(const SDL_Surface* image, bool bordered) const;
    SDL_Surface* unit_image(const unit& u, int& sx, int& sy);
    int draw_unit(const unit& u);
    bool city_shown(const city& c, int& sx, int& sy, SDL_Surface*& image) const;
    int draw_city(const city& c);
    int draw_city_labels(const city& c, int sx, int sy);
    void draw_borders(int i, int px, int py);
    void fill_border(int x, int y, int w, int h, int civ);
    bool civ_color(int civ, color& c) const;
};

map_renderer::~map_renderer() {
    for (const strip& s : strips)
        SDL_FreeSurface(s.tiles);
}

int map_renderer::draw(SDL_Surface* target, const map& m, const game_container& game,
                       gui_resources& res, const render_view& view, const map_sight& sight) {
    fit_strips(target, view);
    const int result = frame(*this, target, m, game, res, view, sight).draw_map();
    labels.end_frame();
    return result;
}

bool map_renderer::strip_shape::operator==(const strip_shape& o) const {
    return w == o.w && h == o.h && bits == o.bits && rmask == o.rmask && gmask == o.gmask &&
           bmask == o.bmask;
}

void map_renderer::fit_strips(const SDL_Surface* target, const render_view& view) {
    const SDL_PixelFormat* f = target->format;
    const strip_shape now = {
        view.cols() * view.tile_w, view.tile_h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask};
    if (now == shape)
        return;
    for (const strip& s : strips)
        SDL_FreeSurface(s.tiles);
    strips.clear();
    shape = now;
}

SDL_Surface* map_renderer::terrain_strip(SDL_Surface* image, int t, const SDL_Surface* target,
                                         const render_view& view) {
    if (strips.size() <= std::size_t(t))
        strips.resize(std::size_t(t) + 1, strip{nullptr, nullptr});
    strip& s = strips[std::size_t(t)];
    if (s.source == image && s.tiles)
        return s.tiles;
    SDL_FreeSurface(s.tiles);
    s.source = image;
    s.tiles = create_copy_surface_like(target, view.cols() * view.tile_w, view.tile_h);
    // The image is opaque (plain tiles only): each blit copies it.
    for (int i = 0; s.tiles && i < view.cols(); ++i) {
        SDL_Rect from = {0, 0, Uint16(view.tile_w), Uint16(view.tile_h)};
        SDL_Rect to = {Sint16(i * view.tile_w), 0, 0, 0};
        if (SDL_BlitSurface(image, &from, s.tiles, &to) != 0) {
            SDL_FreeSurface(s.tiles);
            s.tiles = nullptr;
        }
    }
    return s.tiles;
}

bool map_renderer::frame::civ_color(int civ, color& c) const {
    const auto& civs = game.civs;
    if (civ < 0 || static_cast<std::size_t>(civ) >= civs.size() || !civs[std::size_t(civ)])
        return false;
    c = civs[std::size_t(civ)]->col;
    return true;
}

// Whether drawing tile (x, y) (inside the grid, seen) paints every pixel of
// it: an opaque terrain image of at least the tile's size. Other tiles are
// cleared to black first, which gives the picture of clearing the whole area
// before drawing it.
bool map_renderer::frame::covers_tile(int t) const {
    const auto& images = res.terrain_images;
    if (t < 0 || static_cast<std::size_t>(t) >= images.size())
        return false;
    const SDL_Surface* image = images[std::size_t(t)];
    return image && !(image->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) && image->w >= view.tile_w &&
           image->h >= view.tile_h;
}

void map_renderer::frame::prepare() {
    const int cols = view.cols();
    xs.resize(std::size_t(cols) + 2);
    for (int col = -1; col <= cols; ++col)
        xs[std::size_t(col + 1)] = m.wrap_x(view.origin_x + col);
    ys.resize(std::size_t(view.rows()) + 2);
    for (int row = -1; row <= view.rows(); ++row)
        ys[std::size_t(row + 1)] = m.wrap_y(view.origin_y + row);
    facts.reset(m, xs, ys);
    // Copied tiles are written into the target's pixels where it allows
    // that; a blit call costs as much as copying a few hundred pixels.
    if (!renderer.compose || !renderer.writer.prepare(target, cols * view.tile_w, view.tile_h))
        renderer.writer.prepare(target, 0, 0);
    small_overlays =
        view.tile_w >= small_overlays_min_tile && view.tile_h >= small_overlays_min_tile;
    art.prepare(res, m, sight.known_advances, view.tile_w, view.tile_h, small_overlays);
    renderer.grounds.prepare(target, view.tile_w, view.tile_h);
    renderer.residents.prepare(target, view.tile_w, view.tile_h);
    grounds_direct = renderer.writer.takes(renderer.grounds.sample());
    residents_direct = renderer.writer.takes(renderer.residents.atlas().sample());
    // Slots noted by the tiles survive only frames of one generation of the
    // cache, in a table as wide and high as the view or more.
    auto power_of_two_from = [](int n) {
        int p = 1;
        while (p < n)
            p *= 2;
        return p;
    };
    const int notes_w = power_of_two_from(cols), notes_h = power_of_two_from(view.rows());
    if (renderer.tile_slots_w != notes_w || renderer.tile_slots_h != notes_h ||
        renderer.tile_slots_generation != renderer.grounds.generation()) {
        renderer.tile_slots.assign(std::size_t(notes_w) * std::size_t(notes_h), 0);
        renderer.tile_slots_w = notes_w;
        renderer.tile_slots_h = notes_h;
        renderer.tile_slots_generation = renderer.grounds.generation();
    }
    strips.assign(res.terrain_images.size(), nullptr);
    keys.assign(std::size_t(cols), no_ground_key);
    prepare_borders();
    copy_noted_run = nullptr;
    // Slots noted in earlier frames lie on the pages made by now.
    const ground_cache& cache = renderer.grounds;
    ground_pages.clear();
    for (std::size_t p = 0; p < cache.page_count(); ++p)
        ground_pages.push_back(static_cast<const Uint8*>(cache.page_at(p)->pixels));
    ground_pitch = cache.page_count() > 0 ? cache.page_at(0)->pitch : 0;
    if (renderer.compose && grounds_direct) {
        const int n = view.tile_w == view.tile_h ? view.tile_w : 0;
        copy_noted_run = n == 4    ? &frame::copy_noted<4>
                         : n == 8  ? &frame::copy_noted<8>
                         : n == 16 ? &frame::copy_noted<16>
                         : n == 32 ? &frame::copy_noted<32>
                                   : &frame::copy_noted<0>;
    }
}

// 32-bit software surfaces get their borders written directly, which for
// the one-pixel sides costs a fraction of a fill call.
void map_renderer::frame::prepare_borders() {
    const auto& civs = game.civs;
    border_colors.assign(civs.size(), black);
    border_pixels.assign(civs.size(), 0);
    border_shown.assign(civs.size(), 0);
    const SDL_Surface* s = target;
    borders_direct =
        s->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(s) && !(s->flags & SDL_HWSURFACE);
    for (std::size_t i = 0; i < civs.size(); ++i) {
        color c;
        if (!civ_color(int(i), c))
            continue;
        border_shown[i] = 1;
        border_colors[i] = c;
        border_pixels[i] = SDL_MapRGB(s->format, Uint8(c.r), Uint8(c.g), Uint8(c.b));
    }
}

// The tiles from column col of the row on that show the composed ground
// they showed last frame, straight from its slot, with their borders: a
// loop with no call a tile, the copy's length fixed for tiles n pixels
// square (0: any). The first column it leaves to the general drawing.
template <int n>
int map_renderer::frame::copy_noted(const fact_window& around, const unsigned char* seen, int row,
                                    int col, int py) {
    const ground_cache& cache = renderer.grounds;
    if (renderer.tile_slots_generation != cache.generation())
        return col;
    const int cols = view.cols(), tile_w = view.tile_w, tile_h = view.tile_h;
    const std::uint64_t* noted = &renderer.tile_slots[note_of(0, ys[std::size_t(row) + 1])];
    const int* const column = xs.data() + 1;
    const int across = renderer.tile_slots_w - 1;
    const std::uint64_t* key = keys.data();
    const tile_writer& writer = renderer.writer;
    int first = 0, end = 0;
    writer.whole_columns(tile_w, first, end);
    end = std::min(end, cols);
    if (col < first || col >= end)
        return col;
    Uint8* const to = writer.at(first * tile_w); // where column first starts
    const int pitch = writer.pitch(), from_pitch = ground_pitch;
    const Uint32 mask = writer.bits();
    // The slots' pages, read here once rather than through the cache a tile.
    const std::size_t pages = ground_pages.size();
    const int bits = renderer.grounds.page_bits();
    const int in_page = (1 << bits) - 1;
    const std::size_t stride = std::size_t(tile_h) * std::size_t(from_pitch);
    const Uint8* const* page = ground_pages.data();
    const tile_fact* here = around.at;
    for (; col < end; ++col) {
        const int i = col + 1;
        const std::uint64_t note = noted[column[col] & across];
        // In sight, on the map, no unit or city, and its key the one noted
        // (which a tile without one never matches).
        if ((here[i].flags & (fact_inside | fact_resident)) != fact_inside || seen[col] != 2 ||
            note >> 18 != key[col] || (note & 0x3ffff) < 2)
            break;
        const int slot = int(note & 0x3ffff) - 2;
        if (std::size_t(slot >> bits) >= pages)
            break;
        const Uint8* from = page[slot >> bits] + std::size_t(slot & in_page) * stride;
        const int x = col * tile_w;
        Uint8* const at = to + std::size_t(col - first) * std::size_t(tile_w) * 4;
        if (n > 0)
            copy_pixel_rows<n>(at, pitch, from, from_pitch, n, mask);
        else
            copy_pixel_rows(at, pitch, from, from_pitch, tile_w, tile_h, mask);
        if (has_border(around, i))
            draw_borders(i, view.left + x, py);
    }
    return col;
}

SDL_Surface* map_renderer::frame::strip_of(int t) {
    SDL_Surface*& s = strips[std::size_t(t)];
    if (!s)
        s = renderer.terrain_strip(res.terrain_images[std::size_t(t)], t, target, view);
    return s;
}

// The tile's ground copied from its composed slot, drawn there first on its
// first use. 0, 1 after a failed blit to the target, -1 when it cannot be
// composed (it is then drawn directly).
int map_renderer::frame::draw_composed(std::uint64_t key, std::size_t at, int x, int y, int px,
                                       int py) {
    ground_cache& cache = renderer.grounds;
    std::uint64_t& noted = renderer.tile_slots[at];
    const bool known = renderer.tile_slots_generation == cache.generation() && noted >> 18 == key &&
                       (noted & 0x3ffff) >= 2;
    int slot = known ? int(noted & 0x3ffff) - 2 : cache.find(key);
    if (slot == ground_cache::absent) {
        slot = cache.add(key);
        if (slot == ground_cache::failed)
            return -1;
        const SDL_Rect a = cache.area(slot);
        if (draw_terrain_tile(x, y, a.x, a.y, false, m, res, res.resource_images, small_overlays,
                              small_overlays, sight.known_advances, cache.page(slot)) != 0) {
            cache.fail(key);
            return -1;
        }
    }
    if (slot == ground_cache::failed)
        return -1;
    if (renderer.tile_slots_generation == cache.generation())
        noted = key << 18 | std::uint64_t(slot + 2);
    if (grounds_direct) {
        put_slot(cache, slot, px);
        return 0;
    }
    return put_tile(cache.page(slot), cache.area(slot), px, py);
}

// Copies a slot of an atlas that the writer takes to target column px of the current row.
void map_renderer::frame::put_slot(const ground_cache& atlas, int slot, int px) {
    renderer.writer.copy_pixels(atlas.pixels(slot), atlas.pitch(slot), px - view.left, view.tile_w,
                                view.tile_h);
}

// Copies a composed tile (or a run of them, area wide) to (px, py): through
// the writer when there is one, else with a blit. 0, or 1 after a failed
// blit.
int map_renderer::frame::put_tile(SDL_Surface* from, const SDL_Rect& area, int px, int py) {
    tile_writer& writer = renderer.writer;
    if (writer.active()) {
        if (writer.copy(from, area, px - view.left))
            return 0;
    } else {
        SDL_Rect source = area;
        SDL_Rect to = {Sint16(px), Sint16(py), 0, 0};
        if (SDL_BlitSurface(from, &source, target, &to) == 0)
            return 0;
    }
    std::fprintf(stderr, "Unable to blit surface: %s\n", SDL_GetError());
    return 1;
}

// A tile that shows nothing: black.
void map_renderer::frame::blacken(int px, int py) {
    tile_writer& writer = renderer.writer;
    if (writer.active())
        writer.fill(px - view.left, 0, view.tile_w, view.tile_h, 0, 0, 0);
    else
        draw_rect(target, px, py, view.tile_w, view.tile_h, black);
}

// Bottom row first, so that a city's labels, which hang below its tile, lie
// over the row beneath instead of being painted over by it. Tiles in sight
// are copied from composed grounds, and runs of plain tiles (terrain only,
// no border, unit or city) of one terrain from a strip with a single blit;
// the rest is drawn layer by layer.
int map_renderer::frame::draw_map() {
    const int tile_w = view.tile_w, tile_h = view.tile_h;
    const int cols = view.cols();
    prepare();
    const bool everything_in_sight = !sight.visibility && !sight.row_visibility;
    std::vector<unsigned char> seen(std::size_t(cols), 2);
    for (int row = view.rows() - 1; row >= 0; --row) {
        const int y = ys[std::size_t(row + 1)];
        facts.move_to(ys[std::size_t(row)], y, ys[std::size_t(row + 2)]);
        if (row > 0)
            facts.prefetch(ys[std::size_t(row - 1)]);
        const fact_window around(facts);
        const tile_fact* here = around.at;
        const int py = view.top + row * tile_h;
        if (renderer.writer.active())
            renderer.writer.move_to(view.left, py);
        if (renderer.compose)
            row_ground_keys(around, cols, art, keys.data());
        // Asked only of rows on the map; of those, columns off the map are not shown.
        if (y >= 0 && y < m.size_y()) {
            if (sight.row_visibility)
                sight.row_visibility(y, xs.data() + 1, cols, seen.data());
            else if (!everything_in_sight)
                for (int col = 0; col < cols; ++col) {
                    const int x = xs[std::size_t(col) + 1];
                    seen[std::size_t(col)] = static_cast<unsigned char>(
                        x >= 0 && x < m.size_x() ? sight.tile_visibility(x, y) : 0);
                }
        }
        // A run of plain tiles of one terrain waiting to be drawn.
        int run_col = 0, run_len = 0;
        SDL_Surface* run = nullptr;
        auto flush = [&]() {
            if (run_len == 0)
                return 0;
            SDL_Rect from = {0, 0, Uint16(run_len * tile_w), Uint16(tile_h)};
            run_len = 0;
            return put_tile(run, from, view.left + run_col * tile_w, py);
        };
        for (int col = 0; col < cols; ++col) {
            if (copy_noted_run) {
                col = (this->*copy_noted_run)(around, seen.data(), row, col, py);
                if (col == cols)
                    break;
            }
            const int i = col + 1;
            const int x = xs[std::size_t(i)];
            const int px = view.left + col * tile_w;
            const tile_fact& f = here[i];
            const bool inside = (f.flags & fact_inside) != 0;
            // A map smaller than the view leaves the rest of the area black.
            const int v = inside ? seen[std::size_t(col)] : 0;
            const std::uint64_t key = keys[std::size_t(col)];
            const bool composed = renderer.compose && v == 2 && key != no_ground_key;
            const bool resident = v != 0 && (f.flags & fact_resident);
            const bool bordered = v != 0 && has_border(around, i);
            const bool above = resident || bordered;
            // A composed ground this tile showed last frame: straight to its slot.
            const std::size_t at = note_of(x, y);
            if (composed && !resident && grounds_direct) {
                const std::uint64_t noted = renderer.tile_slots[at];
                if (noted >> 18 == key && (noted & 0x3ffff) >= 2 &&
                    renderer.tile_slots_generation == renderer.grounds.generation()) {
                    put_slot(renderer.grounds, int(noted & 0x3ffff) - 2, px);
                    if (bordered)
                        draw_borders(i, px, py);
                    continue;
                }
            }
            // (Through the writer each tile is one copy anyway.)
            if (composed && (key >> 8) == 0 && !above && !grounds_direct) {
                SDL_Surface* tiles = strip_of(f.terrain);
                if (tiles && run_len > 0 && tiles == run) {
                    ++run_len;
                    continue;
                }
                if (tiles) {
                    if (flush() != 0)
                        return fail_rest(px, py);
                    run = tiles;
                    run_col = col;
                    run_len = 1;
                    continue;
                }
            }
            if (flush() != 0)
                return fail_rest(px, py);
            int drawn = composed && resident ? draw_resident(key, i, bordered, x, y, px, py) : -1;
            if (drawn > 0)
                return fail_rest(px + tile_w, py);
            if (drawn == 0)
                continue;
            drawn = composed ? draw_composed(key, at, x, y, px, py) : -1;
            if (drawn < 0) {
                if (!inside || v == 0) {
                    blacken(px, py);
                    continue;
                }
                if (!covers_tile(f.terrain))
                    draw_rect(target, px, py, tile_w, tile_h, black);
                drawn = draw_ground(x, y, px, py, v);
            }
            if (drawn == 0 && above)
                drawn = draw_above_ground(i, x, y, px, py, v);
            if (drawn != 0)
                return fail_rest(px + tile_w, py);
        }
        if (flush() != 0)
            return fail_rest(view.left + cols * tile_w, py);
    }
    return sight.start_positions ? draw_start_positions() : 0;
}

// After a failed layer the tiles not drawn yet stay black: the rest of the
// row from pixel px on and every row above it.
int map_renderer::frame::fail_rest(int px, int py) {
    const int right = view.left + view.width;
    draw_rect(target, px, py, right - px, view.tile_h, black);
    draw_rect(target, view.left, view.top, view.width, py - view.top, black);
    return 1;
}

// The view cells (column, row) that show a start position, bottom row
// first and left to right within a row; on a map narrower than the view a
// position counts once, in its first column.
std::vector<std::pair<int, int>> map_renderer::frame::start_cells() const {
    std::vector<std::pair<int, int>> cells;
    for (const auto& entry : m.start_positions) {
        const int sx = entry.second.x - view.origin_x, sy = entry.second.y - view.origin_y;
        const int col = m.x_wrapping() ? m.wrap_x(sx) : sx;
        const int row = m.y_wrapping() ? m.wrap_y(sy) : sy;
        if (col >= 0 && col < view.cols() && row >= 0 && row < view.rows())
            cells.emplace_back(col, row);
    }
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return cells;
}

// Each start position gets a flag in its civilization's colour in the upper
// half of the tile and the civilization's name, outlined in black so that it
// reads on light and dark terrain alike, below the tile's centre; on small
// tiles a square marker instead. The flags come first, then the names, each
// moved a line down or up, or shortened, where it would overlap one placed
// before it (label_placement.hpp).
int map_renderer::frame::draw_start_positions() {
    const auto& civs = game.civs;
    std::vector<label_wish> names;
    for (const auto& shown : start_cells()) {
        const int x = view.origin_x + shown.first, y = view.origin_y + shown.second;
        const int owner = m.start_position_owner(x, y);
        if (owner < 0 || static_cast<std::size_t>(owner) >= civs.size() ||
            !civs[std::size_t(owner)])
            continue;
        const civilization& civ = *civs[std::size_t(owner)];
        const int px = view.tile_x(m, x), py = view.tile_y(m, y);
        if (!start_names_fit(res.font, view.tile_h)) {
            draw_start_marker(target, px, py, view, civ.col);
            continue;
        }
        draw_start_flag(target, px, py, view.tile_w, view.tile_h, civ.col);
        names.push_back(label_wish{civ.civname, px + view.tile_w / 2, py + view.tile_h / 2});
    }
    TTF_Font* font = res.font;
    // The outline adds a pixel on each side. Without a font the names are
    // tried where they want to be, and fail, as everywhere.
    const label_measure measure = [font](const std::string& text, int& w, int& h) {
        if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
            w = h = 0;
            return;
        }
        w += 2;
        h += 2;
    };
    for (const placed_label& name : place_labels(names, measure))
        if (renderer.labels.draw_outlined(target, font, name.text, name.centre_x, name.top, white,
                                          black, true) != 0)
            return 1;
    return 0;
}

// The terrain layer of a tile that is seen: shaded when not in sight.
int map_renderer::frame::draw_ground(int x, int y, int px, int py, int v) {
    if (v == 0)
        return 0;
    return draw_terrain_tile(x, y, px, py, v == 1, m, res, res.resource_images, small_overlays,
                             small_overlays, sight.known_advances, target);
}

// Borders, the first unit (only in sight) and the city of a seen tile.
int map_renderer::frame::draw_above_ground(int i, int x, int y, int px, int py, int v) {
    draw_borders(i, px, py);
    const tile_fact& f = facts.at()[i];
    if (!(f.flags & fact_resident))
        return 0;
    const std::list<unit*>* units = facts.units_on(f, x, y);
    if (units && !units->empty() && v == 2) {
        const unit* u = units->front();
        if (u && sight.show_unit(*u) && draw_unit(*u) != 0)
            return 1;
    }
    if (const city* c = facts.city_on(f, x, y))
        return draw_city(*c);
    return 0;
}

// A line along each side where the neighbour has another owner, in the tile
// owner's colour (or the neighbour's, when the tile has none). The sides are
// one pixel wide and a tile and a pixel long.
void map_renderer::frame::draw_borders(int i, int px, int py) {
    const int tile_w = view.tile_w, tile_h = view.tile_h;
    const tile_fact* at = facts.at();
    const int owner = at[i].owner;
    const int others[4] = {at[i - 1].owner, at[i + 1].owner, facts.above()[i].owner,
                           facts.below()[i].owner};
    const int x0[4] = {px, px + tile_w, px, px};
    const int y0[4] = {py, py, py, py + tile_h};
    const int w[4] = {1, 1, tile_w + 1, tile_w + 1};
    const int h[4] = {tile_h + 1, tile_h + 1, 1, 1};
    const int civs = int(border_shown.size());
    for (int k = 0; k < 4; ++k) {
        if (others[k] == owner)
            continue;
        const int civ = owner != -1 ? owner : others[k];
        if (civ >= 0 && civ < civs && border_shown[std::size_t(civ)])
            fill_border(x0[k], y0[k], w[k], h[k], civ);
    }
}

// A side of a border in civilization civ's colour, clipped like SDL_FillRect.
void map_renderer::frame::fill_border(int x, int y, int w, int h, int civ) {
    if (!borders_direct) {
        draw_rect(target, x, y, w, h, border_colors[std::size_t(civ)]);
        return;
    }
    const SDL_Rect& clip = target->clip_rect;
    const int x0 = std::max(x, int(clip.x)), y0 = std::max(y, int(clip.y));
    const int x1 = std::min(x + w, clip.x + int(clip.w)),
              y1 = std::min(y + h, clip.y + int(clip.h));
    const Uint32 pixel = border_pixels[std::size_t(civ)];
    for (int row = y0; row < y1; ++row) {
        Uint32* p =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + row * target->pitch);
        for (int col = x0; col < x1; ++col)
            p[col] = pixel;
    }
}

// Whether a resident's image can be composed into its tile: it lies within
// the tile and, when the tile has borders (drawn between the ground and the
// residents, but after a composed tile), leaves the tile's first column and
// row, where the west and north borders run, wholly transparent.
bool map_renderer::frame::composable(const SDL_Surface* image, bool bordered) const {
    if (!image || image->w > view.tile_w || image->h > view.tile_h)
        return false;
    if (!bordered)
        return true;
    const SDL_PixelFormat* f = image->format;
    if (f->BytesPerPixel != 4 || f->Amask == 0 || !(image->flags & SDL_SRCALPHA) ||
        SDL_MUSTLOCK(image))
        return false;
    const Uint8* pixels = static_cast<const Uint8*>(image->pixels);
    auto clear = [&](int x, int y) {
        return (reinterpret_cast<const Uint32*>(pixels + y * image->pitch)[x] & f->Amask) == 0;
    };
    for (int x = 0; x < image->w; ++x)
        if (!clear(x, 0))
            return false;
    for (int y = 1; y < image->h; ++y)
        if (!clear(0, y))
            return false;
    return true;
}

// The tile's ground with its first unit (when the sight shows it) and its
// city image, copied from a composed slot and composed there first on its
// first use; then its borders and the city's labels. -1 when the tile has
// nothing to compose, an image that cannot be composed, or a resident drawn
// elsewhere (a map narrower than the view): it is then drawn layer by layer.
int map_renderer::frame::draw_resident(std::uint64_t ground, int i, bool bordered, int x, int y,
                                       int px, int py) {
    resident_look look = {ground, -1, -1, -1};
    SDL_Surface* unit_picture = nullptr;
    const tile_fact& f = facts.at()[i];
    const std::list<unit*>* units = facts.units_on(f, x, y);
    if (units && !units->empty() && units->front() && sight.show_unit(*units->front())) {
        const unit& u = *units->front();
        int ux = 0, uy = 0;
        unit_picture = unit_image(u, ux, uy);
        if (unit_picture && (ux != px || uy != py || !composable(unit_picture, bordered)))
            return -1;
        if (unit_picture) {
            look.unit_type = u.uconf_id;
            look.unit_civ = u.civ_id;
        }
    }
    const city* c = facts.city_on(f, x, y);
    int cx = 0, cy = 0;
    SDL_Surface* city_picture = nullptr;
    const bool labelled = c && city_shown(*c, cx, cy, city_picture);
    if (city_picture && (cx != px || cy != py || !composable(city_picture, bordered)))
        return -1;
    if (city_picture)
        look.city_civ = c->civ_id;
    if (!unit_picture && !city_picture)
        return -1;
    resident_tiles& cache = renderer.residents;
    int slot = cache.find(look);
    if (slot == ground_cache::absent) {
        slot = cache.add(look);
        if (slot == ground_cache::failed)
            return -1;
        SDL_Surface* canvas = cache.canvas();
        SDL_Rect at = {0, 0, 0, 0};
        const bool composed =
            draw_terrain_tile(x, y, 0, 0, false, m, res, res.resource_images, small_overlays,
                              small_overlays, sight.known_advances, canvas) == 0 &&
            (!unit_picture || SDL_BlitSurface(unit_picture, nullptr, canvas, &at) == 0) &&
            (!city_picture || SDL_BlitSurface(city_picture, nullptr, canvas, &at) == 0) &&
            cache.keep(slot);
        if (!composed) {
            cache.fail(look);
            return -1;
        }
    }
    if (slot == ground_cache::failed)
        return -1;
    if (residents_direct)
        put_slot(cache.atlas(), slot, px);
    else if (put_tile(cache.page(slot), cache.area(slot), px, py) != 0)
        return 1;
    if (bordered)
        draw_borders(i, px, py);
    return labelled ? draw_city_labels(*c, cx, cy) : 0;
}

// The image draw_unit draws for u, and where; null when it draws nothing.
SDL_Surface* map_renderer::frame::unit_image(const unit& u, int& sx, int& sy) {
    if (!view.in_view(m, u.xpos, u.ypos))
        return nullptr;
    color c;
    if (!civ_color(u.civ_id, c))
        return nullptr;
    // A unit type the loaded images do not know is drawn as nothing.
    if (u.uconf_id < 0 || static_cast<std::size_t>(u.uconf_id) >= res.unit_images.size())
        return nullptr;
    sx = view.tile_x(m, u.xpos);
    sy = view.tile_y(m, u.ypos);
    return unit_tile_at(base, res, u, c);
}

int map_renderer::frame::draw_unit(const unit& u) {
    int sx = 0, sy = 0;
    SDL_Surface* image = unit_image(u, sx, sy);
    return image ? draw_image(sx, sy, image, target) : 0;
}

// Whether the city is drawn (in view, of a known civilization), where, and
// its image (null when its civilization has none: only the labels show).
bool map_renderer::frame::city_shown(const city& c, int& sx, int& sy, SDL_Surface*& image) const {
    color owner;
    if (!view.in_view(m, c.xpos, c.ypos) || !civ_color(c.civ_id, owner))
        return false;
    sx = view.tile_x(m, c.xpos);
    sy = view.tile_y(m, c.ypos);
    const auto& images = res.city_images;
    image = static_cast<std::size_t>(c.civ_id) < images.size() ? images[std::size_t(c.civ_id)]
                                                               : nullptr;
    return true;
}

int map_renderer::frame::draw_city(const city& c) {
    int sx = 0, sy = 0;
    SDL_Surface* image = nullptr;
    if (!city_shown(c, sx, sy, image))
        return 0;
    if (image && draw_image(sx, sy, image, target) != 0)
        return 1;
    return draw_city_labels(c, sx, sy);
}

int map_renderer::frame::draw_city_labels(const city& c, int sx, int sy) {
    const int tile_w = view.tile_w, tile_h = view.tile_h;
    if (!view.in_view(m, c.xpos + 1, c.ypos) || !view.in_view(m, c.xpos - 1, c.ypos) ||
        !view.in_view(m, c.xpos, c.ypos + 1))
        return 0; // no labels near the view's edges
    if (!city_labels_fit(res.font, tile_h))
        return 0;
    const bool details = sight.show_city_details(c);
    char text[64];
    if (details) {
        const int n = game.city_growth_turns(c);
        if (n != 0)
            std::snprintf(text, sizeof text, "%d %s (%d)", c.city_size, c.cityname.c_str(), n);
        else
            std::snprintf(text, sizeof text, "%d %s (-)", c.city_size, c.cityname.c_str());
    } else {
        std::snprintf(text, sizeof text, "%d %s", c.city_size, c.cityname.c_str());
    }
    label_cache& labels = renderer.labels;
    if (labels.draw(target, res.font, text, sx + tile_w / 2, sy + tile_h, white, true) != 0)
        return 1;
    if (!details)
        return 0;
    const int id = c.production.current_production_id;
    std::snprintf(text, sizeof text, "(-)");
    if (id >= 0) {
        const char* name = nullptr;
        int n = 0;
        if (c.production.current_production_unit) {
            const auto it = game.unit_confs.find(id);
            if (it != game.unit_confs.end()) {
                name = it->second.unit_name.c_str();
                n = game.city_production_turns(c, it->second);
            }
        } else {
            const auto it = game.city_improvements.find(static_cast<unsigned int>(id));
            if (it != game.city_improvements.end()) {
                name = it->second.improv_name.c_str();
                n = game.city_production_turns(c, it->second);
            }
        }
        if (name && n != 0)
            std::snprintf(text, sizeof text, "%s (%d)", name, n);
        else if (name)
            std::snprintf(text, sizeof text, "%s (-)", name);
    }
    if (labels.draw(target, res.font, text, sx + tile_w / 2, sy + tile_h * 3 / 2, white, true) !=
        0) {
        std::fprintf(stderr, "Could not draw production text.\n");
        return 1;
    }
    return 0;
}

// The whole map as a picture, written row by row into a PNG: the renderer's view of every
// tile at a tile size, or the terrain-colour overview at one pixel a tile. The picture is
// drawn in blocks no larger than an SDL surface can be, band after band, so that even a
// 1024 by 1024 map at 32 pixels a tile never lies in memory whole.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class game_container;
class map;
struct gui_resources;

// Told the rows of tiles written so far and the number of rows.
using picture_progress = std::function<void(long long done, long long total)>;
// Takes the picture's next row of RGB bytes (png_rows::write_row, say); false stops.
using picture_rows = std::function<bool(const std::uint8_t* rgb, std::string& reason)>;

// Width and height in pixels of the picture of m at tile pixels a tile.
long long picture_width(const map& m, int tile);
long long picture_height(const map& m, int tile);

// The map as the editor's view draws it (start names included when labels is set), with
// res's images, which must be tile pixels wide, handing its rows from the top to rows.
bool write_map_picture(const map& m, const game_container& game, gui_resources& res, int tile,
                       bool labels, const picture_rows& rows, const picture_progress& progress,
                       std::string& reason);

// One pixel a tile in the colour of the tile's terrain image, as the minimap shows it.
bool write_map_overview(const map& m, const gui_resources& res, const picture_rows& rows,
                        std::string& reason);

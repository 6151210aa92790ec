// Size limits of a map, shared by the editor's new-map dialog and the loaders.
#pragma once

constexpr int min_map_side = 40;
constexpr int max_map_side = 1024;

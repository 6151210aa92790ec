// Sight counts and seen states per tile, walked over squares that follow the map's wrapping.
#include "engine/fog_of_war.hpp"

#include "world/map.hpp"

namespace {

constexpr int state_mask = 3;
constexpr int count_shift = 2; // the viewer count sits above the state bits

// Cells are packed as unsigned so that no count, however damaged, overflows an int.
unsigned int count_of(int cell) {
    return static_cast<unsigned int>(cell) >> count_shift;
}
int pack(unsigned int count, int state) {
    return static_cast<int>((count << count_shift) | static_cast<unsigned int>(state));
}

} // namespace

fog_of_war::fog_of_war() : game_map(nullptr) {}

fog_of_war::fog_of_war(const map* m)
    : cells(m ? m->size_x() : 0, m ? m->size_y() : 0, 0), game_map(m) {}

int fog_of_war::get_value(int x, int y) const {
    const int* cell = cells.get(x, y);
    return cell ? *cell & state_mask : 0;
}

int fog_of_war::get_refcount(int x, int y) const {
    const int* cell = cells.get(x, y);
    return cell ? static_cast<int>(count_of(*cell)) : 0;
}

void fog_of_war::set_value(int x, int y, int val) {
    if (int* cell = cells.get(x, y))
        *cell = (*cell & ~state_mask) | (val & state_mask);
}

namespace {

template <typename F> void for_square(const map* m, int x, int y, int radius, F f) {
    for (int i = x - radius; i <= x + radius; i++) {
        int wi = m ? m->wrap_x(i) : i;
        for (int j = y - radius; j <= y + radius; j++)
            f(wi, m ? m->wrap_y(j) : j);
    }
}

} // namespace

void fog_of_war::reveal(int x, int y, int radius) {
    for_square(game_map, x, y, radius, [this](int i, int j) {
        if (int* cell = cells.get(i, j))
            *cell = pack(count_of(*cell) + 1, 2);
    });
}

void fog_of_war::shade(int x, int y, int radius) {
    for_square(game_map, x, y, radius, [this](int i, int j) {
        int* cell = cells.get(i, j);
        if (!cell)
            return;
        unsigned int count = count_of(*cell);
        if (count > 0)
            count--;
        *cell = pack(count, count == 0 ? 1 : *cell & state_mask);
    });
}

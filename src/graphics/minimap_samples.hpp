// What each pixel of a minimap shows. When a pixel stands for a block of
// tiles, the block shows its most frequent land terrain if it holds any land
// (so that a small island stays visible on a large map), else its most
// frequent terrain. The samples are kept between frames and brought up to
// date a slice of rows at a time, so that a large map costs little per frame.
#pragma once

#include <vector>

class map;

class minimap_samples {
public:
    // Tiles read per update at most (whole pixel rows, at least one), unless
    // the minimap's size, the map's size or its terrain grid changed (a map
    // loaded or made anew), which samples everything.
    static constexpr long long tiles_per_update = 1 << 14;

    // Brings the samples for a w by h minimap of m up to date; all of them
    // when everything is true, none while settled. True when a sample changed.
    bool update(const map& m, int w, int h, bool everything = false);
    // Whether a whole round of updates found every sample as it was: the
    // samples show the map (until it changes; say so with unsettle).
    bool settled() const { return height > 0 && quiet_rows >= height; }
    void unsettle() { quiet_rows = 0; }
    // Samples again, now, the pixels whose blocks hold tiles of columns
    // x .. x + cols - 1 and rows y .. y + rows - 1 (folded around a wrapping
    // map): where the user works, changes show at once. Nothing when the
    // samples are not of m at its size (the next update samples it all).
    void update_tiles(const map& m, int x, int y, int cols, int rows);

    // The terrain id pixel (j, i) shows and the tile that stands for its block.
    struct sample {
        int terrain;
        int x;
        int y;
    };
    const sample& at(int j, int i) const {
        return samples[std::size_t(i) * std::size_t(width) + std::size_t(j)];
    }
    // The map tiles under pixel column j (of w over size_x tiles): from
    // first to last, at least one.
    static void block(int j, int w, int size, int& first, int& last);

private:
    int width = 0;
    int height = 0;
    int size_x = -1;
    int size_y = -1;
    const map* source = nullptr;
    const int* grid = nullptr; // the terrain cells sampled, to notice a new grid
    int next_row = 0;
    int quiet_rows = 0; // rows updated in turn since a sample last changed
    std::vector<sample> samples;
    // True when a sample changed.
    bool sample_row(const map& m, int i, int from = 0, int to = -1);
    // The pixels (first and last, along one axis of n pixels over size
    // tiles) whose blocks hold tiles first .. last.
    static void pixels_of(int first, int last, int n, int size, int& p0, int& p1);
};

// One layer of an existing map made again by the generator's own phases, from a seed: the
// special resources or the rivers on the map's current terrain, or the start positions
// searched on it. Every other layer stays as it is.
#pragma once

class map;

enum generated_layer {
    layer_resources,
    layer_rivers,
    layer_start_positions,
};

struct layer_generation_request {
    generated_layer layer = layer_resources;
    unsigned int seed = 0;
    // Resources and rivers: true clears the layer first, so it holds only what the phase
    // places; false keeps what is there (a tile's resource stays, rivers are added).
    // Start positions are always searched afresh.
    bool replace = true;
    int start_count = 0; // start positions for civilizations 0 .. start_count - 1
};

// Seeds rand with the request's seed and runs the layer's phase on m. Returns the number of
// start positions placed for layer_start_positions, 0 for the other layers.
int generate_layer(const layer_generation_request& request, map& m);

// The pair that every window borrows: the map being edited and the game state.
#pragma once

class map;
class game_container;

struct game_data {
    map* game_map;
    game_container* game_state;
};

// The help overlay's rows.
#include "editor/help_text.hpp"

// Holds the help overlay's text as one constant table, built the first time it is asked for and
// handed out by reference afterwards. Groups and the rows inside them are read in the order
// written here, each row pairing a key or mouse action with a short description. The rows are text
// alone and bind nothing, so a shortcut changed in the input code has to be changed here by hand
// too.
const std::vector<help_group>& help_groups() {
    static const std::vector<help_group> groups = {
        {"Painting",
         {{"Left press, drag", "paint with the selected tool"},
          {"Right press, drag", "erase with the selected tool"},
          {"Shift+left press", "straight line from the last painted tile"},
          {"Middle press, Alt+left", "pick the terrain (or the resource)"},
          {"Drag a start", "start tool: move it where let go"}}},
        {"Modes and brushes",
         {{"B", "brush mode (the default)"},
          {"F", "fill mode: a press fills the joined tiles of its terrain"},
          {"Shift+press in fill mode", "every tile of that terrain on the map"},
          {"Right press in fill mode", "erase over the region"},
          {"[ and ]", "smaller and larger brush: 1, 3, 5, 7, 9, 15"},
          {"Palette", "terrains, resources, river, brushes, starts, coasts"}}},
        {"View",
         {{"Arrow keys", "scroll, faster the longer held"},
          {"Page Up, Page Down", "a screen up or down, with Shift left or right"},
          {"Home, End", "left or right edge, with Ctrl top or bottom"},
          {"Wheel", "scroll up or down, with Shift left or right"},
          {"Ctrl+wheel, + and -", "zoom in or out; 0 back to 32 px"},
          {"Minimap press, drag", "centre the view there"},
          {"F11", "full screen and back"}}},
        {"Map and files",
         {{"Ctrl+Z", "undo"},
          {"Ctrl+Y, Ctrl+Shift+Z", "redo"},
          {"Ctrl+N", "new map"},
          {"Ctrl+L", "load a map"},
          {"Ctrl+S", "save the map"},
          {"Ctrl+G", "generate a map or a layer"},
          {"Ctrl+K", "check the map"},
          {"q, Escape", "quit"}}},
        {"Help", {{"F1, ?", "this help; any key or click closes it"}}},
    };
    // The table is static, so the reference stays good after the call returns and callers need not
    // copy it.
    return groups;
}

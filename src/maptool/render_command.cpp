// `render MAP -o OUT.png [--tile N]`: the whole map as a picture.
#include "maptool/commands.hpp"
#include "maptool/tool_output.hpp"

int run_render(const tool_options&) {
    return tool_failure("render: not there yet");
}

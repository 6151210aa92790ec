// The commands of tessaria-maptool, each run with its parsed command line after the
// working directory became the data folder. Each returns a tool_status.
#pragma once

#include "maptool/command_line.hpp"

int run_info(const tool_options& options);
int run_check(const tool_options& options);
int run_generate(const tool_options& options);
int run_diff(const tool_options& options);
int run_render(const tool_options& options);
int run_transform(const tool_options& options);
int run_playtest_command(const tool_options& options);

#pragma once

#include <optional>

#include "app/command_line.h"

/// Runs the game in a window until it is closed (or for cl.frames frames), at the target frame
/// rate with real frame times, with SDL audio and the system clipboard. Nothing when the window
/// cannot open (the reason is logged); otherwise the exit code.
std::optional<int> runWindowed(const CommandLine& cl);

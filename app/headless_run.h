#pragma once

#include "app/command_line.h"

/// Runs the game without a window for cl.frames frames (a default count when none is given) at
/// a fixed 60 Hz step, saying what it does; writes the last frame when a screenshot is asked for.
/// Returns the exit code.
int runHeadless(const CommandLine& cl);

#pragma once

#include "app/command_line.h"

/// Runs the game without a window at a fixed 60 Hz step for cl.frames frames after start-up (a
/// default count when none is given), saying what it does. Returns the exit code.
int runHeadless(const CommandLine& cl);

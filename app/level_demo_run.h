#pragma once
// --level-demo L: after start-up, plays level L through the level harness (lines "level-demo
// ..."), drawing only when a screenshot is asked for.

#include "app/command_line.h"
#include "app/framework_road.h"
#include "engine/core/player.h"

/// Steps at most `frames` frames; kExitDone with a result, kExitLevelUndecided without one,
/// kExitStartupFailed when the level cannot be shown.
int playLevelDemo(kiosa::Player& player, const CommandLine& cl, FrameDriver& driver, int frames);

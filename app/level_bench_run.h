#pragma once
// --level-bench N: after start-up, times the level under load (game/level/level_bench.h) with
// rendering off: 50 untimed frames, then --frames frames (500 by default), and one line
// "level-bench N=... B=... frames=... ms_per_frame=... bullets_in_flight=... hits=...".

#include "app/command_line.h"
#include "engine/core/player.h"

int runLevelBench(kiosa::Player& player, const CommandLine& cl);

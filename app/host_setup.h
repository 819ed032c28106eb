#pragma once
// Device mode and host scripts: `--device` talks to the in-process fake host instead of running
// in editor mode; `--host-script FILE` replays host texts into the running game.

#include "app/command_line.h"
#include "engine/core/player.h"

/// False when the host script could not be read (the reason is logged).
bool setUpHost(kiosa::Player& player, const CommandLine& cl);

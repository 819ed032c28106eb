#pragma once
// What every run of the executable sets up before its first frame, windowed or headless.

#include <string>

#include "app/command_line.h"
#include "engine/core/player.h"

/// The content root: --assets, else assets/ beside the executable, else the source tree's.
std::string contentRoot(const CommandLine& cl);

/// Registers the engine's types, sizes the screen, seeds the random source, points the content
/// store at the content root, creates the frame renderer and sets up the host and the saves.
void setUpPlayer(kiosa::Player& player, const CommandLine& cl);

/// Local storage in the user's data directory (one file, written atomically at every change), or
/// in memory with a line on stderr when there is none.
void setUpSaves(kiosa::Player& player);

/// Writes the renderer's last frame to cl.screenshot when one is asked for; false (with a line on
/// stderr) when it could not be written.
bool writeScreenshot(const CommandLine& cl);

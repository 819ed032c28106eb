#pragma once
// Bringing the framework up in an executable: the registry filled, the content store and the
// settings assets read from one content root, the start-up routine installed and zun::Init
// called. The executable's run road (app/framework_road.h) then steps frames and watches start-up.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/player.h"

namespace Zun {

/// Milliseconds since it was made (from zun::Init to the end of start-up).
class StartupTimer {
 public:
  StartupTimer();
  double milliseconds() const;

 private:
  int64_t startNs_;
};

/// "mergeshoot: framework start-up complete after N frames, T ms" (or that it is not complete).
void PrintStartupLine(bool complete, int64_t frames, double milliseconds);

/// The framework's classes then the game's; start-up checks the game's content once the tables
/// are built (a fault stops it with a Fatal line, before any window opens).
/// `contentRoot` "" keeps the content store's root (assets/ beside the executable).
/// `onComplete` runs at the end of start-up, before "sdkInitComplete" is delivered.
void StartFramework(kiosa::Player& player, const std::string& contentRoot, std::function<void()> onComplete = {});

/// The game's road: the same preparation, then scene 0 of scenes/build.json opened, whose
/// `Loading` component starts the framework when it wakes. A first scene that cannot be opened is
/// a Fatal line.
void StartGame(kiosa::Player& player, const std::string& contentRoot);

/// Tears down what StartFramework brought up and the exit left: every module shut down, the
/// manager, the pools and the game's state forgotten. Safe to call after a complete exit and more than once.
void StopFramework();

}  // namespace Zun

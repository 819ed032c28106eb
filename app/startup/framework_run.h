#pragma once
// Bringing the framework up in an executable: the registry filled, the content store and the
// settings assets read from one content root, the start-up routine installed and zun::Init
// called. A windowed run then simply keeps stepping frames; a headless run steps until start-up
// has finished.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/player.h"

namespace Zun {

struct StartupRun {
  bool complete = false;
  /// Frames stepped until start-up had finished (or until giving up).
  int64_t frames = 0;
  /// Wall-clock milliseconds from zun::Init to the end of start-up.
  double milliseconds = 0;
};

/// `contentRoot` "" keeps the content store's root (assets/ beside the executable).
/// `onComplete` runs at the end of start-up, before "sdkInitComplete" is delivered.
void StartFramework(kiosa::Player& player, const std::string& contentRoot, std::function<void()> onComplete = {});

/// StartFramework, then frames of `frameDelta` until start-up has finished, at most `maxFrames`;
/// prints one line saying how many frames and milliseconds it took.
StartupRun RunStartupHeadless(kiosa::Player& player, const std::string& contentRoot, float frameDelta = 1.0f / 60,
                              int maxFrames = 600);

}  // namespace Zun

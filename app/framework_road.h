#pragma once
// The one road of every run, headless or in a window: the framework started, start-up watched
// (a Fatal line stops the run at once), the diagnostics played around each frame, and the end
// through the framework's exit ("Game_Exit", the modules shut down, frames stepped until the
// clear-up has run). However the road is left, the module registry is torn down before the
// player and before static destruction.

#include <string>

#include "app/command_line.h"
#include "engine/core/player.h"

/// How a road steps one frame.
class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  /// Steps one frame; false when the run is asked to end (the window's close button).
  virtual bool frame() = 0;
  /// Start-up stopped with the Fatal text: tells the user; returns the run's exit code.
  virtual int startupFailed(const std::string& fatal) = 0;
};

/// Runs `frames` frames after start-up (-1: until asked to end). Returns the exit code.
int runFramework(kiosa::Player& player, const CommandLine& cl, FrameDriver& driver, int frames);

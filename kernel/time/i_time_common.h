#pragma once
// The framework's clock (zun::time()): the operations the manager needs of it. The module comes
// with the clock subsystem.

#include <string>

namespace Zun {

class ITimeCommon {
 public:
  virtual ~ITimeCommon() = default;

  /// Starts the capture timer under `key`.
  virtual void StartCaptureTimer(const std::string& key) = 0;
  /// Pauses the framework tick and, when `bTimeScale`, the game time.
  virtual void Pause(bool bTimeScale) = 0;
  virtual void Resume(bool bTimeScale) = 0;
};

}  // namespace Zun

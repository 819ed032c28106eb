#pragma once
// The bridge to the host application (zun::package()): the operations the kernel needs of it.
// The module comes with the host-bridge subsystem.

#include <optional>
#include <string>
#include <vector>

#include "engine/rt/value.h"

namespace Zun {

class IPackageCommon {
 public:
  virtual ~IPackageCommon() = default;

  /// The framework's version text.
  virtual std::string GetSdkVer() = 0;
  /// The application's name, the prefix of storage keys and analytics ids.
  virtual std::string GetCurrentName() = 0;
  /// Sends {helper, func, arg} to the host; the reply's first element as text, or nothing.
  virtual std::optional<std::string> Post(const std::string& helper, const std::string& func,
                                          const std::vector<kiosa::rt::Value>& args) = 0;
  /// Marks the framework as exiting and raises "Game_Exit" at once.
  virtual void ExitGame() = 0;
};

}  // namespace Zun

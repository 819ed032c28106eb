#pragma once
// The first Fatal message written since the last reset: a run's watcher learns from it that
// start-up was stopped and why. Main thread only.

#include <optional>
#include <string>
#include <string_view>

namespace Zun {

class FatalRecord {
 public:
  /// Keeps `message` unless a Fatal message is kept already.
  static void Note(std::string_view message);
  static const std::optional<std::string>& First();
  static void Reset();
};

}  // namespace Zun

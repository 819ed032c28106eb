#pragma once
// The saved record of one prize wheel, kept by the wheel module under "ModuleDialTurnCoreData" in
// a JSON object keyed by the wheel id.

#include <cstdint>
#include <map>

namespace Zun {

class DialTurnLocalData {
 public:
  /// Epoch seconds of the last opening; -1 before the first.
  int64_t iOpenTime = -1;
  /// Epoch seconds from which a timer wheel's interval runs.
  int64_t iFreeTime = 0;
  /// Wins by prize row id.
  std::map<int32_t, int32_t> dGain;
  /// Free and video spins taken today.
  int32_t iFreeGain = 0;
  /// The free flag as last computed.
  bool bFree = false;
  int32_t iAdGain = 0;
};

}  // namespace Zun

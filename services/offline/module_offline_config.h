#pragma once
// The settings of the offline income (asset "config/ModuleOfflineConfig"): whether the module
// works, the dialog's window and its automatic opening, the video multiplier, the heartbeat
// period, the paid range of an absence and the gold per second.

#include <cstdint>
#include <string>

#include "kernel/settings/base_scriptable_object.h"

namespace Zun {

class ModuleOfflineConfig final : public BaseScriptableObject<ModuleOfflineConfig> {
 public:
  bool bOpenModule = false;
  /// Window-table name of the dialog.
  std::string sWindowName = "NotifyOffline";
  bool bAutoOpen = true;
  /// Seconds of real time after the module's creation before the automatic opening.
  float bAutoOpen_delay_time = 1;
  /// The dialog offers the video multiplier.
  bool bAd_gain = false;
  int32_t iGain_ad_mul = 3;
  /// Seconds of real time between heartbeats.
  float fUpdate_offline_time_interval = 10;
  /// The shortest absence, in seconds, that earns income.
  int32_t iOpen_min_offline_time = 600;
  /// The longest absence paid for.
  int32_t iOpen_max_offline_time = 7200;
  /// Gold per second of absence.
  int64_t iSec_money = 100;
};

}  // namespace Zun

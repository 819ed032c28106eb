#pragma once
// The prize wheel's settings asset ("config/ModuleDialTurnConfig"): whether the module works, and
// one entry per wheel: its window, its turning sound and how its free spins come (a timer or a
// number per day).

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/settings/base_scriptable_object.h"

namespace Zun {

class ModuleDialTurnConfig_info {
 public:
  /// The wheel id; the `type` of the wheel's prize rows.
  int32_t iTurnId = 0;
  /// Window-table name of the wheel's window.
  std::string sWindow_name = "NotifyDialCircle";
  /// Audio-table id of the sound played while the wheel turns; "" plays none.
  std::string audioId = "TurnPlay";
  /// true: a free spin every iTimeFree_interval seconds; false: iFree_count free spins a day.
  bool bTimeFree = true;
  int32_t iTimeFree_interval = 120;
  /// -1 and 0 mean none.
  int32_t iFree_count = 1;
};

class ModuleDialTurnConfig final : public BaseScriptableObject<ModuleDialTurnConfig> {
 public:
  bool bOpenModule = false;
  std::vector<ModuleDialTurnConfig_info> lInfo = {ModuleDialTurnConfig_info{}};

  /// The first entry of that wheel id, else nullptr.
  const ModuleDialTurnConfig_info* getInfo(int index) const {
    for (const ModuleDialTurnConfig_info& info : lInfo)
      if (info.iTurnId == index) return &info;
    return nullptr;
  }
};

}  // namespace Zun

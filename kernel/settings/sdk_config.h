#pragma once
// The framework's settings asset: switches read all over the system. The run-time fields at the
// end are state of the running program kept here and reset by Init.

#include <optional>
#include <string>
#include <vector>

#include "kernel/settings/base_scriptable_object.h"

namespace Zun {

class SDKConfig final : public BaseScriptableObject<SDKConfig> {
 public:
  std::string sUIGroup = "UI";
  bool bNoShowSimulation = false;
  std::string language;
  bool bIsFormatHugeGold = true;
  int iDialogMaskOpacity = 200;
  int iGoldCount = 500;
  bool bForceNodeNaming = true;
  int iClickInterval = 300;
  bool bDevMode = false;
  bool bCanPay = true;
  std::vector<std::string> list_debug_content = {"debug_1", "debug_2", "debug_3", "debug_4",
                                                 "debug_5", "debug_6", "debug_7"};
  bool bBannerLeftTop = false;
  std::string sShowBanner;
  std::optional<bool> bOrganicUser;

  /// ClearState, then copies bDevMode into the Dev log switch.
  void Init();
  /// Resets the run-time fields.
  void ClearState();
};

}  // namespace Zun

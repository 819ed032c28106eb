#pragma once
// The SDK page's "调试" sub-page: raises the new-day event, switches purchases, ads and the
// banner, shows the ads' readiness, plays one interstitial or rewarded video, and changes gold
// and diamonds by fixed amounts. Rebuilt at every show, so each state is read when it appears.

#include <string>

#include "debugpanel/shell/debug_page_base.h"

namespace Zun {

class PayCommon;

class DebugPageInterface : public DebugSubPageBase {
 public:
  static constexpr const char* kVideoDoneLine = "ShowVideoAdIncludeTip_CallBack::";

  /// Fetched when the page wakes; the wallet buttons use it only while the module is still registered.
  PayCommon* payCommon = nullptr;

  std::string sName() const override { return "调试"; }
  int iOrder() const override { return 1; }
  WID::EleNodePtr GetNode() override;
  WID::StyleDict GetStyles() override;

 private:
  PayCommon* LivePayCommon() const;

 protected:
  void awake() override;
  void onDisable() override {
    if (bLayoutInitialized) onClearChild();
  }
};

}  // namespace Zun

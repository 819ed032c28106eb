#pragma once
// The remove-ads button: shown while ads are enabled and the store offers its product; a click
// buys the product (or opens the window "NotifyBuyCloseAd" with the product row, when the window
// table has that row). A purchase that names the product turns ads off and marks the purchase
// consumed; the queued "CloseAd_Status_Change" then hides the button. It re-evaluates when it
// wakes, on "CloseAd_Status_Change" and on each new store list ("Google_List_Change"), keeps
// listening while inactive and stops when destroyed.
//
// Hidden means deactivated when bHideActive is set or there is no ScaleAlphaAnim; otherwise the
// object stays active at alpha 0 with the animation off, and clicks are ignored.

#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "kernel/events/t_event_args.h"
#include "ui/anim/scale_alpha_anim.h"
#include "ui/node/base_node.h"

namespace Zun {

class IAdsCommon;
class IPayCommon;

class LayoutCloseAd : public BaseNode {
 public:
  std::string sCloseAdProductId = "removead";
  bool bHideActive = true;
  kiosa::Handle<kiosa::ui::Button> button;
  /// The modules, fetched (and made) when the button wakes and looked up again before each use,
  /// so that a module made anew is the one used.
  IAdsCommon* adsCommon = nullptr;
  IPayCommon* payCommon = nullptr;
  kiosa::Handle<ScaleAlphaAnim> scaleAlphaAnim;
  kiosa::Handle<kiosa::ui::CanvasGroup> canvasGroup;

  void ClickCloseAd();
  void onChangeCloseAdStatus(TEventArgs& eventArgs);
  /// `sProductIds`: the bought product ids, each followed by ",".
  void onPaySuccess(const std::string& sProductIds);
  void onPayFail(const std::string& sErrorCodes);

 protected:
  void zun_Awake() override;
  void zun_Start() override;
  void zun_OnDestroy() override;

 private:
  void initAdBtnState();
  void refreshModules();
  void listen(bool on);
  /// Invisible at alpha 0 (the object still active).
  bool faded() const;
};

}  // namespace Zun

/*
 * Shows or hides the remove-ads button and carries out its purchase. Waking subscribes to the two
 * events and sets the first state; each event then runs initAdBtnState again. A click either opens
 * the purchase window or starts the payment, whose success callback turns ads off and announces
 * the purchase. The click and payment callbacks hold handles rather than plain pointers, because
 * the object may be destroyed before they run.
 */
#include "services/widgets/layout_close_ad.h"

#include "content/config/i_config_common.h"
#include "content/config/table_classes.h"
#include "engine/core/scene_object.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/module/live_module.h"
#include "kernel/shells/service_interfaces.h"
#include "services/pay/i_pay_common.h"
#include "services/pay/purchase_ids.h"
#include "ui/facade/t_button.h"
#include "ui/facade/zun_ui.h"
#include "ui/window/i_window_common.h"

namespace Zun {
namespace {

constexpr const char* kBuyWindow = "NotifyBuyCloseAd";
constexpr const char* kAnalyticsId = "RemoveAD";

void Analytics(const char* label) {
  if (IMobClickCpp* mobClick = zun::mobClick()) mobClick->Event(kAnalyticsId, label, false, false);
}

/// The window table has the row that sells the product in a window of its own.
bool HasBuyWindow() {
  // A missing module, table or row all give false, which sends the click to the direct purchase.
  IConfigCommon* config = FindLiveModule<IConfigCommon>();
  if (!config || !config->IsExistTable("window")) return false;
  const auto* windows = config->GetTable<cfg::TbWindow>("window");
  return windows && windows->GetOrDefault(kBuyWindow);
}

}  // namespace

void LayoutCloseAd::zun_Awake() {
  BaseNode::zun_Awake();
  scaleAlphaAnim = kiosa::Handle<ScaleAlphaAnim>(gameObject().getComponent<ScaleAlphaAnim>());
  canvasGroup = kiosa::Handle<kiosa::ui::CanvasGroup>(gameObject().getComponent<kiosa::ui::CanvasGroup>());
  adsCommon = zun::ad();
  payCommon = zun::pay();
  // Subscribed before the first state is set, as initAdBtnState may deactivate the object and the
  // events are what can bring it back.
  listen(true);
  initAdBtnState();
}

void LayoutCloseAd::zun_Start() {
  kiosa::ui::Button* own = gameObject().getComponent<kiosa::ui::Button>();
  if (!own) own = gameObject().addComponent<kiosa::ui::Button>();
  button = kiosa::Handle<kiosa::ui::Button>(*own);
  const kiosa::Handle<LayoutCloseAd> self(*this);
  own->onClick().addListener([self] {
    if (!self) return;
    self->ClickCloseAd();
    // Checked a second time because the click itself may have destroyed the object.
    if (self) ui::button().onAudioAndMobClick(self->gameObject(), true);
  });
}

void LayoutCloseAd::zun_OnDestroy() {
  BaseNode::zun_OnDestroy();
  // Takes every listener off the button, not just the one added in zun_Start.
  if (button) button->onClick().removeAllListeners();
  listen(false);
}

void LayoutCloseAd::listen(bool on) {
  // Subscribing may create the event module; unsubscribing only looks for a live one, so
  // destroying the button does not bring the module back.
  IEventCommon* events = on ? zun::events() : FindLiveModule<IEventCommon>();
  if (!events) return;
  const Events::EnumEventType& ids = events->EventType();
  // Off receives a newly bound handler, so it has to match the subscribed one by object and
  // method.
  const TEventHandler handler = TEventHandler::Bind(this, &LayoutCloseAd::onChangeCloseAdStatus);
  for (const std::string* id : {&ids.Google_List_Change, &ids.CloseAd_Status_Change}) {
    if (on)
      events->On(*id, handler);
    else
      events->Off(*id, handler);
  }
}

void LayoutCloseAd::refreshModules() {
  // Either pointer may be null after this, so callers test it before use.
  payCommon = FindLiveModule<IPayCommon>();
  adsCommon = FindLiveModule<IAdsCommon>();
}

void LayoutCloseAd::initAdBtnState() {
  refreshModules();
  const bool offered = payCommon && payCommon->GetCloseAdTable(sCloseAdProductId) != nullptr;
  const bool adsOn = adsCommon && adsCommon->IsEnableAd();
  if (offered && adsOn) {
    zun::log()->Dev("未去广告，显示");
    // An earlier pass may have deactivated the object, so it is activated again before the
    // animation is switched on.
    gameObject().setActive(true);
    if (scaleAlphaAnim) {
      scaleAlphaAnim->setEnabled(true);
      if (canvasGroup) canvasGroup->setAlpha(1);
    }
    return;
  }
  zun::log()->Dev(offered ? "已去广告，不显示" : "没有去广告商品，不显示");
  if (bHideActive || !scaleAlphaAnim) {
    gameObject().setActive(false);
    return;
  }
  // The animation is switched off before alpha is set to 0, so that it does not go on driving the
  // fade.
  scaleAlphaAnim->setEnabled(false);
  if (canvasGroup) {
    canvasGroup->setEnabled(true);
    canvasGroup->setAlpha(0);
  }
}

// Without a canvas group the button never counts as faded, and clicks go through.
bool LayoutCloseAd::faded() const { return canvasGroup && canvasGroup->alpha() == 0; }

void LayoutCloseAd::ClickCloseAd() {
  if (faded()) return;
  refreshModules();
  Analytics("click");
  std::shared_ptr<cfg::PaymentTable> row = payCommon ? payCommon->GetCloseAdTable(sCloseAdProductId) : nullptr;
  // The window takes precedence and opens even when the store has no row, then with an empty
  // payload. The direct purchase needs the row for its product id.
  if (HasBuyWindow()) {
    zun::window()->ShowWindow(kBuyWindow, row ? kiosa::rt::registry().box(row) : Payload());
    return;
  }
  if (!row) return;
  const kiosa::Handle<LayoutCloseAd> self(*this);
  payCommon->GooglePay(
      row->productId, [self](const std::string& ids) { if (self) self->onPaySuccess(ids); },
      [self](const std::string& codes) { if (self) self->onPayFail(codes); });
}

void LayoutCloseAd::onPaySuccess(const std::string& sProductIds) {
  refreshModules();
  const std::shared_ptr<cfg::PaymentTable> row = payCommon ? payCommon->GetCloseAdTable(sCloseAdProductId) : nullptr;
  // Falls back to the authored id when the store row can no longer be found. The reference points
  // into row, which therefore has to outlive it.
  const std::string& id = row ? row->productId : sCloseAdProductId;
  // A success callback that names only other products changes nothing here and leaves ads on.
  if (!PurchaseIds::Contains(sProductIds, id)) {
    zun::log()->Warning("购买去广告失败 回调的ids:" + sProductIds);
    return;
  }
  Analytics("success");
  // Ads are turned off before the consume event goes out, so its handlers already find them
  // disabled.
  if (adsCommon) adsCommon->SetEnableAd(false);
  zun::events()->EventNow(zun::events()->EventType().Pay_Consume_Goods, Payload(id));
}

void LayoutCloseAd::onPayFail(const std::string& sErrorCodes) {
  // A failed payment is only logged; the button keeps its state and can be clicked again.
  zun::log()->Warning("购买去广告失败 code:" + sErrorCodes);
}

void LayoutCloseAd::onChangeCloseAdStatus(TEventArgs&) { initAdBtnState(); }

}  // namespace Zun

/*
 * Builds a page of switches and buttons that drive the ads, event and wallet code directly. Switch
 * states are read once, during GetNode, while the actions look up their service or configuration
 * again when pressed. Ads calls pass through two helpers that absorb a missing service, and wallet
 * calls pass through LivePayCommon, which checks the pointer stored by awake before it is used.
 */
#include "debugpanel/pages/debug_page_interface.h"

#include <functional>
#include <utility>

#include "debugpanel/pages/sub_page_layout.h"
#include "debugpanel/shell/debug_panel_main_panel.h"
#include "debugpanel/ui/template_support.h"
#include "kernel/events/i_event_common.h"
#include "kernel/events/ids/enum_event_type.h"
#include "kernel/log/i_game_log.h"
#include "debugpanel/pages/optional_service.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/shells/service_interfaces.h"
#include "services/pay/pay_common.h"
#include "ui/facade/zun_ui.h"

namespace Zun {

using namespace WID;
using namespace WID::detail;

namespace {

EleNodePtr Line(EleNode::ChildList children) { return MakeNode("LineLayout", std::move(children)); }

EleNodePtr Label(const std::string& text) { return EleStyle::LabelLayout(text, "LabelLayout", 18); }

// With `onChange` left out the switch has no handler and merely displays the state it was built
// with, as the two readiness switches do.
EleNodePtr Switch(const std::string& off, const std::string& on, bool state, std::function<void(bool)> onChange = {}) {
  return EleStyle::ToggleLayout(off, on, state, true, std::move(onChange), nullptr, "ToggleLayout", 18);
}

EleNodePtr Button(const std::string& text, std::function<void()> action) {
  return PreStyleHelp::ButtonLayout(DebugPanelMainPanel::baseBtnStyle, text, std::move(action), "ButtonLayout");
}

// Hands the callback a reference, so callers need no null test of their own; without an ads
// service the callback is not run.
void WithAds(const std::function<void(IAdsCommon&)>& call) {
  if (IAdsCommon* ad = OptionalService(&zun::ad)) call(*ad);
}

// A missing service answers false, which makes the switch start in its off state.
bool AskAds(bool (IAdsCommon::*ask)()) {
  IAdsCommon* ad = OptionalService(&zun::ad);
  return ad && (ad->*ask)();
}

void NewDay() {
  if (IEventCommon* events = OptionalService(&zun::events)) events->Event(events->EventType().Global_Event_NewDay);
  ui::Tip("发送了新的一天事件");
}

}  // namespace

void DebugPageInterface::awake() {
  DebugSubPageBase::awake();
  // A pointer that is already set is kept, so a module assigned beforehand is not replaced.
  if (!payCommon) payCommon = ModuleEntry::GetModuleInternal<PayCommon>();
}

// The stored pointer is compared with the registered modules and not dereferenced, so the check
// holds even after the module has been destroyed. Callers must ask again at each use and not keep
// the result.
PayCommon* DebugPageInterface::LivePayCommon() const {
  if (!payCommon) return nullptr;
  for (const auto& module : ModuleEntry::Modules())
    if (module.get() == payCommon) return payCommon;
  return nullptr;
}

EleNodePtr DebugPageInterface::GetNode() {
  const kiosa::Handle<DebugPageInterface> self(this);
  // Makes one wallet button from two flags and an amount. For example (true, true, 10000) ends in
  // ReduceGold with 10000, and (false, false, 1000) in AddDiamond with 1000. If the page or the
  // pay module has gone by the time of the click, nothing changes.
  auto wallet = [self](const std::string& text, bool reduce, bool gold, double amount) {
    return Button(text, [self, reduce, gold, amount] {
      const DebugPageInterface* page = self.get();
      PayCommon* p = page ? page->LivePayCommon() : nullptr;
      if (!p) return;
      if (reduce)
        gold ? p->ReduceGold(amount, "") : p->ReduceDiamond(amount, "");
      else
        gold ? p->AddGold(amount, nullptr, true) : p->AddDiamond(amount, nullptr, true);
    });
  };
  const SDKConfig& config = SDKConfig::instance();
  // The purchase switch writes straight to the configuration, whereas the ads and banner switches
  // go through the service. Turning the banner on shows slot 1, but turning it off hides all
  // banners.
  return MakeNode(
      "SubPage_Pay",
      {Line({Label("通用:")}), Line({Button("新的一天", NewDay)}), Line({Label("接口开关:")}),
       Line({Switch("内购已关", "内购已开", config.bCanPay, [](bool isOn) { SDKConfig::instance().bCanPay = isOn; }),
             Switch("广告已关", "广告已开", AskAds(&IAdsCommon::IsEnableAd),
                    [](bool isOn) { WithAds([isOn](IAdsCommon& ad) { ad.SetEnableAd(isOn); }); }),
             Switch("激励加载中", "激励加载完成", AskAds(&IAdsCommon::IsVideoReady)),
             Switch("插屏加载中", "插屏加载完成", [] {
               // This query takes an argument, so it does not fit AskAds; the lambda is called on
               // the spot and yields the state at build time.
               IAdsCommon* ad = OptionalService(&zun::ad);
               return ad && ad->IsFullscreenReady(false);
             }())}),
       Line({Label("广告:")}),
       Line({Switch("横幅已关", "横幅已开", !config.sShowBanner.empty(),
                    [](bool isOn) { WithAds([isOn](IAdsCommon& ad) { isOn ? ad.ShowBanner(1) : ad.HideAllBanner(); }); }),
             Switch("横幅在下", "横幅在上", config.bBannerLeftTop,
                    [](bool isOn) { WithAds([isOn](IAdsCommon& ad) { ad.SetBannerPosition(isOn ? 2 : 0, 1); }); })}),
       Line({Button("一次插屏", [] { WithAds([](IAdsCommon& ad) { ad.ShowFullscreenAds(nullptr, false, false); }); }),
             Button("一次激励", [] {
               WithAds([](IAdsCommon& ad) {
                 ad.ShowVideoAd(
                     [] {
                       // The log is fetched when the ad service runs this callback, not when the
                       // video is requested, and may be absent.
                       if (IGameLog* log = zun::log()) log->Info(std::string(kVideoDoneLine));
                     },
                     nullptr);
               });
             })}),
       Line({Label("货币调控:")}),
       Line({wallet("加金币1万", false, true, 10000), wallet("减金币1万", true, true, 10000),
             wallet("加金币1000万", false, true, 10000000), wallet("减金币1000万", true, true, 10000000)}),
       Line({wallet("加钻石1千", false, false, 1000), wallet("减钻石1千", true, false, 1000),
             wallet("加钻石10万", false, false, 100000), wallet("减钻石10万", true, false, 100000)})});
}

// The name must equal the root node's name in GetNode, because style paths start with it.
StyleDict DebugPageInterface::GetStyles() { return SubPageLayout::Styles("SubPage_Pay"); }

}  // namespace Zun

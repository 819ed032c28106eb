/*
 * Registers four node classes under their string names, with BaseNode as base, so their fields and
 * methods can be reached by name. The two money bars share one helper because they differ just in
 * label type, and the other two are spelled out.
 */
#include "services/widgets/register_widget_types.h"

#include <string_view>

#include "engine/rt/class_builder.h"
#include "services/widgets/layout_close_ad.h"
#include "services/widgets/layout_coin_and_diamond.h"
#include "services/widgets/layout_main_sdk.h"

namespace Zun {
namespace {

// Both bars are instances of one class template, so a field added here is registered for both. The
// word "template" before base is required because the builder's type depends on Bar.
template <class Bar>
void registerMoneyBar(kiosa::rt::Registry& r, std::string_view name) {
  r.add<Bar>(std::string(name))
      .template base<BaseNode>()
      .component()
      .field("ImgGold", &Bar::ImgGold)
      .field("LblGoldCount", &Bar::LblGoldCount)
      .field("ImgDiamond", &Bar::ImgDiamond)
      .field("LblDiamondCount", &Bar::LblDiamondCount)
      .field("BtnGold", &Bar::BtnGold)
      .field("BtnDiamond", &Bar::BtnDiamond)
      .method("UpdateMoneyText", &Bar::UpdateMoneyText);
}

}  // namespace

void registerWidgetTypes(kiosa::rt::Registry& r) {
  // The guard makes a second call on the same registry do nothing; its key differs from the one
  // used for the item widgets, so neither registration blocks the other.
  if (!r.firstRegistration("Zun::registerWidgetTypes")) return;
  using kiosa::rt::ClickHandler;
  registerMoneyBar<LayoutCoinAndDiamond>(r, "Zun.LayoutCoinAndDiamond");
  registerMoneyBar<LayoutCoinAndDiamond_TXP>(r, "Zun.LayoutCoinAndDiamond_TXP");
  // LayoutMainSDK also adds this component in code, but just where BtnCloseAd has none, so one
  // placed there beforehand keeps its field values.
  r.add<LayoutCloseAd>("Zun.LayoutCloseAd")
      .base<BaseNode>()
      .component()
      .field("sCloseAdProductId", &LayoutCloseAd::sCloseAdProductId)
      .field("bHideActive", &LayoutCloseAd::bHideActive)
      .field("button", &LayoutCloseAd::button)
      .field("scaleAlphaAnim", &LayoutCloseAd::scaleAlphaAnim)
      .field("canvasGroup", &LayoutCloseAd::canvasGroup)
      .method("ClickCloseAd", &LayoutCloseAd::ClickCloseAd);
  // The five click methods carry the ClickHandler mark and updateView does not. A new button
  // method needs its own entry here to be found by name.
  r.add<LayoutMainSDK>("Zun.LayoutMainSDK")
      .base<BaseNode>()
      .component()
      .field("BtnCloseAd", &LayoutMainSDK::BtnCloseAd)
      .field("BtnAudioOpen", &LayoutMainSDK::BtnAudioOpen)
      .field("BtnAudioClose", &LayoutMainSDK::BtnAudioClose)
      .field("BtnVibrateOpen", &LayoutMainSDK::BtnVibrateOpen)
      .field("BtnVibrateClose", &LayoutMainSDK::BtnVibrateClose)
      .method("updateView", &LayoutMainSDK::updateView)
      .method("onClick_BtnAudioOpen", &LayoutMainSDK::onClick_BtnAudioOpen, ClickHandler)
      .method("onClick_BtnAudioClose", &LayoutMainSDK::onClick_BtnAudioClose, ClickHandler)
      .method("onClick_BtnVibrateOpen", &LayoutMainSDK::onClick_BtnVibrateOpen, ClickHandler)
      .method("onClick_BtnVibrateClose", &LayoutMainSDK::onClick_BtnVibrateClose, ClickHandler)
      .method("onClick_BtnSettings", &LayoutMainSDK::onClick_BtnSettings, ClickHandler);
}

}  // namespace Zun

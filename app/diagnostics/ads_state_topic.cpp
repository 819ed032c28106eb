/*
 * Builds the two ads lines from the ads and banner modules that are live; without an ads module
 * the topic has no lines at all.
 */
#include "app/diagnostics/ads_state_topic.h"

#include "kernel/module/live_module.h"
#include "engine/core/scene_object.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/shells/service_interfaces.h"
#include "services/ads/simulation_banner.h"

namespace {

std::string stripPlace() {
  const auto* banner = Zun::FindLiveModule<Zun::Simulation_Banner>();
  const kiosa::SceneObject* strip = banner ? banner->Root() : nullptr;
  if (!strip) return "none";
  // Visibility is tested before the place, because bTop has a value even while the strip is
  // hidden.
  if (!strip->activeInHierarchy()) return "hidden";
  return banner->bTop ? "top" : "bottom";
}

}  // namespace

std::vector<std::string> adsState() {
  Zun::IAdsCommon* ads = Zun::FindLiveModule<Zun::IAdsCommon>();
  if (!ads) return {};
  const std::string slots = Zun::SDKConfig::instance().sShowBanner;
  // Interstitials come first, then rewarded videos: counts of 3 and 1 give "3 1".
  auto counters = [ads](bool bSuc) {
    return std::to_string(ads->GetAdsCount(bSuc, false)) + " " + std::to_string(ads->GetAdsCount(bSuc, true));
  };
  return {std::string("enabled ") + (ads->IsEnableAd() ? "true" : "false") + " slots " +
              (slots.empty() ? "-" : slots) + " strip " + stripPlace(),
          "requested " + counters(false) + " completed " + counters(true)};
}

/*
 * Shows the ad only when every check passes; a due chance whose ad is not ready stays due for the
 * next caller.
 */
#include "game/windows/interstitial_chance.h"

#include "game/level/map_manager.h"
#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"

bool TakeInterstitialChance() {
  map_manager* manager = map_manager::instance();
  Zun::IAdsCommon* ads = Zun::zun::ad();
  if (!manager || !ads || !manager->bShowInvervalAd || !ads->IsFullscreenReady(false)) return false;
  ads->ShowFullscreenAds(nullptr, false, false);
  manager->bShowInvervalAd = false;
  return true;
}

/*
 * Sends each ad request to the first target available: the route that was set, then the ads
 * module, then the caller's own failure answer. Just one branch runs per request, so moving the
 * callbacks into it is fine.
 */
#include "game/board/ad_routes.h"

#include <utility>

#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"

namespace game_ads {
namespace {
Routes& Current() {
  static Routes routes;
  return routes;
}
}  // namespace

// Replaces both routes together; a member left empty falls through to the ads module.
void SetRoutes(Routes routes) { Current() = std::move(routes); }
void ResetRoutes() { Current() = Routes(); }

void ShowVideoAd(Operation success, Operation failure) {
  if (Current().video) {
    Current().video(std::move(success), std::move(failure));
  } else if (Zun::IAdsCommon* ads = Zun::zun::ad()) {
    ads->ShowVideoAd(std::move(success), std::move(failure));
  } else if (failure) {
    failure();
  }
}

void ShowFullscreenAds(Outcome outcome) {
  if (Current().interstitial) {
    Current().interstitial(std::move(outcome));
  } else if (Zun::IAdsCommon* ads = Zun::zun::ad()) {
    ads->ShowFullscreenAds(std::move(outcome), true, true);
  } else if (outcome) {
    outcome(false);
  }
}

}  // namespace game_ads

#include "game/board/ad_routes.h"

#include <utility>

namespace game_ads {
namespace {
Routes& Current() {
  static Routes routes;
  return routes;
}
}  // namespace

void SetRoutes(Routes routes) { Current() = std::move(routes); }
void ResetRoutes() { Current() = Routes(); }

void ShowVideoAd(Operation success, Operation failure) {
  if (Current().video) {
    Current().video(std::move(success), std::move(failure));
  } else if (failure) {
    failure();
  }
}

void ShowFullscreenAds(Outcome outcome) {
  if (Current().interstitial) {
    Current().interstitial(std::move(outcome));
  } else if (outcome) {
    outcome(false);
  }
}

}  // namespace game_ads

/*
 * Reports the loss on show and goes home on hide.
 */
#include "game/level/my_layer_settle_lose.h"

#include "game/state/config_anhievement.h"
#include "game/state/mobclick_key.h"

void MyLayerSettleLose::OnShow(const Zun::Payload& userData) {
  MyLayerSettle::OnShow(userData);
  report(mobclick_key::LevelFail);
}

void MyLayerSettleLose::afterInterstitial() {
  bShowInverval = false;
  Hide();
}

void MyLayerSettleLose::OnHide(const Zun::Payload& userData) {
  MyLayerSettle::OnHide(userData);
  config_anhievement::instance().Save();
  bShowInverval = false;
  // Done here rather than in the button's work, so hiding the pop-up by another way also leads
  // home.
  goHome();
}

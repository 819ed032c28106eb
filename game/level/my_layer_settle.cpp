/*
 * Puts an optional interstitial between the settlement button and the pop-up's own work, and holds
 * the shared report and way home.
 */
#include "game/level/my_layer_settle.h"

#include "game/state/config_anhievement.h"
#include "game/state/config_local.h"
#include "game/windows/interstitial_chance.h"
#include "game/windows/open_window.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"

void MyLayerSettle::onClick_btn_get() {
  if (bShowInverval) return;
  if (!TakeInterstitialChance()) {
    afterInterstitial();
    return;
  }
  // Set before the wait starts, so further taps return early; the pop-ups must clear it
  // themselves.
  bShowInverval = true;
  kiosa::Handle<MyLayerSettle> self(this);
  startRoutine(Zun::Loom::DelayTimeCoroutine(
      [self] {
        if (self) self->afterInterstitial();
      },
      kAfterInterstitial));
}

void MyLayerSettle::report(const char* event) {
  // Progress is saved even when there is no analytics service.
  config_anhievement::instance().Save();
  if (Zun::IMobClickCpp* analytics = Zun::zun::mobClick()) analytics->Event(event, config_local::instance().cur_level, false, false);
}

void MyLayerSettle::goHome() {
  CloseGameWindow("LayerGame");
  OpenGameWindow("LayerMain", true);
}

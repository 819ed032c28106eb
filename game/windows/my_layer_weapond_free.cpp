/*
 * Shows the trial gun and leads both buttons to the same exit. Each button sets bAnswered before
 * it acts, and the video callbacks compare the serial taken at the tap with the current one, so an
 * answer counts only for the showing that asked for it. Both ways out call Reset(true) to end the
 * trial before toSettlement opens the result window.
 */
#include "game/windows/my_layer_weapond_free.h"

#include <string>

#include "game/board/ad_routes.h"
#include "game/level/map_manager.h"
#include "game/state/config_local.h"
#include "game/state/trial_data.h"
#include "game/windows/open_window.h"
#include "game/windows/scene_canvas_mode.h"
#include "game/windows/shop_rows.h"

void MyLayerWeapondFree::OnShow(const Zun::Payload& userData) {
  WindowNotify::OnShow(userData);
  bAnswered = false;
  ++iShowSerial;
  const int gun = userData.is<int>() ? userData.as<int>() : 0;
  table = ShopRow(gun);
  if (kiosa::ui::Image* icon = img_icon.get()) ShowSpriteSized(*icon, "gun" + std::to_string(gun), {kIconSize, kIconSize});
  SceneCanvasInFrontOfCamera();
}

void MyLayerWeapondFree::OnHide(const Zun::Payload& userData) {
  WindowNotify::OnHide(userData);
  SceneCanvasOverlay();
}

void MyLayerWeapondFree::onClick_btn_adFree() {
  if (bAnswered) return;
  bAnswered = true;
  // The video answers later, when this component may be gone; the handle then gives null and the
  // callback returns without touching it.
  kiosa::Handle<kiosa::Component> self(static_cast<kiosa::Component*>(this));
  const int serial = iShowSerial;
  game_ads::ShowVideoAd(
      [self, serial] {
        auto* window = dynamic_cast<MyLayerWeapondFree*>(self.get());
        if (!window || window->iShowSerial != serial) return;
        if (map_manager* manager = map_manager::instance()) manager->bShowInvervalAd = false;
        config_local& local = config_local::instance();
        // Read before Reset ends the trial, because the skin and the owned list below both need
        // the id.
        const int gun = TrialData::instance().cur_trial_id;
        local.cur_cannon_skin = gun;
        // Each id ends with a comma: adding gun 12 to "3," gives "3,12,".
        local.have_skin_shop_id += std::to_string(gun) + ",";
        local.Save();
        TrialData::instance().Reset(true);
        window->toSettlement();
      },
      [self, serial] {
        // A failed video leaves the offer open for another try.
        auto* window = dynamic_cast<MyLayerWeapondFree*>(self.get());
        if (window && window->iShowSerial == serial) window->bAnswered = false;
      });
}

void MyLayerWeapondFree::onClick_btn_thanks() {
  if (bAnswered) return;
  bAnswered = true;
  TrialData::instance().Reset(true);
  toSettlement();
}

void MyLayerWeapondFree::toSettlement() {
  const bool won = OtherData<bool>();
  Hide();
  OpenGameWindow(won ? "LayerSettleWin" : "LayerSettleLose");
}

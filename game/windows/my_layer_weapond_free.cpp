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
  kiosa::Handle<kiosa::Component> self(static_cast<kiosa::Component*>(this));
  game_ads::ShowVideoAd(
      [self] {
        if (map_manager* manager = map_manager::instance()) manager->bShowInvervalAd = false;
        config_local& local = config_local::instance();
        const int gun = TrialData::instance().cur_trial_id;
        local.cur_cannon_skin = gun;
        local.have_skin_shop_id += std::to_string(gun) + ",";
        local.Save();
        TrialData::instance().Reset(true);
        if (auto* window = dynamic_cast<MyLayerWeapondFree*>(self.get())) window->toSettlement();
      },
      [] {});
}

void MyLayerWeapondFree::onClick_btn_thanks() {
  TrialData::instance().Reset(true);
  toSettlement();
}

void MyLayerWeapondFree::toSettlement() {
  const bool won = OtherData<bool>();
  Hide();
  OpenGameWindow(won ? "LayerSettleWin" : "LayerSettleLose");
}

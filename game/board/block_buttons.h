#pragma once
// The buttons that bring blocks into the merge panel and open the board's areas: the buy button
// (gold at a rising price, or an interstitial when the gold is short), the free-block button and
// window (a level reached by merging, once, for a rewarded video) and the area unlock buttons.

#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/node/base_node.h"
#include "ui/window/window_notify.h"

class btn_create_block : public Zun::BaseNode, public kiosa::ui::IPointerClickHandler {
 public:
  kiosa::Handle<kiosa::ui::Text> txt_create_block;
  kiosa::Handle<kiosa::SceneObject> txt_create_block_ad;
  kiosa::Handle<kiosa::SceneObject> image_create_block;
  /// The next click asks for an ad instead of gold.
  bool bAdGet = false;

  void ZunAwake() override;
  void ZunOnDestroy() override;
  void onPointerClick(kiosa::ui::PointerEventData& e) override;
  void onMoneyChange(Zun::TEventArgs& eventArgs);
  void updateView();
  void onClick_btn_money_cost();
  void onClick_btn_ad_cost();

 protected:
  bool isCheckNodeName() const override { return false; }
};

class btn_getFreeBlock : public Zun::BaseNode, public kiosa::ui::IPointerClickHandler {
 public:
  /// The button, set when it wakes (the free-block window refreshes it after a claim).
  static btn_getFreeBlock* instance() { return Instance().get(); }
  static void ResetInstance() { Instance() = {}; }

  kiosa::Handle<kiosa::ui::Image> image_freeBlock;
  /// Seconds of real time before the shake plays.
  float shake_time = 3;
  /// The level offered; 0 when none.
  int curID = 0;

  void ZunAwake() override;
  void ZunOnDestroy() override;
  void onPointerClick(kiosa::ui::PointerEventData& e) override;
  void onMergetCallBack(Zun::TEventArgs& eventArgs);
  void updateView();
  void onPlayShake();

 protected:
  bool isCheckNodeName() const override { return false; }

 private:
  static kiosa::Handle<btn_getFreeBlock>& Instance() {
    static kiosa::Handle<btn_getFreeBlock> button;
    return button;
  }
  static kiosa::Routine shakeAfter(kiosa::Handle<btn_getFreeBlock> self, float seconds);
};

class MyLayerBlockFree : public Zun::WindowNotify {
 public:
  kiosa::Handle<kiosa::ui::Image> img_icon;
  /// The level offered.
  int id = 0;

  void OnShow(const Zun::Payload& userData) override;
  void onClick_btn_adFree();
  void onClick_btn_thanks();
};

class unlock_moneyOrAd : public Zun::BaseNode, public kiosa::ui::IPointerClickHandler {
 public:
  /// The area (1 to 9).
  int id = 1;
  /// 0 pay gold, 1 watch a rewarded video, 2 opened by reaching a level.
  int state = 0;
  /// The gold price, or the level when state is 2.
  int iCost = 200;
  kiosa::Handle<kiosa::ui::Text> txt_cost;

  void ZunOnEnable() override;
  void onPointerClick(kiosa::ui::PointerEventData& e) override;
  void updateView();
  void onClickUnlock();
  void onUnlock();

 protected:
  bool isCheckNodeName() const override { return false; }
};

/// Shows a sprite of the table "img" in `image`, sized to fit a `box` x `box` square.
void ShowFittedSprite(kiosa::ui::Image& image, const std::string& spriteId, float box);

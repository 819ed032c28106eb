#pragma once
// The loss pop-up ("LayerSettleLose"): it reports the failure and its button goes home; the
// progression stays, so the next start plays the same level again.

#include "game/level/my_layer_settle.h"

class MyLayerSettleLose : public MyLayerSettle {
 public:
  void OnShow(const Zun::Payload& userData) override;
  void OnHide(const Zun::Payload& userData) override;

 protected:
  void afterInterstitial() override;
};

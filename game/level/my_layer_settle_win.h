#pragma once
// The win pop-up ("LayerSettleWin"): it shows the reward (the level row's reward plus the board's
// income) and its button pays it once per showing: the progression advances (board areas 8 and 1
// open at levels 10 and 20), the gold flies in, and when it has landed the pop-up goes home.

#include "game/level/my_layer_settle.h"

class MyLayerSettleWin : public MyLayerSettle {
 public:
  /// The gold this win pays: the current row's reward plus the income statistic.
  static double Reward();

  void OnShow(const Zun::Payload& userData) override;
  void OnHide(const Zun::Payload& userData) override;
  /// Advances the progression, saves it and credits the reward; the credit's landing hides.
  void payout();

 protected:
  void afterInterstitial() override { payout(); }

 private:
  /// The payout has begun in this showing.
  bool bPaid_ = false;
};

#pragma once
// What the two settlement pop-ups share: the reward text node, the interstitial wait and the
// button "btn_get". A tap takes the interstitial chance first; when the interstitial is shown the
// button's work runs 0.5 s later, and taps in that time are ignored. Leaving either pop-up
// closes the level window and opens the home window.

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "ui/window/window_notify.h"

class MyLayerSettle : public Zun::WindowNotify {
 public:
  /// Seconds the button's work waits after an interstitial.
  static constexpr float kAfterInterstitial = 0.5f;

  kiosa::Handle<kiosa::ui::Text> txt_money;
  /// An interstitial was just shown and the button's work waits.
  bool bShowInverval = false;

  void onClick_btn_get();

 protected:
  bool isCheckNodeName() const override { return false; }
  /// The button's work once the interstitial chance is over.
  virtual void afterInterstitial() = 0;
  /// Saves the achievements' progress and reports the level's event with cur_level.
  static void report(const char* event);
  /// Closes the level window and opens the home window.
  static void goHome();
};

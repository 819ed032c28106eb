#pragma once
// The offline-income dialog: it shows the offered gold ("$" and the money format) and pays it
// once per show, plainly (btn_thanks, btn_close) or, when the settings offer the video multiplier,
// times iGain_ad_mul after a rewarded video (btn_gain); then it hides itself. With the video offer
// the plain button appears only fThanksTime seconds after the dialog, scaling up in 0.2 s. A
// failed video pays nothing and leaves the dialog open.
//
// The user data is the offered amount, a 64-bit integer (or its decimal text).

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "ui/window/window_notify.h"

namespace kiosa::rt {
class Registry;
}

namespace Zun {

void registerOfflineWindowTypes(kiosa::rt::Registry& r);

class BaseNotifyOffline : public WindowNotify {
 public:
  /// Seconds of real time before the plain button shows when the video multiplier is offered.
  float fThanksTime = 1;
  kiosa::Handle<kiosa::ui::Text> txt_money;
  /// The offered amount.
  int64_t iMoney = 0;
  kiosa::Handle<kiosa::SceneObject> btn_thanks;
  kiosa::Handle<kiosa::SceneObject> image_ad_icon;

  void OnInit(const Payload& userData) override;
  void OnShow(const Payload& userData) override;
  void OnHide(const Payload& userData) override;

  /// This show has paid.
  bool IsPaid() const { return bPaid_; }

 protected:
  friend void registerOfflineWindowTypes(kiosa::rt::Registry& r);

  virtual void onClick_btn_gain();
  virtual void onAdGainCallBack();
  virtual void onAdGainCallBack_fail() {}
  virtual void onClick_btn_thanks();
  virtual void onClick_btn_close();

  /// Pays `amount` gold with the analytics event `eventId` (label `label`) and hides the dialog;
  /// nothing when this show has paid already.
  void payOnce(int64_t amount, const std::string& eventId, const std::string& label);
  /// Asks for a rewarded video whose answers reach this show only: `success` while it is unpaid,
  /// `failure` while it is open and unpaid.
  void askVideo(std::function<void()> success, std::function<void()> failure);

 private:
  static int64_t AmountOf(const Payload& userData);

  bool bPaid_ = false;
  /// Counts the shows, so that a late video answer finds its own show gone.
  int showSerial_ = 0;
};

}  // namespace Zun

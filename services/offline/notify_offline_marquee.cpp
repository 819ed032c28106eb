/*
 * Connects the marquee's stop to the base dialog's single payment: OnInit hands the control a
 * callback, OnShow starts the run through a zero delay, and the cell's multiple passes through
 * askVideo into payOnce.
 */
#include "services/offline/notify_offline_marquee.h"

#include "engine/core/scene_object.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"
#include "services/offline/module_offline_config.h"

namespace Zun {

void NotifyOfflineMarquee::OnInit(const Payload& userData) {
  BaseNotifyOffline::OnInit(userData);
  marqueeControl = gameObject().getComponentInChildren<Comp::MarqueeControl>(true);
  if (Comp::MarqueeControl* marquee = marqueeControl.get())
    marquee->onPlayOverComplete = [this](int iMultiple) { onMarqueePlayComplete(iMultiple); };
}

void NotifyOfflineMarquee::OnShow(const Payload& userData) {
  BaseNotifyOffline::OnShow(userData);
  Loom* loom = Loom::Get();
  if (!loom) return;
  const kiosa::Handle<Comp::MarqueeControl> marquee = marqueeControl;
  // The handle is captured instead of the window, so a marquee that is gone by then gives null and
  // nothing starts.
  loom->DelayTimeBackCall(
      [marquee] {
        if (Comp::MarqueeControl* control = marquee.get()) control->StartRun();
      },
      0);
}

void NotifyOfflineMarquee::onMarqueePlayComplete(int iMultiple) {
  if (IsPaid()) return;
  if (!ModuleOfflineConfig::instance().bAd_gain) {
    onClick_btn_thanks();
    return;
  }
  askVideo(
      [this, iMultiple] {
        // iMoney is read when the video succeeds, and its 64-bit type carries the product:
        // multiple 3 of 720000 pays 2160000.
        payOnce(iMultiple * iMoney, zun::mobClick()->EventType().Module_Offline_ad_Num, "sucess");
      },
      [this] { onAdGainCallBack_fail(); });
}

void NotifyOfflineMarquee::onAdGainCallBack_fail() {
  if (Comp::MarqueeControl* marquee = marqueeControl.get()) marquee->StartRun();
}

}  // namespace Zun

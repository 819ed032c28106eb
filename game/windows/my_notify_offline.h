#pragma once
// The game's class of the offline-income dialog ("NotifyOffline"): the service's dialog with its
// multiplier marquee, unchanged.

#include "services/offline/notify_offline_marquee.h"

class MyNotifyOffline : public Zun::NotifyOfflineMarquee {
 public:
  void OnShow(const Zun::Payload& userData) override { NotifyOfflineMarquee::OnShow(userData); }
  void OnHide(const Zun::Payload& userData) override { BaseNotifyOffline::OnHide(userData); }

 protected:
  void onMarqueePlayComplete(int iMultiple) override { NotifyOfflineMarquee::onMarqueePlayComplete(iMultiple); }
};

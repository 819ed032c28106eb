#pragma once
// The offline-income dialog with a multiplier marquee: the marquee starts the frame after each
// show; stopping it on a cell asks for a rewarded video that pays that cell's multiple of the
// amount (without the video offer the plain amount at once). A failed video restarts the marquee.

#include "engine/core/object.h"
#include "services/marquee/marquee_control.h"
#include "services/offline/base_notify_offline.h"

namespace Zun {

class NotifyOfflineMarquee : public BaseNotifyOffline {
 public:
  /// The first marquee controller among the window's children.
  kiosa::Handle<Comp::MarqueeControl> marqueeControl;

  void OnInit(const Payload& userData) override;
  void OnShow(const Payload& userData) override;

 protected:
  void onAdGainCallBack_fail() override;
  /// The marquee stopped on a cell of multiple `iMultiple`.
  virtual void onMarqueePlayComplete(int iMultiple);
};

}  // namespace Zun

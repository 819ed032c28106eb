// "keepgun": lends gun 2 as the weapon trial does, then opens the offer to keep it as a won level
// would, and says when it has opened.

#include <memory>

#include "app/demo/demo.h"
#include "game/state/trial_data.h"
#include "game/windows/open_window.h"

namespace {

class KeepGunDemo final : public Demo {
 public:
  static constexpr int kGun = 2;

  void start(DemoContext&) override {
    TrialData::instance().cur_trial_id = kGun;
    OpenGameWindow("LayerWeapondFree", kGun, true);
  }
  void frame(DemoContext& context) override {
    if (said_ || !IsWindowShown("LayerWeapondFree")) return;
    context.say("offer shown for gun " + std::to_string(kGun));
    said_ = true;
  }

 private:
  bool said_ = false;
};

}  // namespace

std::unique_ptr<Demo> makeKeepGunDemo() { return std::make_unique<KeepGunDemo>(); }

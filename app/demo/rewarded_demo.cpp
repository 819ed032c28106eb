// "rewarded": asks for a rewarded video at once and prints its answer, then 2 s of real time
// later the requested and completed counters.

#include <memory>
#include <string>

#include "app/demo/ads_demo_clock.h"
#include "app/demo/demo.h"
#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"

namespace {

class RewardedDemo final : public Demo {
 public:
  void start(DemoContext& context) override {
    clock_.start(context.player());
    Zun::zun::ad()->ShowVideoAd([&context] { context.say("granted"); }, [&context] { context.say("failed"); });
  }
  void frame(DemoContext& context) override {
    if (!clock_.reached(context.player(), 2.0)) return;
    Zun::IAdsCommon* ads = Zun::zun::ad();
    context.say("counters requested=" + std::to_string(ads->GetAdsCount(false, true)) +
                " completed=" + std::to_string(ads->GetAdsCount(true, true)));
  }

 private:
  DemoClock clock_;
};

}  // namespace

std::unique_ptr<Demo> makeRewardedDemo() { return std::make_unique<RewardedDemo>(); }

// "banner": shows banner slot 1 at the bottom, and 1 s of real time later moves it to the top.

#include <memory>

#include "app/demo/ads_demo_clock.h"
#include "app/demo/demo.h"
#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"

namespace {

constexpr int kSlot = 1;
constexpr int kTop = 2;

class BannerDemo final : public Demo {
 public:
  void start(DemoContext& context) override {
    clock_.start(context.player());
    Zun::zun::ad()->ShowBanner(kSlot);
    context.say("bottom");
  }
  void frame(DemoContext& context) override {
    if (!clock_.reached(context.player(), 1.0)) return;
    Zun::zun::ad()->SetBannerPosition(kTop, kSlot);
    context.say("top");
  }

 private:
  DemoClock clock_;
};

}  // namespace

std::unique_ptr<Demo> makeBannerDemo() { return std::make_unique<BannerDemo>(); }

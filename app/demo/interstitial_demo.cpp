// "interstitial": asks for an interstitial and prints its answer; then asks again with ads
// disabled, prints that answer, and enables ads again.

#include <memory>
#include <string>

#include "app/demo/demo.h"
#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"

namespace {

class InterstitialDemo final : public Demo {
 public:
  void start(DemoContext& context) override { request(context); }
  void frame(DemoContext& context) override {
    if (answers_ != 1 || disabledAsked_) return;
    disabledAsked_ = true;
    Zun::zun::ad()->SetEnableAd(false);
    request(context);
  }

 private:
  void request(DemoContext& context) {
    Zun::zun::ad()->ShowFullscreenAds(
        [this, &context](bool completed) {
          context.say(std::string("completed ") + (completed ? "true" : "false"));
          if (++answers_ == 2) Zun::zun::ad()->SetEnableAd(true);
        },
        true, false);
  }

  int answers_ = 0;
  bool disabledAsked_ = false;
};

}  // namespace

std::unique_ptr<Demo> makeInterstitialDemo() { return std::make_unique<InterstitialDemo>(); }

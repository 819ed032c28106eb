// "removead": the service corner under the Scene group's canvas; when its remove-ads button is
// shown within 1 s, a click at its centre. 2 s of real time later the outcome: whether ads are on,
// whether the button shows, and the "removead" purchase records and how many are consumed.

#include <memory>
#include <string>

#include "app/demo/ads_demo_clock.h"
#include "app/demo/demo.h"
#include "app/demo/service_widgets.h"
#include "engine/core/scene_object.h"
#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"
#include "services/pay/i_pay_common.h"
#include "ui/reflection/t_node.h"

namespace {

constexpr const char* kProduct = "removead";
constexpr double kShowWait = 1.0;
constexpr double kOutcomeWait = 2.0;

class RemoveAdDemo final : public Demo {
 public:
  void start(DemoContext& context) override {
    clock_.start(context.player());
    if (kiosa::SceneObject* corner = showServiceWidget("LayoutMainSDK", {0.5f, 0.5f}, {0, 0}))
      button_ = Zun::TNode::FindChild(*corner, "BtnCloseAd");
  }
  void frame(DemoContext& context) override {
    const double now = context.player().time().realtimeSinceStartup;
    if (!decided_) {
      if (shown()) {
        context.say("button shown");
        context.tap("BtnCloseAd");
      } else if (clock_.reached(context.player(), kShowWait)) {
        context.say("button hidden");
      } else {
        return;
      }
      decided_ = true;
      decidedAt_ = now;
      return;
    }
    if (reported_ || now - decidedAt_ < kOutcomeWait) return;
    reported_ = true;
    int consumed = 0;
    const auto records = Zun::zun::pay()->GetBuyCallBackInfo(kProduct);
    for (const Zun::BuyCallBackInfo& r : records) consumed += r.bConsume;
    context.say(std::string("ads=") + (Zun::zun::ad()->IsEnableAd() ? "on" : "off") +
                " button=" + (shown() ? "shown" : "hidden") + " records=" + std::to_string(records.size()) +
                " consumed=" + std::to_string(consumed));
  }

 private:
  bool shown() const { return button_ && button_->activeInHierarchy(); }

  DemoClock clock_;
  kiosa::Handle<kiosa::SceneObject> button_;
  bool decided_ = false;
  bool reported_ = false;
  double decidedAt_ = 0;
};

}  // namespace

std::unique_ptr<Demo> makeRemoveAdDemo() { return std::make_unique<RemoveAdDemo>(); }

// "moneybar": the money bar and the service corner under the Scene group's canvas; the gold
// label's text once shown, a credit of 1000 gold 0.5 s later, and the label's text again once the
// credit's "ItemAddAnimEnd" has been delivered.

#include <memory>
#include <string>

#include "app/demo/ads_demo_clock.h"
#include "app/demo/demo.h"
#include "app/demo/service_widgets.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "kernel/events/i_event_common.h"
#include "kernel/manager/zun.h"
#include "kernel/module/live_module.h"
#include "services/pay/i_pay_common.h"
#include "ui/reflection/t_node.h"

namespace {

class MoneyBarDemo final : public Demo {
 public:
  ~MoneyBarDemo() override {
    if (Zun::IEventCommon* events = Zun::FindLiveModule<Zun::IEventCommon>())
      events->Off(events->EventType().Money_AddAnimEnd, handler());
  }

  void start(DemoContext& context) override {
    context_ = &context;
    clock_.start(context.player());
    kiosa::SceneObject* bar = showServiceWidget("LayoutCoinAndDiamond", {0.5f, 1}, {0, -60});
    showServiceWidget("LayoutMainSDK", {1, 0.5f}, {-70, 0});
    if (bar) label_ = Zun::TNode::FindChildComponent<kiosa::ui::Text>(*bar, "LblGoldCount");
    Zun::zun::events()->On(Zun::zun::events()->EventType().Money_AddAnimEnd, handler());
    sayLabel();
  }
  void frame(DemoContext& context) override {
    if (clock_.reached(context.player(), 0.5)) {
      credited_ = true;
      Zun::zun::pay()->AddGold(1000, nullptr, false);
    }
  }

 private:
  Zun::TEventHandler handler() {
    return Zun::TEventHandler::Keyed(this, "moneybar", [this](Zun::TEventArgs&) {
      if (credited_) sayLabel();
    });
  }
  void sayLabel() {
    context_->say(std::string("LblGoldCount ") + (label_ ? label_->text() : std::string("(none)")));
  }

  DemoContext* context_ = nullptr;
  DemoClock clock_;
  kiosa::Handle<kiosa::ui::Text> label_;
  bool credited_ = false;
};

}  // namespace

std::unique_ptr<Demo> makeMoneyBarDemo() { return std::make_unique<MoneyBarDemo>(); }

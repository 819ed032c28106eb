// "items": adds gold 100, key 3, key 2 and gem 1 as one list and opens the items-gained window,
// prints each cell as it appears, clicks the window 1 s after it opened, then asks to cut 99 keys
// (refused: the not-enough toast), and prints the holdings once the gold has landed.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/demo/ads_demo_clock.h"
#include "app/demo/demo.h"
#include "engine/core/scene_object.h"
#include "kernel/manager/zun.h"
#include "services/items/i_ins_module.h"
#include "services/pay/i_pay_common.h"
#include "services/pay/wallet_events.h"
#include "services/widgets/ins_item_show_render.h"
#include "ui/window/i_window_common.h"
#include "ui/window/i_window_form.h"

namespace {

constexpr const char* kWindow = "NotifyAddInsList";

class ItemsDemo final : public Demo {
 public:
  void start(DemoContext&) override {
    goldTarget_ = Zun::zun::pay()->GetGold() + 100;
    const std::vector<Zun::cfg::ItemIdAndCount> gains = {{"gold", 100}, {"key", 3}, {"key", 2}, {"gem", 1}};
    Zun::zun::module::ins()->AddByItemList(gains, kWindow, {});
  }

  void frame(DemoContext& context) override {
    Zun::IWindowForm* form = Zun::zun::window()->GetShowWindow(kWindow);
    if (form) {
      if (!opened_) {
        opened_ = true;
        clock_.start(context.player());
      }
      reportCells(context, form->Handle());
    }
    if (opened_ && clock_.reached(context.player(), 1.0)) {
      context.tap("Mask");
      cutDone_ = true;
      if (!Zun::zun::module::ins()->CutByItemId("key", 99, {})) context.say("cut key 99 refused");
    }
    if (cutDone_ && !reported_ && Zun::zun::pay()->GetGold() >= goldTarget_) {
      reported_ = true;
      Zun::IInsModule& items = *Zun::zun::module::ins();
      context.say("key=" + Zun::Wallet::AmountText(items.GetCountByItemId("key")) +
                  " gem=" + Zun::Wallet::AmountText(items.GetCountByItemId("gem")) +
                  " gold=" + Zun::Wallet::AmountText(items.GetCountByItemId("gold")));
    }
  }

 private:
  /// Prints each shown cell of the window once.
  void reportCells(DemoContext& context, kiosa::SceneObject& window) {
    std::vector<Zun::InsItemShowRender*> cells;
    window.getComponentsInChildren(cells);
    for (Zun::InsItemShowRender* cell : cells) {
      if (!cell->Visible() || !cell->ItemInfo() || !seen_.insert(cell->Id()).second) continue;
      context.say("cell " + cell->ItemInfo()->itemId + " " + Zun::Wallet::AmountText(cell->ItemInfo()->count));
    }
  }

  DemoClock clock_;
  double goldTarget_ = 0;
  bool opened_ = false;
  bool cutDone_ = false;
  bool reported_ = false;
  std::set<int> seen_;
};

}  // namespace

std::unique_ptr<Demo> makeItemsDemo() { return std::make_unique<ItemsDemo>(); }

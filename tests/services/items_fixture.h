#pragma once
// The services' window fixture with the item module's content: the packaged item, instance and
// window tables, the cell and window templates, their sprites, the render and image classes and
// the item widgets; helpers that follow the module's two events and read what windows show.

#include <filesystem>
#include <string>
#include <vector>

#include "content/image/register_image_types.h"
#include "engine/ui/text.h"
#include "services/items/ins_change_event_args.h"
#include "services/items/ins_module.h"
#include "services/pay/i_pay_common.h"
#include "services/pay/wallet_events.h"
#include "services/widgets/register_item_widget_types.h"
#include "tests/services/ads_fixture.h"
#include "ui/render/register_render_types.h"
#include "ui/window/i_window_form.h"
#include "ui/window/window_logic.h"

namespace Zun::Testing {

/// One delivered event: its kind, item id, count and the change records as "id:change/current".
struct HeardChange {
  bool add = false;
  std::string itemId;
  double count = 0;
  std::vector<std::string> records;
  std::vector<std::string> added;
  std::vector<std::string> addedItems;
  std::vector<std::string> destroyed;
};

class ItemsTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    kiosa::rt::Registry& r = kiosa::rt::registry();
    registerImageTypes(r);
    registerRenderTypes(r);
    registerItemWidgetTypes(r);
    const std::filesystem::path assets(ZUN_ASSETS_DIR);
    for (const char* dir : {"prefab/module/items", "sprite/items", "sprite/game"}) {
      content.mkdir(dir);
      std::filesystem::copy(assets / dir, content.dir() / dir, std::filesystem::copy_options::recursive);
    }
    for (const char* file : {"sprite/gold.png", "sprite/diamond.png"})
      std::filesystem::copy_file(assets / file, content.dir() / file);
  }

  /// Starts the framework and follows the item module's events.
  void StartItems() {
    Start();
    items().AddInsAddChangeEventHandler(IInsModule::Handler::Keyed(this, "add", [this](InsChangeEventArgs& e) { note(e, true); }));
    items().AddInsCutChangeEvenHandler(IInsModule::Handler::Keyed(this, "cut", [this](InsChangeEventArgs& e) { note(e, false); }));
  }
  /// Replaces one packaged table file with the test's rows; before the start.
  void WriteTable(const std::string& name, const std::string& json) { content.write("config/table/" + name + ".json", json); }
  InsModule& items() { return *ModuleEntry::GetModuleInternal<InsModule>(); }
  IPayCommon& pay() { return *zun::pay(); }

  /// The ids and counts of the ordinary instances, in store order: "auto_1000=10".
  std::vector<std::string> Holdings() {
    std::vector<std::string> out;
    for (const auto& ins : items().GetAll(false)) out.push_back(ins->id + "=" + Wallet::AmountText(ins->count));
    return out;
  }
  std::string Record() const { return prefs->getOr("App_InsModuleData", ""); }

  std::vector<HeardChange> changes;

 private:
  void note(InsChangeEventArgs& e, bool add) {
    HeardChange c{add, e.itemId(), e.count(), {}, e.GetAddInsList(), e.GetAddItemIdList(), e.GetDestroyList()};
    for (const auto& [id, record] : *e.dChangeInsInfo())
      c.records.push_back(id + ":" + Wallet::AmountText(record->changeCount) + "/" + Wallet::AmountText(record->curCount));
    changes.push_back(std::move(c));
  }
};

}  // namespace Zun::Testing

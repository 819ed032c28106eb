// Item cells, the cell list and the items-gained window from their packaged templates: what a
// cell shows for a pair, the empty cases, the pace and centring of the list, and the click block.

#include <memory>
#include <string>
#include <vector>

#include "content/prefab/i_prefab_common.h"
#include "engine/ui/input_injector.h"
#include "engine/ui/rect_transform.h"
#include "services/widgets/ins_item_show_render.h"
#include "services/widgets/item_list_show_comp.h"
#include "services/widgets/notify_add_ins_list.h"
#include "tests/services/items_fixture.h"
#include "ui/render/render_level_base.h"

namespace Zun::Testing {
namespace {

using Strings = std::vector<std::string>;

// Adds what the item widget tests need on top of the item fixture: one cell shown on its own,
// counts of logged lines, and readers for the items-gained window.
class ItemCellsTest : public ItemsTest {
 protected:
  /// A cell shown from its template with the pair as user data.
  InsItemShowRender& ShowCell(const std::string& itemId, double count, const char* type = "img") {
    kiosa::SceneObject* parent = Panel("Cells");
    Frames(1, kFrame);
    // The template is shown without user data because the type has to be on the cell before
    // SetData draws it: the type decides whether the icon or the prefab node is used.
    IEntity* entity = zun::prefab()->ShowPrefabSync("InsItemShowRender", parent, {});
    EXPECT_NE(entity, nullptr);
    auto& cell = *entity->Handle()->getComponent<InsItemShowRender>();
    cell.sType = type;
    cell.SetData(std::make_shared<cfg::ItemIdAndCount>(itemId, count));
    return cell;
  }
  // Logged tells only that a line is there; this gives the number, so a test can demand exactly
  // one error.
  int Count(kiosa::LogType type) const {
    int n = 0;
    for (const kiosa::LogRecord& l : lines) n += l.type == type;
    return n;
  }
  // Returns -1 when the object has no level component, so a missing component can't pass for level
  // 0.
  static int Level(const kiosa::Component* part) {
    const auto* display = part->gameObject().getComponent<RenderLevelBase>();
    return display ? display->iCurLv : -1;
  }
  /// The cells shown under the window's content, in order: "key 5".
  Strings Cells() {
    Strings out;
    IWindowForm* form = windows->GetShowWindow("NotifyAddInsList");
    // A window that isn't shown gives an empty list, just like a shown window without cells.
    if (!form) return out;
    std::vector<InsItemShowRender*> cells;
    form->Handle().getComponentsInChildren(cells);
    for (const InsItemShowRender* cell : cells)
      if (cell->Visible() && cell->ItemInfo())
        out.push_back(cell->ItemInfo()->itemId + " " + Wallet::AmountText(cell->ItemInfo()->count));
    return out;
  }
  // Call it only once GetShowWindow is known to return the window; the result is dereferenced at
  // once.
  NotifyAddInsList& Window() {
    return *dynamic_cast<NotifyAddInsList*>(windows->GetShowWindow("NotifyAddInsList")->Logic());
  }
  void TapScreenCentre() {
    kiosa::ui::InputInjector input(player);
    input.frameTime = kFrame;
    input.tap({player.screen().width / 2.0f, player.screen().height / 2.0f});
  }
};

TEST_F(ItemCellsTest, ACellShowsTheItemsNameQualityStarsAndCountInMoneyFormat) {
  StartItems();
  struct Case {
    const char* item;
    double count;
    const char* countText;
    const char* name;
    int quality;
  };
  // A count of 0 leaves the label blank instead of showing "0". 1500 is still written out, while
  // 25000 is shortened to "25.00K".
  const Case cases[] = {
      {"gold", 0, "", "金币", 2},
      {"gold", 1500, "1500", "金币", 2},
      {"gold", 25000, "25.00K", "金币", 2},
      {"key", 3, "3", "钥匙", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.countText);
    InsItemShowRender& cell = ShowCell(c.item, c.count);
    EXPECT_EQ(cell.textItemCount->text(), c.countText);
    EXPECT_EQ(cell.textItemName->text(), c.name);
    EXPECT_EQ(Level(cell.imgItemBg.get()), c.quality);
    EXPECT_EQ(cell.starComp->iCurLv, c.quality);
    EXPECT_TRUE(cell.imgIcon->gameObject().activeSelf());
    EXPECT_NE(cell.ImgLoadId(), 0);
  }
}

TEST_F(ItemCellsTest, CellsWithoutWhatTheyNeedStayEmpty) {
  StartItems();
  // The key has no prefabId, so the prefab type finds nothing to show: the prefab node is switched
  // on in place of the icon, but no view entity is made.
  InsItemShowRender& prefab = ShowCell("key", 2, "prefab");
  EXPECT_TRUE(Logged(kiosa::LogType::Warning, "BagGridRender Render Type Prefab , But ItemTable prefabId is Null"));
  EXPECT_EQ(prefab.EntityIdOfView(), 0);
  EXPECT_EQ(Level(prefab.imgItemBg.get()), 0);
  EXPECT_TRUE(prefab.nodePrefab->activeSelf());
  EXPECT_FALSE(prefab.imgIcon->gameObject().activeSelf());

  InsItemShowRender& unknown = ShowCell("nothing", 2);
  EXPECT_EQ(unknown.dBeanTable(), nullptr);
  EXPECT_EQ(unknown.textItemName->text(), "");
  EXPECT_FALSE(unknown.imgIcon->gameObject().activeSelf());

  IEntity* wrongData = zun::prefab()->ShowPrefabSync("InsItemShowRender", Panel("Other"), Payload(std::string("key")));
  ASSERT_NE(wrongData, nullptr);
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "InsItemShowRender OnShow param userData is key - not ItemIdAndCount"));

  // The cell first draws a gem, then gets a key: a different item is needed, because a row that is
  // already drawn would not reach the icon check again.
  InsItemShowRender& noIcon = ShowCell("gem", 1);
  noIcon.imgIcon = nullptr;
  noIcon.SetData(std::make_shared<cfg::ItemIdAndCount>("key", 1));
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "BagGridRender Render Type Img , But imgIcon Node is Null"));
  EXPECT_EQ(noIcon.dBeanTable(), nullptr);
  EXPECT_EQ(noIcon.textItemName->text(), "");
}

TEST_F(ItemCellsTest, AnIconThatDoesNotLoadIsOneErrorAndNoException) {
  WriteTable("tbmoduleitem", R"([{"id":"broken","type":"item","nameLangId":"","desLangId":"","insLimit":-1,
    "stackLimit":-1,"imgId":"item_broken","prefabId":"","tableName":"","tableId":"","quality":1}])");
  WriteTable("tbimg", R"([{"id":"item_broken","path":"sprite/items/none","imagePlist":"","des":""}])");
  WriteTable("tbmoduleins", "[]");
  StartItems();
  // Drops whatever start-up logged, so the counts below cover the cell alone.
  lines.clear();
  InsItemShowRender& cell = ShowCell("broken", 1);
  // Gives the icon load time to fail; the count label must stand regardless of the icon.
  Run(0.2f);
  EXPECT_EQ(Count(kiosa::LogType::Error), 1);
  EXPECT_EQ(Count(kiosa::LogType::Exception), 0);
  EXPECT_EQ(cell.textItemCount->text(), "1");
}

TEST_F(ItemCellsTest, TheSameRowIsNotDrawnAgainButANewCountShows) {
  StartItems();
  InsItemShowRender& cell = ShowCell("key", 3);
  const int load = cell.ImgLoadId();
  cell.SetData(std::make_shared<cfg::ItemIdAndCount>("key", 5));
  EXPECT_EQ(cell.ImgLoadId(), load);  // the icon was not asked for again
  EXPECT_EQ(cell.textItemCount->text(), "5");
  // Emptied and shown again, the row is drawn anew.
  cell.SetData(nullptr);
  // Clearing the data also forgets the drawn row, which is why the same item asks for its icon
  // again below and gets a new load id.
  EXPECT_EQ(cell.textItemName->text(), "");
  cell.SetData(std::make_shared<cfg::ItemIdAndCount>("key", 5));
  EXPECT_EQ(cell.textItemName->text(), "钥匙");
  EXPECT_NE(cell.ImgLoadId(), load);
}

TEST_F(ItemCellsTest, TheWindowListsEachItemOnceWithCellsAPaceApartCentredWhenTheyFit) {
  StartItems();
  // The key is listed twice, 2 + 3 = 5, and keeps its first place, so five pairs make four cells.
  ASSERT_TRUE(items().AddByItemList({{"key", 2}, {"gem", 1}, {"key", 3}, {"diamond", 4}, {"gold", 10}},
                                    "NotifyAddInsList", {}));
  // Stops at the first frame that shows the window, so the timing below starts close to its
  // opening.
  for (int i = 0; i < 10 && !windows->GetShowWindow("NotifyAddInsList"); ++i) Frames(1, kFrame);
  ASSERT_NE(windows->GetShowWindow("NotifyAddInsList"), nullptr);
  EXPECT_EQ(Cells(), Strings{"key 5"});
  // The first cell is there at once. Two more gaps don't fit into 0.17 s, but all three fit into
  // 0.49 s, so a gap is at most about 0.16 s.
  Run(0.17f);
  EXPECT_EQ(Cells(), (Strings{"key 5", "gem 1"}));
  Run(0.32f);
  EXPECT_EQ(Cells(), (Strings{"key 5", "gem 1", "diamond 4", "gold 10"}));
  auto* content = Window().ItemContent->getComponent<kiosa::ui::RectTransform>();
  EXPECT_EQ(content->pivot().x, 0.5f);  // four cells of 140 and three gaps of 16 fit into 620

  // Gold cells count up to their count times the factor, over a second of real time.
  Window().itemListShowComp->UpdateGoldCount(3);
  Run(1.1f);
  // The factor changes only the label, 10 * 3 = 30; the data keeps 10, and the key's label is left
  // alone.
  EXPECT_EQ(Cells().back(), "gold 10");
  std::vector<InsItemShowRender*> cells;
  Window().ItemContent->getComponentsInChildren(cells);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[3]->textItemCount->text(), "30");
  EXPECT_EQ(cells[0]->textItemCount->text(), "5");

  Window().Hide();
  Run(1);
  ASSERT_TRUE(items().AddByItemList({{"key", 1}, {"gem", 1}, {"diamond", 1}, {"gold", 1}, {"closead", 1}},
                                    "NotifyAddInsList", {}));
  // Five cells need 5 * 140 + 4 * 16 = 764, more than 620. The content pointer from the first
  // showing is read again, so the test relies on the window object being reused.
  Run(1);
  EXPECT_EQ(Cells().size(), 5u);
  EXPECT_EQ(content->pivot().x, 0.0f);  // five do not: left-aligned
}

TEST_F(ItemCellsTest, AClickWithinHalfASecondIsIgnoredALaterOneHidesTheWindow) {
  StartItems();
  ASSERT_TRUE(items().AddByItemList({{"gem", 1}}, "NotifyAddInsList", {}));
  for (int i = 0; i < 10 && !windows->GetShowWindow("NotifyAddInsList"); ++i) Frames(1, kFrame);
  ASSERT_NE(windows->GetShowWindow("NotifyAddInsList"), nullptr);
  Run(0.2f);
  TapScreenCentre();
  EXPECT_NE(windows->GetShowWindow("NotifyAddInsList"), nullptr);
  // 0.2 + 0.4 s puts the second tap past the half second; the 0.5 s after it lets the window
  // finish hiding.
  Run(0.4f);
  TapScreenCentre();
  Run(0.5f);
  EXPECT_EQ(windows->GetShowWindow("NotifyAddInsList"), nullptr);
  EXPECT_TRUE(Cells().empty());
}

}  // namespace
}  // namespace Zun::Testing

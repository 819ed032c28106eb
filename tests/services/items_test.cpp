// The item module over the real wallet, ads switch, tables and windows on a virtual clock: stack
// and instance limits, cuts that empty and delete stacks, money and remove-ads routing, the
// saved record, list adds with the items-gained window, refusals and the replaceable rules.

#include <string>
#include <vector>

#include "engine/rt/class_builder.h"
#include "kernel/shells/service_interfaces.h"
#include "services/items/part_ins_no_enough.h"
#include "tests/services/items_fixture.h"
#include "ui/facade/zun_ui.h"

namespace Zun::Testing {
namespace {

using Strings = std::vector<std::string>;

TEST_F(ItemsTest, AddsFillStacksUpToTheirLimitsAndDropWhatDoesNotFit) {
  StartItems();
  // key: 10 a stack, 2 stacks.
  EXPECT_TRUE(items().AddByItemId("key", 25, {}));
  // Of the 25 only 2 * 10 = 20 fit and 5 are dropped, yet the add still returns true because
  // something was added.
  EXPECT_EQ(Holdings(), (Strings{"auto_1000=10", "auto_1001=10"}));
  // 0 means full. An item without limits answers -1 instead, as the gem does below, so callers
  // must not treat the two alike.
  EXPECT_EQ(items().GetCanAddCount("key"), 0);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].records, (Strings{"auto_1000:10/10", "auto_1001:10/10"}));
  // The event carries the count asked for, 25, while its records add up to the 20 that were
  // stored.
  EXPECT_EQ(changes[0].count, 25);
  EXPECT_FALSE(items().AddByItemId("key", 1, {}));  // nothing fits any more
  EXPECT_TRUE(Logged(kiosa::LogType::Warning, "zun.ins AddByItemId iCount == 0 sItemId:key,iCount:1 , Can MaxCount"));

  // A stack of 7 tops up to 10, the rest starts the second stack.
  ASSERT_TRUE(items().CutByItemId("key", 13, {}));
  EXPECT_EQ(Holdings(), (Strings{"auto_1001=7"}));
  changes.clear();
  // Room for 3 in the open stack plus 10 in a second one.
  EXPECT_EQ(items().GetCanAddCount("key"), 13);
  EXPECT_TRUE(items().AddByItemId("key", 5, {}));
  ASSERT_EQ(changes.size(), 1u);
  // 3 of the 5 bring auto_1001 from 7 to 10 and the other 2 open a new stack. It gets the next
  // number; the id of the deleted auto_1000 is not used again.
  EXPECT_EQ(changes[0].records, (Strings{"auto_1001:3/10", "auto_1002:2/2"}));
  EXPECT_EQ(changes[0].added, Strings{"auto_1002"});
  EXPECT_EQ(changes[0].addedItems, Strings{"key"});

  // gem has no limits: every add goes into its first instance.
  changes.clear();
  EXPECT_TRUE(items().AddByItemId("gem", 3, {}));
  EXPECT_TRUE(items().AddByItemId("gem", 4, {}));
  EXPECT_EQ(items().GetListByItemId("gem").size(), 1u);
  EXPECT_EQ(items().GetCountByItemId("gem"), 7);
  EXPECT_EQ(items().GetCanAddCount("gem"), -1);
  // The id counter is shared by all items, so the first gem follows the third key stack. The
  // second add records its own 4 and the new total of 7.
  EXPECT_EQ(changes[1].records, Strings{"auto_1003:4/7"});
}

TEST_F(ItemsTest, ACutEmptiesStacksInStoreOrderDeletingEachWithItsOwnEvent) {
  StartItems();
  // Makes stacks of 10 and 5. The cut of 12 then takes 10 from the first and 2 from the second,
  // leaving 3.
  ASSERT_TRUE(items().AddByItemId("key", 15, {}));
  changes.clear();
  EXPECT_TRUE(items().CutByItemId("key", 12, {}));
  EXPECT_EQ(Holdings(), Strings{"auto_1001=3"});
  // The delete's event comes before the event of the cut that caused it, so a listener hears of
  // the lost stack first.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_FALSE(changes[0].add);
  EXPECT_EQ(changes[0].records, Strings{"auto_1000:0/0"});  // the delete: it held 0 by then
  EXPECT_EQ(changes[1].count, -12);
  // The records of an ordinary cut hold a change of 0 and the count that is left; the amount taken
  // is in the event's count, as -12.
  EXPECT_EQ(changes[1].records, (Strings{"auto_1000:0/0", "auto_1001:0/3"}));
  EXPECT_EQ(changes[1].destroyed, Strings{"auto_1000"});
}

TEST_F(ItemsTest, ACutBeyondTheHoldingsShowsTheTipAndChangesNothing) {
  StartItems();
  // The dev log goes on before the cut because the test looks for a line at Log level.
  DevLogSwitch::Set(true);
  ASSERT_TRUE(items().AddByItemId("key", 4, {}));
  changes.clear();
  // The whole saved text is compared, so a refused cut may not touch the counter or the order of
  // the instances either.
  const std::string before = Record();
  EXPECT_FALSE(items().CutByItemId("key", 5, {}));
  EXPECT_TRUE(Logged(kiosa::LogType::Log, "zun.ins CutByItemId count No Enough need: 5 cur count: 4"));
  EXPECT_EQ(Holdings(), Strings{"auto_1000=4"});
  EXPECT_EQ(Record(), before);
  EXPECT_TRUE(changes.empty());
  Frames(2, kFrame);
  EXPECT_EQ(Toasts(), Strings{"钥匙不足"});

  // The remove-ads item is refused without a tip.
  Run(2);
  EXPECT_FALSE(items().CutByItemId("closead", 1, {}));
  Frames(2, kFrame);
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(ItemsTest, MoneyMovesThroughTheWalletAndTheRemoveAdsItemThroughTheAdsSwitch) {
  StartItems();
  ASSERT_EQ(pay().GetGold(), 500);
  EXPECT_TRUE(items().AddByItemId("gold", 100, {}));
  ASSERT_EQ(changes.size(), 1u);  // at once, before the credit lands
  // The record shows the balance before the credit, 500, with the 100 still to come. A listener
  // that needs the new balance has to wait for the wallet.
  EXPECT_EQ(changes[0].records, Strings{"sys_gold:100/500"});
  EXPECT_EQ(pay().GetGold(), 500);
  Run(0.35f);
  EXPECT_EQ(pay().GetGold(), 600);
  // The special instance follows the wallet, so its count changes only when the credit lands.
  EXPECT_EQ(items().Get("sys_gold")->count, 600);
  EXPECT_EQ(items().GetCanCutCount("gold"), 600);

  // Unlike an add, a cut of money is immediate: 600 - 50 = 550 can be read without running the
  // clock.
  EXPECT_TRUE(items().CutByItemId("gold", 50, {}));
  EXPECT_EQ(pay().GetGold(), 550);
  EXPECT_EQ(changes.back().records, Strings{"sys_gold:50/550"});

  EXPECT_TRUE(items().AddByItemId("diamond", 3, {}));
  Run(0.35f);
  EXPECT_EQ(pay().GetDiamond(), 3);

  EXPECT_TRUE(items().AddByItemId("closead", 1, {}));
  EXPECT_FALSE(zun::ad()->IsEnableAd());
  // The count of this item mirrors the ads switch turned round: 1 while ads are off, 0 while they
  // are on.
  EXPECT_EQ(items().GetCountByItemId("closead"), 1);
  EXPECT_TRUE(items().CutByItemId("closead", 1, {}));
  EXPECT_TRUE(zun::ad()->IsEnableAd());
  EXPECT_EQ(items().GetCountByItemId("closead"), 0);

  // The special instances stand for the money: never deleted, never listed.
  EXPECT_FALSE(items().Delete("sys_gold", {}));
  EXPECT_TRUE(items().GetAll(true).empty());
  EXPECT_TRUE(items().GetAll(false).empty());
  EXPECT_EQ(items().GetFirstByItemId("gold")->id, "sys_gold");
}

TEST_F(ItemsTest, TheRecordKeepsStoreOrderAndSeedsEachInstanceRowOnce) {
  // Three kinds of instance row: money, an ordinary item, and one whose item has no row. The last
  // is logged as an error but still stored and listed.
  WriteTable("tbmoduleins", R"([{"id":"sys_gold","itemId":"gold","count":0},
    {"id":"starter_key","itemId":"key","count":4},{"id":"lost","itemId":"nothing","count":1}])");
  StartItems();
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "zun.ins init Fail ins's id:lost itemId:nothing no exist to item.txt"));
  EXPECT_EQ(items().GetCountByItemId("key"), 4);
  ASSERT_TRUE(items().AddByItemId("gem", 2, {}));
  // iNonDuplicateID is the next free number, 1001 once auto_1000 is given out. lInitInfo names the
  // rows already seeded, which is what keeps them from being seeded twice.
  EXPECT_EQ(Record(),
            R"({"iNonDuplicateID":1001,"dInstance":{"sys_gold":{"id":"sys_gold","itemId":"gold","count":0.0},)"
            R"("starter_key":{"id":"starter_key","itemId":"key","count":4.0},"lost":{"id":"lost","itemId":"nothing","count":1.0},)"
            R"("auto_1000":{"id":"auto_1000","itemId":"gem","count":2.0}},"lInitInfo":["sys_gold","starter_key","lost"]})");

  // Used up, the seeded row stays gone after a restart; the order survives the round trip.
  ASSERT_TRUE(items().CutByItemId("key", 4, {}));
  // starter_key was deleted when it reached 0, but lInitInfo still names it, so the start doesn't
  // bring its 4 keys back.
  Restart();
  EXPECT_EQ(items().GetCountByItemId("key"), 0);
  EXPECT_EQ(Holdings(), (Strings{"lost=1", "auto_1000=2"}));
  ASSERT_TRUE(items().AddByItemId("key", 1, {}));
  // The counter was saved too: the new key becomes auto_1001 and goes to the end.
  EXPECT_EQ(Holdings(), (Strings{"lost=1", "auto_1000=2", "auto_1001=1"}));
}

TEST_F(ItemsTest, AnUnreadableRecordIsKeptAsideAndTheItemsStartAfresh) {
  // Has to be set before the start, when the module reads its record.
  prefs->set("App_InsModuleData", "{not json");
  StartItems();
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "InsModule: the stored InsModuleData is unreadable"));
  // The old text is moved under a second key before the next save can overwrite it; numbering then
  // begins again at 1000.
  EXPECT_EQ(prefs->getOr("App_InsModuleData_unreadable", ""), "{not json");
  EXPECT_TRUE(items().AddByItemId("key", 1, {}));
  EXPECT_EQ(Holdings(), Strings{"auto_1000=1"});
}

TEST_F(ItemsTest, WithoutTablesTheModuleWarnsAndKeepsWhatIsStored) {
  prefs->set("App_InsModuleData",
             R"({"iNonDuplicateID":1001,"dInstance":{"auto_1000":{"id":"auto_1000","itemId":"key","count":3.0}},"lInitInfo":[]})");
  // With the item table unreadable no item has a row, so adds are refused, but the stored keys
  // must stay both in memory and in the saved record.
  WriteTable("tbmoduleitem", "{broken");
  StartItems();
  EXPECT_TRUE(Logged(kiosa::LogType::Warning, "zun.config.GetTable Fail table::ins.txt or item.txt -> zun.item init Fail"));
  ASSERT_NE(items().Get("auto_1000"), nullptr);
  EXPECT_EQ(items().Get("auto_1000")->count, 3);
  EXPECT_FALSE(items().AddByItemId("key", 1, {}));
  EXPECT_NE(Record().find(R"("auto_1000":{"id":"auto_1000","itemId":"key","count":3.0})"), std::string::npos);
}

TEST_F(ItemsTest, AListAddRaisesAnEventPerItemAndOpensTheWindowOnceWithTheSummedChange) {
  StartItems();
  EXPECT_TRUE(items().AddByItemList({{"key", 3}, {"key", 8}, {"gem", 1}}, "NotifyAddInsList", {}));
  ASSERT_EQ(changes.size(), 3u);
  // The list is not merged for events. The second key pair finds 3 in the stack, so 7 of its 8
  // fill it to 10 and 1 opens the next.
  EXPECT_EQ(changes[1].records, (Strings{"auto_1000:7/10", "auto_1001:1/1"}));
  Frames(3, kFrame);
  IWindowForm* form = windows->GetShowWindow("NotifyAddInsList");
  ASSERT_NE(form, nullptr);
  const auto map = form->Logic()->UseData<std::shared_ptr<InsChangeMap>>();
  ASSERT_NE(map, nullptr);
  Strings summed;
  for (const auto& [id, record] : *map) summed.push_back(id + ":" + Wallet::AmountText(record->changeCount));
  // The window's map sums by instance over the whole list: 3 + 7 = 10 for auto_1000.
  EXPECT_EQ(summed, (Strings{"auto_1000:10", "auto_1001:1", "auto_1002:1"}));
  int opened = 0;
  for (const std::string& h : heard) opened += h == "C_Window_Open NotifyAddInsList";
  EXPECT_EQ(opened, 1);

  EXPECT_FALSE(items().AddByItemList({}, "NotifyAddInsList", {}));
  // An unknown item and a count of 0 leave nothing to add, so the call fails with one warning for
  // the list as a whole.
  EXPECT_FALSE(items().AddByItemList({{"nothing", 5}, {"key", 0}}, "", {}));
  EXPECT_TRUE(Logged(kiosa::LogType::Warning, "zun.ins AddByItemList iCount == 0 , Can MaxCount"));
}

TEST_F(ItemsTest, TheActionFormRunsItsActionOnceAfterTheDelayedGold) {
  StartItems();
  int ran = 0;
  items().AddByItemList({{"key", 2}, {"gold", 40}, {"gem", 1}}, [&ran] { ++ran; }, "", {});
  // The action waits for the gold although the keys and the gem are in place at once.
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(changes.size(), 2u);  // the ordinary items at once
  Run(0.35f);
  EXPECT_EQ(ran, 1);
  ASSERT_EQ(changes.size(), 3u);
  // Here the event is held back until the credit lands and shows 500 + 40 = 540, whereas a single
  // add of gold reports the balance from before it.
  EXPECT_EQ(changes[2].records, Strings{"sys_gold:40/540"});  // the landed balance
  Run(1);
  EXPECT_EQ(ran, 1);
}

TEST_F(ItemsTest, ItemsWithoutARowAndUnusableCountsAreRefused) {
  StartItems();
  struct Case {
    const char* name;
    std::function<bool()> call;
    const char* warning;
  };
  const Case cases[] = {
      {"add of an unknown item", [&] { return items().AddByItemId("nothing", 1, {}); }, "zun.ins no item row:nothing"},
      {"cut of an unknown item", [&] { return items().CutByItemId("nothing", 1, {}); }, "zun.ins no item row:nothing"},
      {"add of 0", [&] { return items().AddByItemId("key", 0, {}); }, "zun.item AddByItemId count <= 0"},
      {"add of NaN", [&] { return items().AddByItemId("key", std::nan(""), {}); }, "zun.item AddByItemId count <= 0"},
      {"add of infinity", [&] { return items().AddByItemId("gem", INFINITY, {}); }, "zun.item AddByItemId count <= 0"},
      {"cut of -1", [&] { return items().CutByItemId("key", -1, {}); }, "zun.item CutByItemId count <= 0"},
      {"cut of NaN", [&] { return items().CutByItemId("key", std::nan(""), {}); }, "zun.item CutByItemId count <= 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases expect the same warning, so the log is emptied before each one; an earlier
    // case's line can't satisfy a later check.
    lines.clear();
    EXPECT_FALSE(c.call());
    EXPECT_TRUE(Logged(kiosa::LogType::Warning, c.warning));
  }
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(items().GetCountByItemId("nothing"), 0);
  // An unknown item answers 0 and not -1, so it can't be mistaken for one without limits.
  EXPECT_EQ(items().GetCanAddCount("nothing"), 0);
  EXPECT_TRUE(items().GetListByItemId("nothing").empty());
  EXPECT_EQ(items().GetFirstByItemId("nothing"), nullptr);
  EXPECT_FALSE(items().CheckInsEnough("nothing", 1, "", {}));
  EXPECT_FALSE(items().IsMoneyByItemId("nothing", ""));
  Frames(2, kFrame);
  EXPECT_TRUE(Toasts().empty());
  EXPECT_TRUE(Holdings().empty());
}

TEST_F(ItemsTest, TheEventArgumentsGoBackToThePoolEmptied) {
  StartItems();
  InsChangeEventArgs* seen = nullptr;
  items().AddInsAddChangeEventHandler(IInsModule::Handler::Keyed(this, "keep", [&seen](InsChangeEventArgs& e) {
    // The address is kept only for the comparison below. The arguments may be read during the
    // handler alone, since they are emptied and reused afterwards.
    seen = &e;
    EXPECT_EQ(e.GetOneData().as<std::shared_ptr<InsChangeMap>>(), e.dChangeInsInfo());
    EXPECT_EQ(e.TwoData<std::string>(), "key");
  }));
  ASSERT_TRUE(items().AddByItemId("key", 1, Payload(std::string("note"))));
  ASSERT_NE(seen, nullptr);
  auto again = InsChangeEventArgs::Create(nullptr, "", 0, {});
  EXPECT_EQ(again.get(), seen);  // the same object, cleared
  EXPECT_TRUE(again->GetAddInsList().empty());
  EXPECT_TRUE(again->userData().empty());
}

// ---- the not-enough tips -----------------------------------------------------------------------

class MyPartInsNoEnough : public Parts::PartInsNoEnough {
 protected:
  // Only the gold rule is replaced; the other tips keep coming from the base class.
  void doGoldNoEnough(double, const std::string&, const Payload&) override { ui::Tip("custom gold tip"); }
};

// Shares no base with the framework's classes, to stand for a replacement of the wrong type.
class NotAPart {
 public:
  virtual ~NotAPart() = default;
};

TEST_F(ItemsTest, TheTipFollowsTheItemsKind) {
  StartItems();
  struct Case {
    const char* item;
    double count;
    Strings toasts;
  };
  // The wallet starts with 500 gold, so 501 is one short. None of the other items is held, and the
  // remove-ads item gives no tip.
  const Case cases[] = {
      {"gold", 501, {"金币不足"}},
      {"diamond", 1, {"钻石不足"}},
      {"gem", 1, {"宝石不足"}},
      {"closead", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_FALSE(items().CheckInsEnough(c.item, c.count, "", {}));
    Frames(2, kFrame);
    EXPECT_EQ(Toasts(), c.toasts);
    Run(2);
  }
}

TEST_F(ItemsTest, ReplacementRulesServeWhenTheyDeriveFromTheFrameworksClasses) {
  // Registered before the start, when the module takes up its rules by class name.
  kiosa::rt::registry().add<MyPartInsNoEnough>("MyPartInsNoEnough").base<Parts::PartInsNoEnough>().constructible();
  kiosa::rt::registry().add<NotAPart>("MyExpandIns").constructible();
  StartItems();
  EXPECT_NE(dynamic_cast<MyPartInsNoEnough*>(&items().partInsNoEnough()), nullptr);
  // The exact type is checked: the unsuitable class is passed over with a warning and the default
  // rules serve.
  EXPECT_EQ(typeid(items().expand()), typeid(ExpandIns));
  EXPECT_TRUE(Logged(kiosa::LogType::Warning, "MyExpandIns is not a constructible Zun.ExpandIns"));
  EXPECT_FALSE(items().CutByItemId("gold", 1000, {}));
  Frames(2, kFrame);
  EXPECT_EQ(Toasts(), Strings{"custom gold tip"});
}

}  // namespace
}  // namespace Zun::Testing

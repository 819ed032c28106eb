// The purchase side of the payment module: the store's product list, purchases reported by the
// host (recorded once, by token, only for products of the payment table in the purchased state),
// consuming and restoring.

#include <string>
#include <vector>

#include "kernel/package/package_common.h"
#include "kernel/settings/sdk_config.h"
#include "services/pay/purchase_ids.h"
#include "tests/services/purchase_fixture.h"

namespace Zun::Testing {
namespace {

// Feeds product lists to the payment module as host events and reads back what it offers. The host
// is told to send no list of its own before the framework starts, so the offer begins empty and
// each change comes from a Send. The module keeps its state between sends, which lets a test check
// whether a later list replaces or leaves the earlier one.
class StoreList : public PurchaseTest {
 protected:
  void SetUp() override {
    PurchaseTest::SetUp();
    host = &UseFakeHost();
    host->setStoreList("", false);  // no list until a test sends one
    Start();
    // Called only to bring the payment module up; the result is not needed.
    pay();
    Run(0.05f);
  }
  // The list travels as the single argument of the event, and the short run gives the module
  // frames in which to handle it.
  void Send(const Json& list) {
    host->sendEventMessage(Json::array({"Google_List_Change", list}).dump());
    Run(0.05f);
  }
  kiosa::FakeHost* host = nullptr;
};

TEST_F(StoreList, ListsReplaceEachOtherInTheStoresOrderAndRewriteThePrices) {
  EXPECT_TRUE(Offered().empty()) << "no list from the host yet";
  struct Case {
    const char* name;
    Json list;
    std::vector<std::string> offered;
  };
  // The cases build on each other and must stay in this order: the last two expect gems only
  // because the second case left it on offer.
  const Case cases[] = {
      {"unknown product skipped, order kept",
       Json::parse(R"([{"productId":"coins","prize":"$2.50","priceAmount":2500000.9},
                      {"productId":"nosuch","prize":"$1","priceAmount":1},
                      {"productId":"removead","prize":"€0.49","priceAmount":490000}])"),
       {"coins", "removead"}},
      {"a second list replaces the first", Json::parse(R"([{"productId":"gems","prize":"$5","priceAmount":5000000}])"),
       {"gems"}},
      {"an empty list keeps it", Json::array(), {"gems"}},
      {"a list that is no array keeps it", Json("not a list"), {"gems"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Send(c.list);
    EXPECT_EQ(Offered(), c.offered);
  }
  // The log is not cleared between the cases, so these lines may come from any of them: this one
  // from the list that is a plain string, the next from the unknown product in the first list.
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "not a JSON array"));
  EXPECT_TRUE(Logged(kiosa::LogType::Log, "GetGoogleShopList::nosuch"));
  // Read from the payment table, not from the offer: coins left the offer with the second list,
  // yet its row keeps the rewritten price. The fixture gives coins a rateString of 200, so $2.50
  // at 200 percent makes an original price of $5.
  const auto coins = ModuleEntry::GetModuleInternal<ConfigCommon>()->GetTable<cfg::TbPayment>("payment")->GetOrDefault("coins");
  EXPECT_EQ(coins->prize, "$2.50");
  EXPECT_EQ(coins->priceAmount, 2500000) << "cut to a whole number";
  EXPECT_EQ(coins->orgPrize, "$5") << "twice the store's price";
  EXPECT_EQ(pay().GetRealTable("removead"), nullptr) << "no longer offered";
  EXPECT_EQ(pay().GetCloseAdTable("gems")->prize, "$5");
}

// No fake host is installed, so no list is needed: all three rows are offered, in the order the
// fixture wrote them.
TEST_F(PurchaseTest, InEditorModeTheStoreOffersTheWholeTable) {
  Start();
  EXPECT_EQ(Offered(), (std::vector<std::string>{"removead", "gems", "coins"}));
  EXPECT_EQ(pay().GetCloseAdTable("removead")->productId, "removead");
}

// ---- purchases reported by the host -------------------------------------------------------

class HostPurchases : public PurchaseTest {
 protected:
  // Unlike StoreList, this leaves the host's own store list setting alone, as these tests look at
  // purchases and not at the offer.
  void SetUp() override {
    PurchaseTest::SetUp();
    host = &UseFakeHost();
    Start();
    pay();
    Run(0.05f);
  }
  kiosa::FakeHost* host = nullptr;
};

// All the cases run against one module without a restart, so records pile up from case to case. An
// answer of "fail 0" means the store reported success but the report held no new, acceptable
// purchase.
TEST_F(HostPurchases, EachReportGivesTheBuyerTheNewIdsOrTheFailure) {
  using Outcome = kiosa::PurchaseScript::Outcome;
  struct Case {
    const char* name;
    kiosa::PurchaseScript script;  // the fake host's answer to "GooglePay" ...
    std::string report;            // ... or this completion, when given
    std::string answer;
    std::string logged;
    // The total after the case, not the number it added: only the first and third cases raise it.
    size_t removeadRecords;
  };
  auto script = [](Outcome outcome) {
    kiosa::PurchaseScript s;
    s.outcome = outcome;
    // No delay, so the answer arrives within the 0.1 s run that follows each purchase.
    s.delaySeconds = 0;
    return s;
  };
  kiosa::PurchaseScript again = script(Outcome::Purchased);
  // Repeats the token of the purchase before, so this case must come right after one that
  // succeeded.
  again.reuseLastToken = true;
  kiosa::PurchaseScript error = script(Outcome::Error);
  error.errorCode = "6";
  kiosa::PurchaseScript unknown = script(Outcome::Purchased);
  unknown.productOverride = "nosuch";
  // The host keeps quiet for this one, so the hand-written report is the buyer's only answer.
  kiosa::PurchaseScript silent = script(Outcome::Silent);
  const Case cases[] = {
      {"purchased", script(Outcome::Purchased), "", "success removead,", "PayCommon.onPayCompleted 购买成功", 1},
      {"the same token again", again, "", "fail 0", "已给过奖励", 1},
      {"two products in one report", silent,
       PayCompleted("0", Json::array({Record("removead", "t-a"), Record("gems", "t-b")}).dump()),
       "success removead,gems,", "onPayCompleted", 2},
      {"an error code", error, "", "fail 6", "", 2},
      {"pending", script(Outcome::Pending), "", "fail 0", "the purchase of removead (purchaseState 2) is skipped", 2},
      {"an unknown product", unknown, "", "fail 0", "the purchase of nosuch (purchaseState 0) is skipped", 2},
      {"unparseable", script(Outcome::Unparseable), "", "fail 0", "not a JSON array of purchase records", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answers.clear();
    lines.clear();
    host->setPurchaseScript(c.script);
    Buy("removead");
    // Sent after Buy, so that the buyer's callbacks are already waiting when the report comes in.
    if (!c.report.empty()) host->sendCallBack(c.report);
    Run(0.1f);
    // Comparing the whole list also proves that the buyer is answered exactly once.
    EXPECT_EQ(answers, std::vector<std::string>{c.answer});
    if (!c.logged.empty()) {
      EXPECT_GT(CountContaining(c.logged), 0u) << c.logged;
    }
    EXPECT_EQ(pay().GetBuyCallBackInfo("removead").size(), c.removeadRecords);
  }
  // One request for each of the seven cases, the silent one included.
  EXPECT_EQ(host->count("GooglePay"), 7);
  EXPECT_EQ(pay().GetBuyCallBackInfo("gems").size(), 1u);
  EXPECT_TRUE(pay().GetBuyCallBackInfo("nosuch").empty()) << "no list made for an unknown product";
  Restart();
  EXPECT_TRUE(pay().HaveFirstCharge());
  EXPECT_EQ(pay().GetBuyCallBackInfo("removead").size(), 2u);
}

TEST_F(HostPurchases, AStoreErrorShowsTheToastAndTheClicksWaitOneSecond) {
  kiosa::PurchaseScript error;
  error.outcome = kiosa::PurchaseScript::Outcome::Error;
  error.delaySeconds = 0.2;
  host->setPurchaseScript(error);
  Buy("removead");
  EXPECT_NE(Mask(0), nullptr) << "clicks blocked while the store answers";
  Run(0.5f);
  EXPECT_EQ(answers, std::vector<std::string>{"fail 1"});
  EXPECT_NE(windows->GetShowWindow("TipHint"), nullptr);
  EXPECT_EQ(Mask(0) != nullptr, true) << "still blocked at 0.5 s";
  Run(0.6f);
  EXPECT_EQ(Mask(0), nullptr);
}

// A host that has InitShopInfo gets the list under that name, one without it gets it under
// initShopInfo, and with paying off neither is called. Each case shuts the modules down first, so
// that the payment module comes up anew and decides again.
TEST_F(PurchaseTest, TheProductListGoesToTheHostOnlyWhenPayingIsOn) {
  struct Case {
    bool bCanPay;
    bool hostHasInitShopInfo;
    int initShopInfo, olderName;
  };
  kiosa::FakeHost& host = UseFakeHost();
  for (const Case& c : {Case{true, true, 1, 0}, Case{true, false, 0, 1}, Case{false, true, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.bCanPay << c.hostHasInitShopInfo);
    host.clearRequests();
    host.setImplemented("PayCommon", "InitShopInfo", c.hostHasInitShopInfo);
    ModuleEntry::Shutdown();
    Start();
    // Must be set before pay() below: the list goes out when the module is first fetched, not
    // during Start.
    SDKConfig::instance().bCanPay = c.bCanPay;
    pay();
    EXPECT_EQ(Posts(host, "InitShopInfo"), c.initShopInfo);
    EXPECT_EQ(Posts(host, "initShopInfo"), c.olderName);
    Buy("removead");
    EXPECT_EQ(host.count("GooglePay"), 1) << "buying works either way";
  }
}

// Without a host the records are written inside Buy, while the callbacks wait for the simulated
// payment to finish. Tokens must differ even within one millisecond, or the second purchase would
// be taken for a repeat of the first.
TEST_F(PurchaseTest, EditorPurchasesInOneMillisecondAreTwoRecordsAnsweredAfterTheSimulation) {
  Start();
  Buy("removead");
  Buy("removead");
  EXPECT_EQ(Records("removead").size(), 2u) << "recorded at once, each with a token of its own";
  EXPECT_NE(Records("removead")[0], Records("removead")[1]);
  EXPECT_TRUE(answers.empty()) << "the simulated payment still shows";
  Run(2.0f);
  EXPECT_EQ(answers, (std::vector<std::string>{"success removead,", "success removead,"}));
}

// ---- consuming and restoring ---------------------------------------------------------------

TEST_F(HostPurchases, ConsumingMarksTheFirstOpenRecordOnly) {
  host->sendCallBack(PayCompleted("0", Json::array({Record("removead", "t1"), Record("removead", "t2")}).dump()));
  Run(0.05f);
  const std::string id = zun::events()->EventType().Pay_Consume_Goods;
  // The third event finds nothing open and changes nothing, which accounts for the single False in
  // the log counts below.
  const std::vector<std::vector<std::string>> after = {
      {"t1:consumed", "t2:open"}, {"t1:consumed", "t2:consumed"}, {"t1:consumed", "t2:consumed"}};
  for (size_t i = 0; i < after.size(); ++i) {
    zun::events()->EventNow(id, Payload(std::string("removead")));
    EXPECT_EQ(Records("removead"), after[i]);
  }
  EXPECT_EQ(CountContaining("ConsumeGoods Success:True"), 2u);
  EXPECT_EQ(CountContaining("ConsumeGoods Success:False"), 1u);
  Restart();
  EXPECT_EQ(Records("removead"), after.back()) << "saved";
}

// Three restores in turn: a local open record answers the first, the host's owned purchase the
// second, and nothing the third. Consuming between them is what moves each restore on to the next
// source.
TEST_F(HostPurchases, RestoreAnswersFromAnOpenRecordOrAsksTheHost) {
  std::vector<std::string> restored;
  auto restore = [&] {
    pay().queryPurchases(
        "removead", [&](const std::string& ids) { restored.push_back("success " + ids); },
        [&] { restored.push_back("fail"); });
  };
  host->sendCallBack(PayCompleted("0", Json::array({Record("removead", "t1")}).dump()));
  Run(0.05f);
  restore();
  // Checked without running a frame: a local record is answered inside the call.
  EXPECT_EQ(restored, std::vector<std::string>{"success removead,"}) << "an open local record: at once";
  EXPECT_EQ(host->count("QueryPurchases"), 0);

  // Closes t1, so that no open record is left and the module has to ask the host.
  zun::events()->EventNow(zun::events()->EventType().Pay_Consume_Goods, Payload(std::string("removead")));
  host->setOwnedPurchases(Json::array({Record("removead", "t9")}).dump());
  restore();
  // The question goes out at once; the answer is only read after the run below.
  EXPECT_EQ(host->count("QueryPurchases"), 1);
  Run(1.0f);
  EXPECT_EQ(restored.back(), "success removead,") << "the host's unconsumed purchase";

  // Consumes again before the last restore, so that the purchase just restored cannot answer it
  // from the local records.
  zun::events()->EventNow(zun::events()->EventType().Pay_Consume_Goods, Payload(std::string("removead")));
  host->setOwnedPurchases("");
  restore();
  Run(1.0f);
  EXPECT_EQ(restored.back(), "fail");
  EXPECT_GT(CountContaining("没有可补单"), 0u);
}

// With neither a host nor a record to turn to, the failure callback runs before queryPurchases
// returns, so no frames are needed.
TEST_F(PurchaseTest, EditorRestoreWithoutARecordFails) {
  Start();
  bool failed = false;
  pay().queryPurchases("gems", [](const std::string&) {}, [&] { failed = true; });
  EXPECT_TRUE(failed);
}

// The buyer's answer is a list with a comma after each id. A plain substring search would wrongly
// find removead inside both noremovead and removeads.
TEST(PurchaseIds, IdsAreComparedWhole) {
  EXPECT_TRUE(PurchaseIds::Contains("removead,", "removead"));
  EXPECT_TRUE(PurchaseIds::Contains("gems,removead,", "removead"));
  EXPECT_FALSE(PurchaseIds::Contains("noremovead,", "removead"));
  EXPECT_FALSE(PurchaseIds::Contains("removeads,", "removead"));
  EXPECT_FALSE(PurchaseIds::Contains("", "removead"));
}

}  // namespace
}  // namespace Zun::Testing

// The kernel's host bridge against the fake host in device mode: reply forms, the store list,
// and every callback and message the services rely on reaching its target.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kernel/events/i_event_common.h"
#include "kernel/shells/service_interfaces.h"
#include "kernel/package/package_common.h"
#include "services/pay/pay_common.h"
#include "tests/services/services_fixture.h"

namespace Zun::Testing {
namespace {

using Json = nlohmann::ordered_json;

// Exercises the bridge in both directions: requests posted to a host with scripted replies, and
// texts the host sends back to be routed to a module method or an event. Incoming texts are
// delivered from a frame, so the tests call Step() between sending and checking. Followed events
// are collected in `heard`, while a callback that raises no followed event is judged by the log,
// through a count of problems before and after. The last test leaves device mode and checks that
// the bridge then stays silent.
class HostContractTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    host = &UseFakeHost();
    StartFramework();
    Step();
  }
  // The interface is cast to the concrete bridge so that tests can use its typed Post; the cast
  // must succeed, as the result is dereferenced at once.
  PackageCommon& bridge() { return *dynamic_cast<PackageCommon*>(zun::package()); }
  /// Follows an event id: "ID P1" per delivery, in `heard`.
  void Hear(const std::string& id) {
    zun::events()->On(id, TEventHandler::Keyed(this, id, [this](TEventArgs& e) {
      const Payload& p = e.GetOneData();
      // An event without data is noted by its id alone, JSON data as its dump, and other data
      // through ToJson, so a bool reads "Ads_Play_Complete true".
      heard.push_back(e.Id() + (p.empty() ? "" : " " + (p.kind() == Payload::Kind::Json
                                                            ? p.as<kiosa::rt::Json>().dump()
                                                            : TString::ToJson(p))));
    }));
  }
  /// The bridge requests ("CallFunction_String") of one function.
  std::vector<kiosa::HostRequest> Posted(const std::string& func) const {
    std::vector<kiosa::HostRequest> out = host->requestsFor(func);
    // The host may have recorded the function under other kinds of call, which would upset the
    // counts.
    std::erase_if(out, [](const kiosa::HostRequest& r) { return r.call != "CallFunction_String"; });
    return out;
  }
  /// Warnings and Errors, except the payment module's answers to reports holding no new purchase.
  int Problems() const {
    // The number is a running total over the captured lines, so it means something only when
    // compared with an earlier reading.
    int n = 0;
    for (const kiosa::LogRecord& l : lines)
      n += (l.type == kiosa::LogType::Warning || l.type == kiosa::LogType::Error) &&
           l.message.find("已给过奖励") == std::string::npos && l.message.find("没有可补单") == std::string::npos &&
           l.message.find("_onPayFailCallBack == null") == std::string::npos;
    return n;
  }

  kiosa::FakeHost* host = nullptr;
  std::vector<std::string> heard;
};

TEST_F(HostContractTest, BooleanRepliesAreReadAndAnEmptyReplyIsFalse) {
  struct Case {
    const char* reply;
    bool value;
  };
  // Replies are arrays holding the result; both an array with no element and no text at all must
  // read as false and not as an error.
  for (const Case& c : {Case{"[true]", true}, Case{"[false]", false}, Case{"[]", false}, Case{"", false}}) {
    SCOPED_TRACE(c.reply);
    host->setReply("AdsCommon", "IsVideoReady", c.reply);
    EXPECT_EQ(bridge().Post<bool>("AdsCommon", "IsVideoReady", {}), c.value);
  }
}

TEST_F(HostContractTest, TheStoreListTravelsAsOneStringElement) {
  const std::string list = R"([{"productId":"removead","prize":"$1.99","priceAmount":1990000}])";
  host->setStoreList(list, false);
  const std::optional<std::string> reply = bridge().Post("PayCommon", "GetGoogleShopList", {});
  ASSERT_TRUE(reply);
  // Both sides are compared as parsed JSON, so spacing in the text does not matter.
  EXPECT_EQ(Json::parse(*reply), Json::parse(list));
  host->setStoreList("", false);
  EXPECT_EQ(bridge().Post<std::string>("PayCommon", "GetGoogleShopList", {}), "") << "no list: nothing";
}

TEST_F(HostContractTest, TheShopIsToldItsProductsAndTheDefaultStoreAnswersAFrameLater) {
  Hear("Google_List_Change");
  auto* pay = ModuleEntry::GetModuleInternal<PayCommon>();
  pay->InitShopInfo({});
  EXPECT_EQ(Posted("InitShopInfo").size(), 0u) << "no products: nothing is posted";
  pay->InitShopInfo({"removead"});
  ASSERT_EQ(Posted("InitShopInfo").size(), 1u);
  // The products travel as a single argument whose text is itself a JSON array, not as one
  // argument per product.
  EXPECT_EQ(Posted("InitShopInfo")[0].args, std::vector<std::string>{R"(["removead"])"});
  EXPECT_TRUE(heard.empty());
  Step();
  EXPECT_EQ(heard, std::vector<std::string>{
                       R"(Google_List_Change [{"productId":"removead","prize":"$0.99","priceAmount":990000}])"});

  host->setImplemented("PayCommon", "InitShopInfo", false);
  pay->InitShopInfo({"removead"});
  // Requests are not cleared in this test, so the counts add up: one under each spelling by now,
  // and the total of two below shows that the last call posted nothing.
  EXPECT_EQ(Posted("initShopInfo").size(), 1u) << "the older name when the host lacks the new one";
  SDKConfig::instance().bCanPay = false;
  pay->InitShopInfo({"removead"});
  EXPECT_EQ(Posted("initShopInfo").size() + Posted("InitShopInfo").size(), 2u) << "paying switched off";
}

TEST_F(HostContractTest, EveryCallbackAndMessageReachesItsTarget) {
  ModuleEntry::GetModuleInternal<PayCommon>();
  zun::ad();
  Hear("Ads_Play_Complete");
  Hear("Google_List_Change");
  kiosa::AdScript silent;
  // A silent host keeps the requests pending, so the completions in the table are the first
  // answers they get.
  silent.outcome = kiosa::AdScript::Outcome::Silent;
  host->setAdScript(silent);
  zun::ad()->ShowVideoAd([] {}, [] {});  // the ad completions below answer these requests
  zun::ad()->ShowFullscreenAds([](bool) {}, false, false);
  // Taken after the setup calls, so that the final comparison covers the deliveries of the table
  // alone.
  const int problemsBefore = Problems();
  struct Case {
    const char* method;  // "PlatformCallBack" or "PlatformEventMessage"
    const char* text;
    std::vector<std::string> heard;
  };
  // A callback text names the type, the method and an array of arguments; an event message holds
  // the id and its data. The two payment rows raise no followed event, so for them the routing log
  // line and the unchanged problem count are the evidence of delivery.
  const Case cases[] = {
      {"PlatformCallBack", R"(["AdsCommon","onVideoCompleted",[true]])", {"Ads_Play_Complete true"}},
      {"PlatformCallBack", R"(["AdsCommon","onFullscreenAdsCompleted",[false]])", {"Ads_Play_Complete false"}},
      {"PlatformCallBack", R"(["PayCommon","onPayCompleted",["0","[]"]])", {}},
      {"PlatformCallBack", R"(["PayCommon","onQueryPurchasesed",["[]"]])", {}},
      {"PlatformEventMessage", R"(["Google_List_Change",[{"productId":"a","prize":"$1","priceAmount":1000000}]])",
       {R"(Google_List_Change [{"productId":"a","prize":"$1","priceAmount":1000000}])"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    heard.clear();
    if (std::string(c.method) == "PlatformCallBack") host->sendCallBack(c.text);
    else host->sendEventMessage(c.text);
    EXPECT_TRUE(heard.empty()) << "delivered from a frame, never at once";
    Step();
    EXPECT_EQ(heard, c.heard);
    EXPECT_TRUE(Logged(kiosa::LogType::Log, std::string("ZunManager ") + c.method));
  }
  EXPECT_EQ(Problems(), problemsBefore) << "each text found its type and method";

  // The pause follows the flag in the message: true sets it and false lifts it, each once a frame
  // has delivered the text.
  host->sendEventMessage(R"(["Ads_Play_State_Change",true])");
  Step();
  EXPECT_TRUE(zun::instance()->bPause) << "an ad covering the game pauses the kernel";
  host->sendEventMessage(R"(["Ads_Play_State_Change",false])");
  Step();
  EXPECT_FALSE(zun::instance()->bPause);
}

}  // namespace
}  // namespace Zun::Testing

namespace Zun::Testing {
namespace {

TEST_F(HostContractTest, OnlyAPurchasedRecordOfTheHostCountsAsBought) {
  struct Case {
    kiosa::PurchaseScript::Outcome outcome;
    int32_t state;
    bool bought;
  };
  for (const Case& c : {Case{kiosa::PurchaseScript::Outcome::Purchased, BuyCallBackInfo::kPurchased, true},
                        Case{kiosa::PurchaseScript::Outcome::Pending, BuyCallBackInfo::kPending, false}}) {
    SCOPED_TRACE(c.state);
    kiosa::PurchaseScript script;
    script.outcome = c.outcome;
    // Without a delay the report arrives within the single Step() below.
    script.delaySeconds = 0;
    host->setPurchaseScript(script);
    std::vector<std::string> reports;
    host->setDeliveryListener([&](std::string_view, std::string_view text) { reports.emplace_back(text); });
    bridge().Post("PayCommon", "GooglePay", {kiosa::rt::Value(std::string("removead"))});
    Step();
    ASSERT_EQ(reports.size(), 1u);
    // The report is nested text: element 2 is the argument array, as in ["0","[...]"], and its
    // element 1 is a string holding the list of purchases, which needs a second parse.
    const Json purchases = Json::parse(Json::parse(reports[0])[2][1].get<std::string>());
    const auto records = TString::ToType<std::vector<BuyCallBackInfo>>(purchases.dump());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].productId, "removead");
    // A pending purchase is reported as a record like a finished one, so the presence of a record
    // proves nothing; the state decides whether it counts as bought.
    EXPECT_EQ(records[0].purchaseState, c.state);
    EXPECT_EQ(records[0].IsBought(), c.bought);
  }
}

}  // namespace
}  // namespace Zun::Testing

namespace Zun::Testing {
namespace {

TEST_F(ServicesTest, InEditorModeNoRequestReachesTheHost) {
  kiosa::FakeHost& host = kiosa::FakeHost::install(player);  // present, but the run is the editor's
  StartFramework();
  Step();
  ModuleEntry::GetModuleInternal<PayCommon>()->InitShopInfo({"removead"});
  // No value comes back at all, which is distinct from the empty string a host may reply with.
  EXPECT_EQ(zun::package()->Post("AdsCommon", "IsVideoReady", {}), std::nullopt);
  // Other kinds of request are allowed here; only the bridge's function calls must be absent.
  for (const kiosa::HostRequest& r : host.requests()) EXPECT_NE(r.call, "CallFunction_String") << r.text;
}

}  // namespace
}  // namespace Zun::Testing

/*
 * Drives a FakeHost through a HostActivityBinding and checks both what it answers at once and what
 * it sends later. Requests go in as JSON text through CallFunction_String, and most replies are
 * compared as exact text. Ads, purchases and store lists come back as host texts, which a
 * RecordingReceiver keeps with the frame they arrived in. Game time moves only when a test steps
 * the player, so a test makes its request, runs frames and then looks at what was received.
 * Unknown, malformed and refused calls are checked through the captured log as well.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/player.h"
#include "engine/platform/fake_host.h"
#include "engine/platform/host_activity.h"
#include "tests/engine/platform/host_test_support.h"

namespace kiosa {
namespace {

using Json = nlohmann::ordered_json;
using test::HostText;
using test::LogCapture;
using test::RecordingReceiver;

constexpr float kFrame = 0.25f;  // exact in binary, so due times fall on known frames
constexpr const char* CB = "PlatformCallBack";
constexpr const char* EV = "PlatformEventMessage";

// Pastes its parts together without escaping: helper and func must hold no quotes or backslashes,
// and argsJson must already be JSON. With the default it gives {"helper":"A","func":"B","arg":[]}.
std::string request(std::string_view helper, std::string_view func, std::string_view argsJson = "[]") {
  return "{\"helper\":\"" + std::string(helper) + "\",\"func\":\"" + std::string(func) + "\",\"arg\":" +
         std::string(argsJson) + "}";
}

// Installs a fake host into a fresh player for each test and binds to it, so scripts, replies and
// recorded requests do not carry over between tests.
class FakeHostTest : public ::testing::Test {
 protected:
  // The host is installed before bind runs, because bind looks up the class and its static field
  // at that moment and gives an empty optional when either is missing.
  FakeHostTest()
      : host(FakeHost::install(player)),
        manager(player),
        binding(*HostActivityBinding::bind(player.system<HostEnvironment>(), FakeHost::kActivityClass,
                                           FakeHost::kInstanceField)) {}

  // Returns only the immediate reply. Whatever the host sends later reaches manager.received, and
  // only once frames have run.
  std::string post(std::string_view helper, std::string_view func, std::string_view argsJson = "[]") {
    return binding.callText("CallFunction_String", {request(helper, func, argsJson)});
  }
  /// Steps into frame 1, so that requests are made inside a running frame.
  void enterFirstFrame() { player.step(kFrame); }
  void runFrames(int n) { player.run(n, kFrame); }
  /// The callback text received last, parsed.
  Json lastCallBack() const {
    // Searches from the newest text backwards and skips event messages, which may have arrived
    // after the last callback.
    for (auto it = manager.received.rbegin(); it != manager.received.rend(); ++it)
      if (it->method == CB) return Json::parse(it->text);
    // With no callback received this is a JSON null, which equals none of the expected arrays.
    return Json();
  }

  // The order of these members matters: they are constructed from top to bottom, and host, manager
  // and binding each need the player. The log comes last, so it holds nothing written while the
  // others were being set up, and it stops listening before they are destroyed.
  Player player;
  FakeHost& host;
  RecordingReceiver manager;
  HostActivityBinding binding;
  LogCapture log;
};

TEST_F(FakeHostTest, AnswersInTheReplyFormatOfTheBridge) {
  struct Case {
    const char* helper;
    const char* func;
    const char* reply;
  };
  // A reply is a JSON array around the result: a text is quoted, a bool is bare, and a function
  // with nothing to return gives []. The comparison is on the exact text, so spacing counts too.
  const Case cases[] = {
      {"PackageCommon", "GetAppName", R"(["mergeshoot"])"},
      {"PackageCommon", "getVersionName", R"(["1.0.0"])"},
      {"PackageCommon", "GetPlatformName", R"(["Google"])"},
      {"PackageCommon", "IsDebugMode", "[false]"},
      {"PackageCommon", "IsOrganicUser", "[true]"},
      {"PackageCommon", "GetLanguage", R"(["US"])"},
      {"PackageCommon", "UploadToGA", "[]"},
      {"AdsCommon", "IsVideoReady", "[true]"},
      {"AdsCommon", "IsFullscreenReady", "[true]"},
      {"AdsCommon", "InitADKeyInfo", "[]"},
      {"PayCommon", "GetGoogleShopList", "[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.func);
    EXPECT_EQ(post(c.helper, c.func), c.reply);
  }
  // Each function in the table has a built-in reply, so not even a warning may be written.
  EXPECT_EQ(log.count(LogType::Warning) + log.count(LogType::Error), 0);
}

TEST_F(FakeHostTest, ConfiguredRepliesAreSentAsGivenAndUnknownFunctionsGetNothing) {
  host.setReply("PackageCommon", "GetAppName", FakeHost::textReply("Demo"));
  host.setReply("AdsCommon", "IsVideoReady", FakeHost::boolReply(false));
  host.setReply("PackageCommon", "GetVersionCode", FakeHost::numberReply(5));
  // A reply that is not a single plain value goes through unchanged, which lets a test feed odd
  // replies to the code that reads them.
  host.setReply("PackageCommon", "Broken", "[[1,2]]");
  EXPECT_EQ(post("PackageCommon", "GetAppName"), R"(["Demo"])");
  EXPECT_EQ(post("AdsCommon", "IsVideoReady"), "[false]");
  EXPECT_EQ(post("PackageCommon", "GetVersionCode"), "[5]");
  EXPECT_EQ(FakeHost::numberReply(1.5), "[1.5]");
  EXPECT_EQ(post("PackageCommon", "Broken"), "[[1,2]]");

  // An unknown function gives an empty text, not [], so it can be told apart from a function that
  // has nothing to return.
  EXPECT_EQ(post("PackageCommon", "NoSuchFunction"), "");
  EXPECT_TRUE(log.has(LogType::Warning, "fake host: no reply for PackageCommon/NoSuchFunction"));
  // Strict mode raises the report from a warning to an error; the answer stays empty.
  host.setStrict(true);
  EXPECT_EQ(post("AdsCommon", "NoSuchFunction"), "");
  EXPECT_TRUE(log.has(LogType::Error, "fake host: no reply for AdsCommon/NoSuchFunction"));
}

TEST_F(FakeHostTest, RecordsEveryRequestWithItsArguments) {
  enterFirstFrame();
  // The first argument is a text that happens to contain a JSON list. In args it stays the text
  // [100,50], and the bool beside it becomes the text true, while argsJson keeps the array as it
  // was sent.
  post("PackageCommon", "PlayVibratorLoop", R"(["[100,50]",true])");
  // This call passes helper and function as two plain arguments instead of a JSON request, yet the
  // record fills the same func field.
  binding.callBool("IsExitPostFuc", {"PackageCommon", "StopVibrator"});
  binding.callVoid("ExitGame");
  ASSERT_EQ(host.requests().size(), 3u);
  const HostRequest& loop = host.requests()[0];
  EXPECT_EQ(loop.call, "CallFunction_String");
  EXPECT_EQ(loop.helper, "PackageCommon");
  EXPECT_EQ(loop.func, "PlayVibratorLoop");
  EXPECT_EQ(loop.argsJson, R"(["[100,50]",true])");
  EXPECT_EQ(loop.args, (std::vector<std::string>{"[100,50]", "true"}));
  EXPECT_EQ(loop.frame, 1);
  EXPECT_EQ(host.requests()[1].call, "IsExitPostFuc");
  EXPECT_EQ(host.requests()[1].func, "StopVibrator");
  // ExitGame names no helper or function; count finds it by the name of the host method.
  EXPECT_EQ(host.count("ExitGame"), 1);
  EXPECT_EQ(host.requestsFor("PlayVibratorLoop").size(), 1u);
}

TEST_F(FakeHostTest, AMalformedRequestIsRecordedReportedAndAnsweredWithNothing) {
  // In turn: no JSON at all, func and arg missing, an array instead of an object, a helper that is
  // not a text, and an arg that is not an array.
  const char* texts[] = {"not json", R"({"helper":"PackageCommon"})", "[1,2]",
                         R"({"helper":1,"func":"GetAppName","arg":[]})",
                         R"({"helper":"PackageCommon","func":"GetAppName","arg":"x"})"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // This second capture lives for one pass, so it holds only what the current text caused.
    LogCapture errors;
    EXPECT_EQ(binding.callText("CallFunction_String", {text}), "");
    EXPECT_TRUE(errors.has(LogType::Error, std::string("fake host: malformed request: ") + text));
    // The bad request still enters the record, marked as malformed, so a test can find it
    // afterwards.
    EXPECT_TRUE(host.requests().back().malformed);
  }
}

TEST_F(FakeHostTest, ReportsWhichFunctionsItImplements) {
  host.setImplemented("PackageCommon", "StopVibrator", false);
  struct Case {
    const char* helper;
    const char* func;
    bool implemented;
  };
  // Names match by exact case: InitShopInfo is implemented, initShopInfo is not.
  const Case cases[] = {
      {"PackageCommon", "GetAppName", true},   {"PackageCommon", "GetPlatformName", true},
      {"PackageCommon", "StopVibrator", false}, {"PayCommon", "InitShopInfo", true},
      {"PayCommon", "initShopInfo", false},     {"PackageCommon", "NoSuchFunction", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.func);
    EXPECT_EQ(binding.callBool("IsExitPostFuc", {c.helper, c.func}), c.implemented);
  }
}

TEST_F(FakeHostTest, TheHostObjectHasOnlyTheFourHostMethods) {
  // Functions of the helpers are reached through CallFunction_String and are not methods of the
  // host object. The next two calls use names that do exist, but with the wrong return kind and
  // the wrong number of arguments, and these fail as well.
  EXPECT_EQ(binding.callText("GetAppName"), "");
  EXPECT_FALSE(binding.callBool("CallFunction_String", {"{}"}));
  binding.callVoid("ExitApp", {"extra"});
  EXPECT_EQ(log.count(LogType::Error), 3);
  EXPECT_TRUE(log.has(LogType::Error, "no method ExitApp taking 1 text and returning nothing"));
  // The ExitApp call with an extra argument was rejected before it took effect.
  EXPECT_FALSE(host.exited());
}

// ---- scripted ads ------------------------------------------------------------------------------

TEST_F(FakeHostTest, PlaysScriptedAdsInLaterFramesNeverInsideTheRequest) {
  using O = AdScript::Outcome;
  // Events are a pair of name and value. Callbacks are helper, function and an array of arguments,
  // and they go to the other receiver method.
  const std::string shown = R"(["Ads_Play_State_Change",true])";
  const std::string hidden = R"(["Ads_Play_State_Change",false])";
  const std::string videoOk = R"(["AdsCommon","onVideoCompleted",[true]])";
  const std::string videoFailed = R"(["AdsCommon","onVideoCompleted",[false]])";
  const std::string fullscreenFailed = R"(["AdsCommon","onFullscreenAdsCompleted",[false]])";
  struct Case {
    const char* name;
    // As the cases below show, the fields are in order: outcome, whether the play state is sent,
    // length in seconds, whether the callback is repeated, and whether it comes before the end of
    // the ad.
    AdScript script;
    const char* func;
    // Frames are counted as if the request had been made in frame 1, whichever frame the case
    // really starts in.
    std::vector<HostText> expected;
  };
  // The request is made in frame 1 (t = 0.25 s); frames are 0.25 s apart; the ad lasts 1 s
  // from the frame it starts in (frame 2, t = 0.5 s), so it ends in frame 6.
  const Case cases[] = {
      {"success", {}, "ShowVideoAd", {{2, EV, shown}, {6, EV, hidden}, {7, CB, videoOk}}},
      {"failure", {O::Failure}, "ShowVideoAd", {{2, EV, shown}, {6, EV, hidden}, {7, CB, videoFailed}}},
      {"interstitial failure", {O::Failure}, "ShowFullscreenAds",
       {{2, EV, shown}, {6, EV, hidden}, {7, CB, fullscreenFailed}}},
      {"silent host", {O::Silent}, "ShowVideoAd", {{2, EV, shown}, {6, EV, hidden}}},
      {"duplicate callback", {O::Success, true, 1.0, true}, "ShowVideoAd",
       {{2, EV, shown}, {6, EV, hidden}, {7, CB, videoOk}, {8, CB, videoOk}}},
      {"callback before the end", {O::Success, true, 1.0, false, true}, "ShowVideoAd",
       {{2, EV, shown}, {6, CB, videoOk}, {7, EV, hidden}}},
      // Without the play state, the callback comes 1 s after the request (t = 1.25 s).
      {"no play state", {O::Success, false}, "ShowVideoAd", {{5, CB, videoOk}}},
      {"silent, no play state", {O::Silent, false}, "ShowVideoAd", {}},
  };
  enterFirstFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.received.clear();
    // Makes the frame numbers of each case comparable. The first case starts in frame 1, so base
    // is 0; ten frames later the second starts in frame 11, base is 10, and a text received in
    // frame 12 is compared as frame 2.
    const int64_t base = player.time().frameCount - 1;
    host.setAdScript(c.script);
    EXPECT_EQ(post("AdsCommon", c.func), "[]");
    // The reply has already been returned here, but the ad must not have sent anything from inside
    // the call.
    EXPECT_TRUE(manager.received.empty());
    // Ten frames go beyond the latest expected text, in frame 8, so an extra or late one would
    // show up in the comparison.
    runFrames(10);
    std::vector<HostText> got = manager.received;
    for (HostText& t : got) t.frame -= base;
    EXPECT_EQ(got, c.expected);
    // Nothing may be left in the queue, or it would arrive during the next case and be counted
    // there.
    EXPECT_EQ(host.pending(), 0u);
  }
}

// ---- scripted purchases ------------------------------------------------------------------------

TEST_F(FakeHostTest, AnswersPurchasesAsScripted) {
  using O = PurchaseScript::Outcome;
  struct Case {
    const char* name;
    // The fields used below are in order: outcome, error code, number of records, whether the last
    // token is repeated, and a product id that replaces the requested one. The purchased cases
    // that pass "1" as error code still report "0".
    PurchaseScript script;
    std::string code;         // "" when nothing is called back
    std::vector<std::string> products;  // of the reported records
    int purchaseState;
  };
  const Case cases[] = {
      {"purchased", {}, "0", {"removead"}, 0},
      {"error", {O::Error}, "1", {}, 0},
      {"pending", {O::Pending}, "0", {"removead"}, 2},
      {"two at once", {O::Purchased, "1", 2}, "0", {"removead", "removead"}, 0},
      {"unknown product", {O::Purchased, "1", 1, false, "nosuchproduct"}, "0", {"nosuchproduct"}, 0},
      {"silent", {O::Silent}, "", {}, 0},
  };
  enterFirstFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.received.clear();
    host.setPurchaseScript(c.script);
    EXPECT_EQ(post("PayCommon", "GooglePay", R"(["removead"])"), "[]");
    EXPECT_TRUE(manager.received.empty());
    // Four frames are one second of game time, enough for the scripted answer to arrive.
    runFrames(4);
    if (c.code.empty()) {
      EXPECT_TRUE(manager.received.empty());
      continue;
    }
    ASSERT_EQ(manager.received.size(), 1u);
    const Json call = lastCallBack();
    EXPECT_EQ(call[0], "PayCommon");
    EXPECT_EQ(call[1], "onPayCompleted");
    // The code travels as a text, so it is compared with "0" and not with the number 0.
    EXPECT_EQ(call[2][0], c.code);
    // The purchase list is JSON text inside the JSON of the callback, so it has to be parsed a
    // second time.
    const std::string listText = call[2][1].get<std::string>();
    // An error carries an empty text instead of an empty list. Parsing it would throw, so the case
    // ends here.
    if (c.products.empty()) {
      EXPECT_EQ(listText, "");
      continue;
    }
    const Json list = Json::parse(listText);
    ASSERT_EQ(list.size(), c.products.size());
    for (size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i]["productId"], c.products[i]);
      EXPECT_EQ(list[i]["purchaseState"], c.purchaseState);
      EXPECT_FALSE(list[i]["purchaseToken"].get<std::string>().empty());
      EXPECT_EQ(list[i]["packageName"], player.application().identifier);
    }
    // Two records for the same product in one answer must still have different tokens.
    if (list.size() == 2) {
      EXPECT_NE(list[0]["purchaseToken"], list[1]["purchaseToken"]);
    }
  }
}

TEST_F(FakeHostTest, APurchaseCanRepeatTheLastTokenOrBeUnreadable) {
  enterFirstFrame();
  post("PayCommon", "GooglePay", R"(["gold1"])");
  runFrames(4);
  // Unpacks twice: the callback was parsed by lastCallBack, and its second argument is a text
  // holding the list of records.
  const std::string first = Json::parse(lastCallBack()[2][1].get<std::string>())[0]["purchaseToken"];

  // The last field asks for the token of the previous purchase again, as if the same purchase had
  // been reported twice.
  host.setPurchaseScript({PurchaseScript::Outcome::Purchased, "1", 1, true});
  post("PayCommon", "GooglePay", R"(["gold1"])");
  runFrames(4);
  EXPECT_EQ(Json::parse(lastCallBack()[2][1].get<std::string>())[0]["purchaseToken"], first);

  // Only the inner list is broken. The callback around it is still valid JSON, otherwise
  // lastCallBack would throw.
  host.setPurchaseScript({PurchaseScript::Outcome::Unparseable});
  post("PayCommon", "GooglePay", R"(["gold1"])");
  runFrames(4);
  EXPECT_FALSE(Json::accept(lastCallBack()[2][1].get<std::string>()));
}

TEST_F(FakeHostTest, AQueryReportsThePurchasesMadeOrTheConfiguredList) {
  enterFirstFrame();
  post("PayCommon", "QueryPurchases");
  runFrames(4);
  // With no purchases made, the query answers with an empty text, not with the text [].
  EXPECT_EQ(lastCallBack(), Json::parse(R"(["PayCommon","onQueryPurchasesed",[""]])"));

  post("PayCommon", "GooglePay", R"(["removead"])");
  runFrames(4);
  const std::string token = Json::parse(lastCallBack()[2][1].get<std::string>())[0]["purchaseToken"];
  // The earlier purchase is remembered by the host, and the query must report it with the token
  // that its own callback carried.
  post("PayCommon", "QueryPurchases");
  runFrames(4);
  const Json owned = Json::parse(lastCallBack()[2][0].get<std::string>());
  ASSERT_EQ(owned.size(), 1u);
  EXPECT_EQ(owned[0]["purchaseToken"], token);

  // A configured list takes the place of the purchases made: removead was bought above, yet the
  // answer is now the text [].
  host.setOwnedPurchases("[]");
  post("PayCommon", "QueryPurchases");
  runFrames(4);
  EXPECT_EQ(lastCallBack()[2][0], "[]");
}

TEST_F(FakeHostTest, TheStoreListTravelsAsAStringElementAndAsAMessageAfterTheShopStarts) {
  const std::string list = R"([{"productId":"removead","prize":"$1.99","priceAmount":1990000}])";
  host.setStoreList(list);
  const Json reply = Json::parse(post("PayCommon", "GetGoogleShopList"));
  // In the reply the list is a text inside the array and needs a second parse. In the message
  // checked below, the same list is nested directly as JSON.
  ASSERT_TRUE(reply[0].is_string());
  EXPECT_EQ(Json::parse(reply[0].get<std::string>()), Json::parse(list));

  enterFirstFrame();
  // The argument array holds one text, which is itself a JSON list of product ids, hence the
  // escaped quotes.
  post("PayCommon", "InitShopInfo", R"(["[\"removead\"]"])");
  EXPECT_TRUE(manager.received.empty());
  runFrames(1);
  ASSERT_EQ(manager.received.size(), 1u);
  EXPECT_EQ(manager.received[0].method, EV);
  EXPECT_EQ(Json::parse(manager.received[0].text), Json::array({"Google_List_Change", Json::parse(list)}));
}

TEST_F(FakeHostTest, WithNoListSetTheStoreOffersEveryInitialisedIdAtTheDefaultPrice) {
  EXPECT_EQ(post("PayCommon", "GetGoogleShopList"), "[]") << "nothing offered before the shop starts";
  enterFirstFrame();
  post("PayCommon", "InitShopInfo", R"(["[\"removead\",\"gems\"]"])");
  // In these entries priceAmount is the price in millionths: 0.99 times 1000000 is 990000.
  const Json offered = Json::parse(R"([{"productId":"removead","prize":"$0.99","priceAmount":990000},
                                       {"productId":"gems","prize":"$0.99","priceAmount":990000}])");
  // The reply offers the products within the same frame as InitShopInfo, while the message about
  // them waits for the next one.
  const Json reply = Json::parse(post("PayCommon", "GetGoogleShopList"));
  ASSERT_TRUE(reply[0].is_string()) << reply;
  EXPECT_EQ(Json::parse(reply[0].get<std::string>()), offered);
  EXPECT_TRUE(manager.received.empty()) << "never inside the request";
  runFrames(1);
  ASSERT_EQ(manager.received.size(), 1u);
  EXPECT_EQ(Json::parse(manager.received[0].text), Json::array({"Google_List_Change", offered}));

  // Ids that are not a JSON list of texts offer nothing and say what was wrong.
  post("PayCommon", "InitShopInfo", R"(["removead"])");
  EXPECT_TRUE(log.has(LogType::Warning, "fake host: InitShopInfo wants a JSON list of product ids, not: removead"));
}

TEST_F(FakeHostTest, KeepsBannerState) {
  post("AdsCommon", "ShowBanner", "[0]");
  post("AdsCommon", "ShowBanner", "[1]");
  // The first argument picks the banner and the second is its position, so banner 1 moves to
  // position 2.
  post("AdsCommon", "SetBannerPosition", "[1,2]");
  post("AdsCommon", "HideBanner", "[0]");
  EXPECT_FALSE(host.bannerShown(0));
  EXPECT_TRUE(host.bannerShown(1));
  EXPECT_EQ(host.bannerPosition(1), 2);
  // Banner 0 was shown and hidden but never given a position, so it has none, which differs from
  // position 0.
  EXPECT_EQ(host.bannerPosition(0), std::nullopt);
  post("AdsCommon", "HideAllBanner");
  EXPECT_FALSE(host.bannerShown(1));
}

TEST_F(FakeHostTest, DeliversToTheConfiguredReceiverAndTextsSentOnDemand) {
  // The fixture's manager stays registered under its default name, so a text sent to the wrong
  // object would be seen there.
  RecordingReceiver other(player, "Other");
  host.setReceiverObject("Other");
  // The number is a delay in frames. Sent before the first step, this text arrives in frame 2,
  // while the callback sent after it without a delay arrives in frame 1.
  host.sendEventMessage(R"(["Google_List_Change",[]])", 2);
  host.sendCallBack(R"(["AdsCommon","onVideoCompleted",[true]])");
  player.step(kFrame);
  player.step(kFrame);
  EXPECT_TRUE(manager.received.empty());
  EXPECT_EQ(other.received, (std::vector<HostText>{{1, CB, R"(["AdsCommon","onVideoCompleted",[true]])"},
                                                   {2, EV, R"(["Google_List_Change",[]])"}}));
}

TEST_F(FakeHostTest, AfterExitAppEveryCallIsRefusedAndNothingMoreArrives) {
  enterFirstFrame();
  // Leaves an ad under way, so the ten frames run below would deliver its events if exiting did
  // not drop them.
  post("AdsCommon", "ShowVideoAd");
  binding.callVoid("ExitApp");
  EXPECT_TRUE(host.exited());
  EXPECT_EQ(post("PackageCommon", "GetAppName"), "");
  // GetAppName is implemented, so false here comes from the refusal and not from the lookup.
  EXPECT_FALSE(binding.callBool("IsExitPostFuc", {"PackageCommon", "GetAppName"}));
  runFrames(10);
  EXPECT_TRUE(manager.received.empty());
  // Refused calls are still recorded, with a mark.
  EXPECT_TRUE(host.requests().back().refused);
  EXPECT_TRUE(log.has(LogType::Warning, "fake host: IsExitPostFuc after ExitApp is refused"));
}

TEST(FakeHostLifetime, ABindingThatOutlivesTheHostGetsAnErrorNotADanglingCall) {
  // Declared outside the block so that it outlives the player, and with it the host, both of which
  // are gone at the closing brace.
  std::optional<HostActivityBinding> binding;
  {
    Player player;
    FakeHost::install(player);
    binding = HostActivityBinding::bind(player.system<HostEnvironment>(), FakeHost::kActivityClass, "instance");
    ASSERT_TRUE(binding);
  }
  // Starts after the player is destroyed, so it sees only what the late call writes.
  LogCapture log;
  EXPECT_EQ(binding->callText("CallFunction_String", {request("PackageCommon", "GetAppName")}), "");
  EXPECT_TRUE(log.has(LogType::Error, "the host is gone"));
}

}  // namespace
}  // namespace kiosa

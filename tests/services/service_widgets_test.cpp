// The money bars, the remove-ads button and the main screen's service corner.

#include <string>
#include <vector>

#include "content/audio/i_audio_common.h"
#include "content/audio/register_audio_types.h"
#include "content/prefab/i_prefab_common.h"
#include "engine/ui/input_injector.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kernel/package/i_package_common.h"
#include "services/widgets/layout_close_ad.h"
#include "services/widgets/layout_coin_and_diamond.h"
#include "services/widgets/layout_main_sdk.h"
#include "services/widgets/register_widget_types.h"
#include "tests/services/purchase_fixture.h"
#include "ui/reflection/t_node.h"
#include "ui/window/window_notify.h"

namespace Zun::Testing {
namespace {

class WidgetTest : public PurchaseTest {
 protected:
  void SetUp() override {
    PurchaseTest::SetUp();
    registerWidgetTypes(kiosa::rt::registry());
  }
  void RegisterAudio(kiosa::rt::Registry& r) override { registerAudioTypes(r); }

  /// A bar with a gold label only, of the label kind of `Bar`.
  template <class Bar, class Label>
  Label& GoldOnlyBar() {
    // The label is in place before the bar component is added, because the bar fills it as soon as
    // it is enabled; CheckGoldOnlyBar reads 500 with no frame in between.
    kiosa::SceneObject* bar = UiNode("Bar", Panel("Panel"), {0, 0, 300, 60});
    auto* label = UiNode("LblGoldCount", bar)->addComponent<Label>();
    bar->addComponent<Bar>();
    return *label;
  }
  // Event only queues the message, so the short run afterwards is what delivers it. For a count-up
  // the payloads are currency, target balance, duration in seconds and amount added.
  void Raise(const std::string& id, Payload a = {}, Payload b = {}, Payload c = {}, Payload d = {}) {
    zun::events()->Event(id, std::move(a), std::move(b), std::move(c), std::move(d));
    Run(0.02f);
  }
  /// A gold-only bar of that kind: gold and "" refresh it, diamond does not, a diamond count-up is ignored.
  template <class Bar, class Label>
  void CheckGoldOnlyBar() {
    Label& label = GoldOnlyBar<Bar, Label>();
    const Events::EnumEventType ids;
    EXPECT_EQ(label.text(), "500") << "the balance when enabled";
    struct Case {
      const char* currency;
      bool refreshed;
    };
    // The text is set to stale before each event, since the balance stays 500 throughout and a
    // refresh could not otherwise be told from no refresh.
    for (const Case& c : {Case{"gold", true}, Case{"diamond", false}, Case{"", true}}) {
      SCOPED_TRACE(c.currency);
      label.setText("stale");
      Raise(ids.Money_AddAnimEnd, Payload(std::string(c.currency)));
      EXPECT_EQ(label.text(), c.refreshed ? "500" : "stale");
    }
    label.setText("stale");
    Raise(ids.Money_AddAnimStart, Payload(std::string("diamond")), Payload(10.0), Payload(0.3f), Payload(10.0));
    // Half a second outlasts the 0.3 s count-up, so a count that had started would have changed
    // the text by now.
    Run(0.5f);
    EXPECT_EQ(label.text(), "stale") << "a diamond count-up has no label here";
    // The count starts at target minus amount, 600 - 100 = 500, and replaces the stale text;
    // std::stoi would throw if that text were still there. The wallet is not credited, so the
    // final 600 comes from the event alone.
    Raise(ids.Money_AddAnimStart, Payload(std::string("gold")), Payload(600.0), Payload(0.3f), Payload(100.0));
    const int midway = std::stoi(label.text().c_str());
    EXPECT_TRUE(midway >= 500 && midway < 600) << midway;
    Run(0.5f);
    EXPECT_EQ(label.text(), "600") << "counted up to the target";
  }
  kiosa::SceneObject& ShowCorner() {
    IEntity* entity = zun::prefab()->ShowPrefabSync("LayoutMainSDK", Panel("Screen"), Payload());
    EXPECT_NE(entity, nullptr);
    return *entity->Handle();
  }
  kiosa::SceneObject& Part(kiosa::SceneObject& root, const char* name) { return *TNode::FindChild(root, name); }
  // Layout is brought up to date first, so that the corners are current. The tap lands midway
  // between two opposite corners: (0, 0) and (300, 60) give (150, 30).
  void Tap(const kiosa::SceneObject& node) {
    kiosa::ui::Canvas::forceUpdateCanvases();
    const auto corners = static_cast<const kiosa::ui::RectTransform&>(node.transform()).worldCorners();
    kiosa::ui::InputInjector input(player);
    input.frameTime = kFrame;
    nowMs += 1000;  // past the buttons' cool-down
    input.tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  }
};

TEST_F(WidgetTest, AGoldOnlyBarOfEitherLabelKindRefreshesOnlyForGold) {
  Start();
  {
    SCOPED_TRACE("UI text");
    CheckGoldOnlyBar<LayoutCoinAndDiamond, kiosa::ui::Text>();
  }
  {
    SCOPED_TRACE("text package");
    CheckGoldOnlyBar<LayoutCoinAndDiamond_TXP, kiosa::ui::TxpText>();
  }
}

// The first credit counts from 500 towards 600. The second AddGold makes the wallet land the first
// and announce 700 with an amount of 100, so the label leaves its midway value and goes on from
// 600. From there it may only rise, and the 50 frames have to be enough to reach 700.
TEST_F(WidgetTest, ASecondCreditRestartsTheCountFromItsOwnStart) {
  Start();
  kiosa::ui::Text& label = GoldOnlyBar<LayoutCoinAndDiamond, kiosa::ui::Text>();
  zun::pay()->AddGold(100, nullptr, false);
  Run(0.1f);
  const int midway = std::stoi(label.text());
  EXPECT_GT(midway, 500);
  EXPECT_LT(midway, 600);
  zun::pay()->AddGold(100, nullptr, false);
  Run(2 * kFrame);  // the announcement is delivered, then the new count takes its first step
  std::vector<int> shown;
  for (int i = 0; i < 50; ++i) {
    Run(kFrame);
    shown.push_back(std::stoi(label.text()));
  }
  EXPECT_GE(shown.front(), 600) << "from the second announcement's start";
  EXPECT_LT(shown.front(), 620);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(shown.back(), 700);
}

// ---- the remove-ads button -------------------------------------------------------------------

class RemoveAds : public WidgetTest {
 protected:
  // The content and the fake host are in place before Start(), which is left to each test so that
  // it can still change the store list, the purchase script or the window table.
  void SetUp() override {
    WidgetTest::SetUp();
    CopyServiceContent();
    host = &UseFakeHost();
  }
  kiosa::FakeHost* host = nullptr;
};

// The tap sends one GooglePay request for the product removead. When the host answers, ads are
// switched off, the purchase is recorded as consumed and a queued message hides the button, so the
// checks wait 0.8 s for both the answer and the message.
TEST_F(RemoveAds, BuyingTurnsAdsOffHidesTheButtonAndConsumesThePurchase) {
  Start();
  kiosa::SceneObject& corner = ShowCorner();
  kiosa::SceneObject& button = Part(corner, "BtnCloseAd");
  ASSERT_NE(button.getComponent<LayoutCloseAd>(), nullptr) << "put on by the corner";
  Run(0.05f);
  EXPECT_TRUE(button.activeInHierarchy()) << "ads on, product offered";
  Tap(button);
  EXPECT_EQ(host->count("GooglePay"), 1);
  EXPECT_EQ(host->requestsFor("GooglePay")[0].args, std::vector<std::string>{"removead"});
  Run(0.8f);
  EXPECT_FALSE(zun::ad()->IsEnableAd());
  EXPECT_FALSE(button.activeSelf()) << "hidden once the queued switch message arrived";
  EXPECT_EQ(Records("removead").size(), 1u);
  EXPECT_EQ(Records("removead")[0].substr(Records("removead")[0].find(':')), ":consumed");
  host->pushStoreList();
  Run(0.05f);
  EXPECT_FALSE(button.activeSelf()) << "a later store list keeps it hidden";
  std::vector<std::string> analytics;
  // UploadToGA may carry other events too, so only the labels of App_RemoveAD are collected, in
  // the order they were sent.
  for (const kiosa::HostRequest& r : host->requestsFor("UploadToGA"))
    if (!r.args.empty() && r.args[0] == "App_RemoveAD") analytics.push_back(r.args[1]);
  EXPECT_EQ(analytics, (std::vector<std::string>{"click", "success"}));
}

TEST_F(RemoveAds, WithoutAStoreListAClickOnlySendsItsAnalytics) {
  host->setStoreList("", false);
  Start();
  kiosa::SceneObject& button = Part(ShowCorner(), "BtnCloseAd");
  EXPECT_FALSE(button.activeSelf());
  // Requests made during the start are dropped so that the single UploadToGA counted below is the
  // click's. The click is called directly because the hidden button cannot be tapped.
  host->clearRequests();
  button.getComponent<LayoutCloseAd>()->ClickCloseAd();
  ASSERT_EQ(host->count("UploadToGA"), 1);
  EXPECT_EQ(host->requestsFor("UploadToGA")[0].args, (std::vector<std::string>{"App_RemoveAD", "click"}));
  EXPECT_EQ(host->count("GooglePay"), 0);
}

// A purchase that stays pending reaches the button as a failure with code 0: ads stay on, the
// button stays visible and no removead record is kept.
TEST_F(RemoveAds, AFailedPurchaseLeavesTheButtonAsItWas) {
  kiosa::PurchaseScript pending;
  pending.outcome = kiosa::PurchaseScript::Outcome::Pending;
  pending.delaySeconds = 0;
  host->setPurchaseScript(pending);
  Start();
  kiosa::SceneObject& button = Part(ShowCorner(), "BtnCloseAd");
  Run(0.05f);
  Tap(button);
  Run(0.5f);
  EXPECT_TRUE(zun::ad()->IsEnableAd());
  EXPECT_TRUE(button.activeSelf());
  EXPECT_GT(CountContaining("购买去广告失败 code:0"), 0u);
  EXPECT_TRUE(Records("removead").empty());
}

/// A window that notes the product row it is shown with.
class BuyWindowProbe : public WindowNotify {
 public:
  void OnShow(const Payload& userData) override {
    // The type is tested before the value is taken, so a window shown with another payload leaves
    // the noted id unchanged.
    if (userData.is<std::shared_ptr<cfg::PaymentTable>>()) shownWith() = userData.as<std::shared_ptr<cfg::PaymentTable>>()->productId;
  }
  // The window is created from its prefab and the test holds no pointer to it, so the id is kept
  // in a static. It outlives a test, which is why it is cleared before use.
  static std::string& shownWith() {
    static std::string id;
    return id;
  }
};

TEST_F(RemoveAds, WithABuyWindowRowAClickOpensThatWindowWithTheProductInsteadOfBuying) {
  kiosa::rt::registry().add<BuyWindowProbe>("BuyWindowProbe").base<WindowNotify>().component();
  BuyWindowProbe::shownWith().clear();
  content.mkdir("prefab/test");
  std::ofstream(content.dir() / "prefab/test/BuyWindow.prefab.json")
      << R"({"root": {"id": 1, "name": "BuyWindow", "layer": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                      "components": [{"type": "kiosa.ui.Canvas"}, {"type": "BuyWindowProbe"}], "children": []}})";
  // The table is read in full before the same file is opened for writing. The added row is what
  // makes the click open a window, and it has to be on disk before Start(). Its path leaves out
  // the .prefab.json ending of the file written above.
  Json windows = Json::parse(std::ifstream(content.dir() / "config/table/tbwindow.json"));
  windows.push_back({{"id", "NotifyBuyCloseAd"}, {"type", 0}, {"more", 0}, {"des", "test"},
                     {"customClassName", "BuyWindowProbe"}, {"order", 5}, {"path", "prefab/test/BuyWindow"}});
  std::ofstream(content.dir() / "config/table/tbwindow.json") << windows.dump();
  Start();
  kiosa::SceneObject& button = Part(ShowCorner(), "BtnCloseAd");
  Run(0.05f);
  Tap(button);
  Run(0.1f);
  EXPECT_EQ(host->count("GooglePay"), 0);
  EXPECT_EQ(BuyWindowProbe::shownWith(), "removead");
}

// The text noremovead contains removead, so a plain substring search would switch ads off. An id
// has to match a whole entry of the comma-separated list.
TEST_F(RemoveAds, ASuccessThatDoesNotNameTheProductWhollyChangesNothing) {
  Start();
  kiosa::SceneObject& button = Part(ShowCorner(), "BtnCloseAd");
  Run(0.05f);
  button.getComponent<LayoutCloseAd>()->onPaySuccess("noremovead,");
  Run(0.05f);
  EXPECT_TRUE(zun::ad()->IsEnableAd());
  EXPECT_TRUE(button.activeSelf());
  EXPECT_GT(CountContaining("购买去广告失败 回调的ids:noremovead,"), 0u);
}

// ---- the sound and vibration switches ----------------------------------------------------------

TEST_F(RemoveAds, EachSwitchShowsItsStateAndAPressTurnsIt) {
  Start();
  kiosa::SceneObject& corner = ShowCorner();
  IAudioCommon& audio = *zun::audio();
  IPackageCommon& package = *zun::package();
  struct Case {
    const char* open;
    const char* close;
    std::function<bool()> on;
  };
  const Case cases[] = {{"BtnAudioOpen", "BtnAudioClose", [&] { return audio.IsSoundAndMusicOpen(); }},
                        {"BtnVibrateOpen", "BtnVibrateClose", [&] { return package.IsVibrate(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    kiosa::SceneObject& open = Part(corner, c.open);
    kiosa::SceneObject& close = Part(corner, c.close);
    // Two presses take the switch both ways whatever state it starts in and leave it as it was
    // found. Only the button for the current state is visible, so the tap goes to open while on
    // and to close while off.
    for (int press = 0; press < 2; ++press) {
      const bool on = c.on();
      EXPECT_EQ(open.activeSelf(), on);
      EXPECT_EQ(close.activeSelf(), !on);
      Tap(on ? open : close);
      Run(0.05f);
      EXPECT_EQ(c.on(), !on);
    }
  }
}

TEST_F(RemoveAds, TheSettingsButtonAsksForTheSettingsWindow) {
  Start();
  kiosa::SceneObject& corner = ShowCorner();
  Tap(Part(corner, "BtnSettings"));
  Run(0.05f);
  // The proof is a log line containing the window's id, not the window itself.
  EXPECT_GT(CountContaining("NotifySettings"), 0u);
}

}  // namespace
}  // namespace Zun::Testing

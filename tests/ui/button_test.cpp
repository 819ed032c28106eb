// Buttons bound to "onClick_<name>" handlers, driven by taps: the cool-down, the names that
// change behaviour, the click sound, the click analytics and their label, toggles, failing
// handlers, rebinding and the analytics filters.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/input_injector.h"
#include "engine/ui/toggle.h"
#include "tests/ui/layer_main.h"
#include "ui/facade/t_button.h"
#include "ui/facade/zun_ui.h"
#include "ui/node/node_class_extension.h"

namespace Zun::Testing {
namespace {

using Strings = std::vector<std::string>;

// Taps the buttons and toggles of a layer loaded from a prefab and checks three records: the
// handler calls kept in the layer, the sounds kept by the audio double and the labels of the
// analytics events. SetUp registers the layer class and writes its prefab, which Layer() needs to
// build an instance. Time between taps is nowMs moved by hand, so the cool-down can be tested to
// the millisecond. Where just a node's name or its missing owner matters, the click helper is
// called directly, without a tap.
class Buttons : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    MyLayerMain::Register(kiosa::rt::registry());
    content.write("prefab/MyLayerMain.prefab.json", LayerMainTemplate());
    host = &UseFakeHost();
    StartFramework();
    CompleteStartup();
    Frames();
  }
  /// A fresh "MyLayerMain(Clone)" under the canvas, laid out.
  MyLayerMain& Layer() {
    // The previous instance goes first, so that its buttons cannot take taps meant for the new
    // one. A new layer also brings an empty list of calls and no recorded click times.
    if (layer_) kiosa::destroy(&layer_->gameObject());
    auto prefab = resources().load<kiosa::ObjectTemplate>("prefab/MyLayerMain");
    EXPECT_TRUE(prefab) << (lines.empty() ? "" : lines.back().message);
    layer_ = kiosa::instantiate(*prefab, Canvas())->getComponent<MyLayerMain>();
    Frames();
    return *layer_;
  }
  void Tap(kiosa::Vec2 at) { input.tap(at); }
  /// The labels of the analytics events of that id sent ("label once": once per installation).
  Strings Sent(const std::string& eventId) const { return AnalyticsDouble::Labels(eventId); }

  kiosa::FakeHost* host = nullptr;
  kiosa::ui::InputInjector input{player};

 private:
  MyLayerMain* layer_ = nullptr;
};

// The comparison is strict: a second tap 300 ms after the first is dropped, one after 301 ms is
// taken. A name with NoClickCombo is exempt, so two taps at the same instant both reach the
// handler. Sound and analytics come twice in all four cases, whether or not the second tap reached
// the handler.
TEST_F(Buttons, TheCoolDownSwallowsClicksCloserThanTheIntervalButNotTheirSoundOrAnalytics) {
  struct Case {
    const char* name;
    kiosa::Vec2 at;
    int gapMs;
    Strings calls;
  };
  for (const Case& c : {Case{"200 ms apart", kStart, 200, {"start"}},
                        Case{"exactly the interval apart", kStart, 300, {"start"}},
                        Case{"301 ms apart", kStart, 301, {"start", "start"}},
                        Case{"NoClickCombo", kCombo, 0, {"combo", "combo"}}}) {
    SCOPED_TRACE(c.name);
    MyLayerMain& layer = Layer();
    // These records outlive the layer; without clearing them the expected two would grow from case
    // to case.
    RecordingAudio::Played().clear();
    host->clearRequests();
    ServiceCalls().clear();
    Tap(c.at);
    nowMs += c.gapMs;
    Tap(c.at);
    EXPECT_EQ(layer.calls, c.calls);
    EXPECT_EQ(RecordingAudio::Played(), (Strings{"DefaultBtnClicked", "DefaultBtnClicked"}));
    EXPECT_EQ(Sent("C_Button_Click").size(), 2u);
  }
}

TEST_F(Buttons, TheIntervalComesFromTheSettings) {
  SDKConfig::instance().iClickInterval = 1000;
  MyLayerMain& layer = Layer();
  Tap(kStart);
  nowMs += 900;
  Tap(kStart);
  // Now 1001 ms after the first tap but 101 ms after the swallowed one. The tap is taken, so a
  // swallowed click does not restart the interval.
  nowMs += 101;
  Tap(kStart);
  EXPECT_EQ(layer.calls, (Strings{"start", "start"}));
}

TEST_F(Buttons, TheClickAnalyticsCarryTheWindowAndButtonNamesAndTheDedupEventGoesOnce) {
  MyLayerMain& layer = Layer();
  EXPECT_EQ(layer.gameObject().name(), "MyLayerMain(Clone)");
  Tap(kStart);
  nowMs += 1000;
  Tap(kStart);
  EXPECT_EQ(Sent("C_Button_Click"), (Strings{"MyLayerMain_btn_start", "MyLayerMain_btn_start"}));
  EXPECT_EQ(Sent("C_Button_DedupClick"), (Strings{"MyLayerMain_btn_start once", "MyLayerMain_btn_start once"}))
      << "sent as once per install and label";
}

// The prefix $ClickAudio_ makes the rest of the name the clip, but it has to stand at the very
// start: x$ClickAudio_coin falls back to the default sound. NoClickAudio silences a button from
// the middle or the end of its name.
TEST_F(Buttons, TheClickSoundFollowsTheButtonsName) {
  struct Case {
    const char* name;
    Strings played;
  };
  for (const Case& c : {Case{"btn_start", {"DefaultBtnClicked"}}, Case{"$ClickAudio_coin", {"coin"}},
                        Case{"btn_NoClickAudio", {}}, Case{"ok_NoClickAudio_btn", {}},
                        Case{"x$ClickAudio_coin", {"DefaultBtnClicked"}}}) {
    SCOPED_TRACE(c.name);
    RecordingAudio::Played().clear();
    ui::button_AudioAndMobClick(*UiNode(c.name, Canvas()));
    EXPECT_EQ(RecordingAudio::Played(), c.played);
  }
  RecordingAudio::Played().clear();
  ui::button_AudioAndMobClick(*UiNode("btn_start", Canvas()), false);
  EXPECT_TRUE(RecordingAudio::Played().empty());
}

TEST_F(Buttons, AToggleSendsAnalyticsOnlyWhenSwitchedOnAndItsHandlerTakesTheValue) {
  MyLayerMain& layer = Layer();
  Tap(kMusic);
  nowMs += 1000;
  Tap(kMusic);
  EXPECT_EQ(layer.calls, (Strings{"music on", "music off"}));
  EXPECT_EQ(Sent("C_Button_Click"), (Strings{"MyLayerMain_tog_music"}));
  EXPECT_TRUE(RecordingAudio::Played().empty()) << "a toggle plays no click sound";
}

// The clock stands still between the two taps. Had the first recorded its time, the cool-down
// would have swallowed the second and the failure would be logged once.
TEST_F(Buttons, AFailingHandlerStopsTheClickBeforeItsSoundAndAnalyticsAndRecordsNoTime) {
  MyLayerMain& layer = Layer();
  Tap(kFail);
  Tap(kFail);
  EXPECT_EQ(CountContaining("the handler failed"), 2u) << "each click reached the handler: no time was recorded";
  EXPECT_TRUE(RecordingAudio::Played().empty());
  EXPECT_TRUE(Sent("C_Button_Click").empty());
  EXPECT_TRUE(layer.dBtnClickCollTime.empty());
}

TEST_F(Buttons, OnlyHandlersFlaggedAsClickHandlersAreBound) {
  MyLayerMain& layer = Layer();
  Tap(kPlain);
  EXPECT_TRUE(layer.calls.empty());
  EXPECT_EQ(CountContaining("Tests.MyLayerMain.onClick_btn_plain is not registered as a click handler"), 1u);
}

TEST_F(Buttons, BindingAgainReplacesTheListenerAndKeepsAuthoredOnes) {
  MyLayerMain& layer = Layer();
  kiosa::SceneObject* start = layer.Find("btn_start");
  auto* button = start->getComponent<kiosa::ui::Button>();
  int authored = 0;
  button->onClick().addAuthoredListener([&] { ++authored; });
  ui::button().BindBtn(*start, kiosa::rt::registry().get<MyLayerMain>(), layer);
  Tap(kStart);
  EXPECT_EQ(layer.calls, (Strings{"start"}));
  // This count is what catches a doubled binding: a second listener would run within the same tap,
  // where the cool-down could swallow its call and leave the calls unchanged. Authored listeners
  // are not counted here.
  EXPECT_EQ(button->onClick().listenerCount(), 1u);
  EXPECT_EQ(authored, 1);
}

TEST_F(Buttons, AnalyticsFiltersAndTheStartUpGate) {
  MyLayerMain& layer = Layer();
  ui::button_noMobClick(layer, *layer.Find("btn_start")->getComponent<kiosa::ui::Button>());
  Tap(kStart);
  EXPECT_EQ(layer.calls, (Strings{"start"}));
  EXPECT_TRUE(Sent("C_Button_Click").empty()) << "a filtered button sends nothing";

  nowMs += 1000;
  Tap(kCombo);
  EXPECT_EQ(Sent("C_Button_Click"), (Strings{"MyLayerMain_btn_NoClickCombo"}));
  ui::button_Hide_MobClick();
  Tap(kCombo);
  EXPECT_EQ(Sent("C_Button_Click").size(), 1u) << "analytics switched off";

  ui::button().bOpenMobClick = true;
  zun::SetbInitComplete(false);
  Tap(kCombo);
  EXPECT_EQ(Sent("C_Button_Click").size(), 1u) << "no analytics before start-up has finished";
  // One start and three combos: the filter, the switch and the start-up gate hold back analytics,
  // not handlers.
  EXPECT_EQ(layer.calls.size(), 4u);
}

TEST_F(Buttons, AButtonWithoutAnOwnerSendsNoAnalytics) {
  ui::button_AudioAndMobClick(*UiNode("orphan", Canvas()));
  EXPECT_TRUE(Sent("C_Button_Click").empty());
  EXPECT_EQ(RecordingAudio::Played(), (Strings{"DefaultBtnClicked"}));
}

TEST_F(Buttons, TheModuleIsCreatedOnFirstUseAndForgottenAtShutdown) {
  TButton& first = ui::button();
  first.bOpenMobClick = false;
  ModuleEntry::ShutdownModule<TButton>();
  // The false set above is gone, so the accessor does not keep the old object. The reference taken
  // before the shutdown must not be used any more.
  EXPECT_TRUE(ui::button().bOpenMobClick) << "a new module with fresh tables";
}

}  // namespace
}  // namespace Zun::Testing

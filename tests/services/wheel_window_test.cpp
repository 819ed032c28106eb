// The circular prize wheel window over the real wheel module, wallet, ads simulation and window
// module, with the packaged template: sector layout, spins, payout timing, countdown and buttons.

#include <cmath>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/audio/i_audio_common.h"
#include "content/image/register_image_types.h"
#include "engine/anim/tween_manager.h"
#include "engine/ui/input_injector.h"
#include "engine/ui/rect_transform.h"
#include "services/pay/i_pay_common.h"
#include "services/wheel/notify_dial_circle.h"
#include "tests/services/wheel_fixture.h"
#include "ui/window/i_window_form.h"

namespace Zun::Testing {
namespace {

// Plays the wheel window as a user would: it is opened through the module, a tap starts a tween on
// the grid node, and the prize is credited some real time after that tween ends. Open and Shown
// bring the window up, Tap and Click reach its buttons, and RunSpin steps frames until the tween
// is gone. Tests that depend on a spin's length set its minimum and maximum time to the same value
// first. Balances are read before the tap, because the wallet's credit arrives later still.
class WheelWindowTest : public WheelTest {
 protected:
  void SetUp() override {
    WheelTest::SetUp();
    // The stand-in audio module answers by name only: zun::audio() finds no sound player.
    kiosa::rt::registry().add<IAudioCommon>("Zun.IAudioCommon").interface();
    // The window loads its template from the test's content folder, so the packaged prefab and
    // sprites are copied there before anything starts.
    for (const char* folder : {"prefab/module/dialTurn", "sprite"}) {
      content.mkdir(folder);
      std::filesystem::copy(std::filesystem::path(ZUN_ASSETS_DIR) / folder, content.dir() / folder,
                            std::filesystem::copy_options::recursive);
    }
    // The sectors are 45, 45 and 90 degrees wide with equal weights, so a test that needs a
    // certain sector drawn brings its own rows.
    UseRows({PrizeRow(1, 1, 45, "gold", 100, 1), PrizeRow(2, 2, 45, "diamond", 5, 1),
             PrizeRow(3, 3, 90, "gold", 300, 1)});
  }
  void RegisterServices(kiosa::rt::Registry& r) override {
    AdsTest::RegisterServices(r);
    registerImageTypes(r);
  }

  /// Starts the framework and opens wheel 0, its free spin due when `free`; the fade has ended on
  /// return.
  NotifyDialCircle& Open(bool free = false) {
    Start();
    // Moving the start of the interval back by its full 120 s makes the spin due without touching
    // the clock.
    if (free) wheel().GetLocalData(0)->iFreeTime -= 120;
    wheel().ShowDailTurn(0);
    Run(0.5f);
    return Shown();
  }
  /// The open wheel window, after as many frames as its opening takes (none once it is open).
  NotifyDialCircle& Shown() {
    IWindowForm* form = windows->GetShowWindow("NotifyDialCircle");
    // The wait is limited to 30 frames so that a window that never opens fails the test instead of
    // hanging it.
    for (int i = 0; i < 30 && !form; ++i) {
      Frames(1, kFrame);
      form = windows->GetShowWindow("NotifyDialCircle");
    }
    // The result is a reference and can't be null, so a missing window ends the test by an
    // exception.
    if (!form) throw std::runtime_error("the wheel window did not open");
    return *dynamic_cast<NotifyDialCircle*>(form->Logic());
  }
  /// A click handler of the window called by name, as its button would.
  static void Click(NotifyDialCircle& w, const std::string& handler) {
    // Calls the handler through the registry, past the pointer and the button's own state, which
    // lets a test reach the handler's guard while the button is hidden. The name must be that of a
    // registered method, as the first match is taken.
    const kiosa::rt::ObjectRef target = kiosa::rt::registry().ref(&w);
    target.cls->findMethods(handler).front()->invoke(target, std::span<const kiosa::rt::Value>());
  }
  /// A pointer press and release on the node's centre.
  void Tap(kiosa::SceneObject& node) {
    const kiosa::Vec3 at = node.transform().position();
    kiosa::ui::InputInjector input{player};
    // Press and release each get a frame of their own, so that the input system sees them as two
    // steps.
    input.pointerDown({at.x, at.y});
    Frames(1, kFrame);
    input.pointerUp({at.x, at.y});
    Frames(1, kFrame);
  }
  static float Z(const NotifyDialCircle& w) { return w.node_grid->transform().localEulerAngles().z; }
  std::vector<float> Angles(const NotifyDialCircle& w) {
    std::vector<float> out;
    for (const auto& s : w.lGroup_angle) out.push_back(s.angle);
    return out;
  }
  std::string CountText(const NotifyDialCircle& w, int group) {
    kiosa::Transform* t = w.node_grid->transform().find("$group" + std::to_string(group) + "/text_name");
    return t ? t->gameObject().getComponent<kiosa::ui::Text>()->text() : "<none>";
  }
  /// Runs frames until the spin's tween has ended (at most `seconds`).
  void RunSpin(NotifyDialCircle& w, float seconds = 5) {
    // The limit lies above the 2 s and 3 s spins set by the tests; if it is reached the function
    // just returns, and the caller's checks have to notice.
    for (float t = 0; t < seconds && kiosa::tweens().countTweensOf(*w.node_grid) > 0; t += kFrame) Frames(1, kFrame);
  }
};

TEST_F(WheelWindowTest, SectorsAreLaidOutClockwiseFromTheFirstNodeWithTheirCounts) {
  UseRows({PrizeRow(1, 1, 45, "gold", 1, 1), PrizeRow(2, 2, 45, "diamond", 5, 1), PrizeRow(3, 3, 90, "gold", 300, 1)});
  NotifyDialCircle& w = Open();
  // Neighbouring centres lie half of both widths apart, clockwise being negative: 0 - (22.5 +
  // 22.5) = -45, then -45 - (22.5 + 45) = -112.5.
  EXPECT_EQ(Angles(w), (std::vector<float>{0, -45, -112.5f}));
  EXPECT_EQ(CountText(w, 1), "") << "a single prize shows no count";
  EXPECT_EQ(CountText(w, 2), "x5");
  EXPECT_EQ(CountText(w, 3), "x300");
  EXPECT_FALSE(Logged(kiosa::LogType::Error, "DialCircle"));
}

TEST_F(WheelWindowTest, ASpinStopsInsideTheDrawnSectorAndPaysHalfASecondOfRealTimeLater) {
  UseRows({PrizeRow(1, 1, 45, "gold", 100, 0), PrizeRow(2, 2, 45, "diamond", 5, 0), PrizeRow(3, 3, 90, "gold", 300, 1)});
  NotifyDialCircle& w = Open(true);
  // Equal bounds fix the spin at 3 s, which the target computed below relies on.
  w.fPlay_ani_time_min = w.fPlay_ani_time_max = 3;
  const double gold = zun::pay()->GetGold();
  Tap(w.btn_free_turn->gameObject());
  ASSERT_TRUE(w.bIs_playing);
  EXPECT_FALSE(w.btn_return->activeSelf()) << "no way out while the wheel turns";
  RunSpin(w);
  // Sector 3 is drawn (the only weight): centre -112.5, width 90, so the jitter is at most 44.
  const float target = w.SpinTargetZ();
  // 3 s at 3 turns a second is 9 turns, or -3240 degrees; adding 112.5 brings the centre of sector
  // 3 under the pointer. The jitter stays a degree short of the sector's half width of 45.
  EXPECT_NEAR(target, -3240 + 112.5f, 44.0f) << "the kept target of a 3 s spin at speed 3";
  // The node reports its angle within 0 to 360. Without jitter the target is -3127.5, its quotient
  // by 360 rounds down to -9, and -3127.5 + 3240 gives 112.5.
  EXPECT_FLOAT_EQ(Z(w), target - 360 * std::floor(target / 360)) << "the read-back is the target within one turn";
  // The index counts from 0, so sector 3 is index 2.
  EXPECT_EQ(w.SectorAt(Z(w)), 2) << "the pointer stands on the drawn sector";
  EXPECT_TRUE(w.lGroup_angle[2].cursorNode->activeSelf());

  Frames(1, kFrame);
  EXPECT_TRUE(w.bIs_playing) << "not paid yet";
  // Together with the frame above this passes the half second after which the prize is handed
  // over.
  Run(0.55f);
  EXPECT_FALSE(w.bIs_playing);
  EXPECT_EQ(w.iDial_play_mode, DialPlayMode::none);
  Run(0.4f);  // the wallet's credit
  EXPECT_EQ(zun::pay()->GetGold(), gold + 300);
  EXPECT_EQ(wheel().GetLocalData(0)->iFreeGain, 1);
  EXPECT_TRUE(w.btn_return->activeSelf());
}

TEST_F(WheelWindowTest, TheSpinRunsOnGameTimeAndThePayoutDelayAndCountdownOnRealTime) {
  NotifyDialCircle& w = Open(true);
  w.fPlay_ani_time_min = w.fPlay_ani_time_max = 2;
  const double gold = zun::pay()->GetGold(), diamond = zun::pay()->GetDiamond();
  Tap(w.btn_free_turn->gameObject());
  // At time scale 0 game time stands still while real time goes on, which separates the two
  // clocks.
  player.setTimeScale(0);
  Run(1.2f);
  EXPECT_GT(kiosa::tweens().countTweensOf(*w.node_grid), 0) << "a paused game holds the wheel";
  player.setTimeScale(1);
  RunSpin(w);
  // The pause now covers the payout delay, so a payout that waited on game time would never come.
  player.setTimeScale(0);
  Run(0.6f);
  EXPECT_FALSE(w.bIs_playing) << "the payout came on real time";
  Run(0.4f);
  // The rows have equal weights, so the prize isn't known; the sum grows by 100, 5 or 300
  // whichever one is drawn.
  EXPECT_NE(zun::pay()->GetGold() + zun::pay()->GetDiamond(), gold + diamond);
}

TEST_F(WheelWindowTest, HidingDuringThePayoutDelayPaysNothingAndUsesNoFreeSpin) {
  NotifyDialCircle& w = Open(true);
  w.fPlay_ani_time_min = w.fPlay_ani_time_max = 2;
  const double gold = zun::pay()->GetGold(), diamond = zun::pay()->GetDiamond();
  Tap(w.btn_free_turn->gameObject());
  RunSpin(w);
  // The window is hidden 0.2 s into the half-second delay, when the spin has ended but nothing has
  // been credited.
  Run(0.2f);
  w.Hide();
  Run(1.5f);
  EXPECT_EQ(zun::pay()->GetGold(), gold);
  EXPECT_EQ(zun::pay()->GetDiamond(), diamond);
  EXPECT_EQ(wheel().GetLocalData(0)->iFreeGain, 0);
  // The free spin is used up by the credit and not by the tap, so it is still there for the next
  // opening.
  EXPECT_TRUE(wheel().IsFree(0));
}

TEST_F(WheelWindowTest, TheCountdownShowsOnceAtOnceThenEverySecondAndDecidesAfreshAtZero) {
  Start();
  wheel().GetLocalData(0)->iFreeTime += 5;  // the next free spin is 125 s away
  wheel().ShowDailTurn(0);
  // Open isn't used here, since the half second it runs for the fade would already move the
  // countdown.
  NotifyDialCircle& w = Shown();
  const auto text = [&] { return w.FreeTimeText()->text(); };
  EXPECT_EQ(text(), "02:05");
  Frames(1, kFrame);
  EXPECT_EQ(text(), "02:04") << "the tick's first run is due at once";
  Frames(1, kFrame);
  EXPECT_EQ(text(), "02:04");
  player.setTimeScale(0);
  // The clock read by the module stands still in this test unless it is advanced by hand; the
  // window counts its own seconds down.
  Run(1.0f);
  EXPECT_EQ(text(), "02:03") << "the countdown ticks on real time";
  player.setTimeScale(1);
  EXPECT_FALSE(w.btn_free_turn->interactable());

  // The count runs out while the clock says the time has not come: the window counts again.
  int steps = 0;
  while (text() != "02:05" && steps++ < 4 * 130) Frames(1, 0.25f);
  // At zero the window asks the module again, and with the clock unmoved the answer is still 125
  // s.
  EXPECT_EQ(text(), "02:05");
  EXPECT_FALSE(w.btn_free_turn->interactable());

  // The text follows the window's own count, so the second wait has to run that count down again
  // before the moved clock is noticed.
  AdvanceClock(125);
  steps = 0;
  while (!text().empty() && steps++ < 4 * 130) Frames(1, 0.25f);
  EXPECT_EQ(text(), "");
  EXPECT_TRUE(w.btn_free_turn->interactable());
}

TEST_F(WheelWindowTest, FromOneHourUpTheCountdownShowsTheHours) {
  Start();
  // The interval adds 120 s, so the remaining time is 3661 s: one hour, one minute and one second.
  wheel().GetLocalData(0)->iFreeTime += 3600 + 61 - 120;
  wheel().ShowDailTurn(0);
  EXPECT_EQ(Shown().FreeTimeText()->text(), "01:01:01");
}

TEST_F(WheelWindowTest, TheVideoButtonSpinsOnceTheVideoWasWatchedAndNotWhileASpinRuns) {
  NotifyDialCircle& w = Open();
  Tap(w.btn_ad_free_turn->gameObject());
  Run(1.5f);  // the simulated video
  ASSERT_TRUE(w.bIs_playing);
  EXPECT_EQ(w.iDial_play_mode, DialPlayMode::video);
  EXPECT_FALSE(w.btn_ad_free_turn->gameObject().activeInHierarchy()) << "the buttons are hidden while it turns";
  const float target = w.SpinTargetZ();
  // The handlers are called by name because the hidden buttons can't be tapped, which leaves the
  // running spin as the thing that must refuse them.
  Click(w, "onClick_btn_ad_free_turn");
  Click(w, "onClick_btn_free_turn");
  // Long enough for a second simulated video to finish, so a spin it started would have changed
  // the target.
  Run(1.5f);
  EXPECT_EQ(w.SpinTargetZ(), target) << "neither spin button started another spin";
  RunSpin(w);
  Run(1);
  EXPECT_EQ(wheel().GetLocalData(0)->iAdGain, 1);
  EXPECT_EQ(wheel().GetLocalData(0)->iFreeGain, 0);
}

TEST_F(WheelWindowTest, ADrawnSectorThatIsNotLaidOutIsPaidAtOnceWithoutASpin) {
  // The template has no node for sector 9, and row 2 holds the sole weight, so the draw must land
  // on the sector that can't be shown.
  UseRows({PrizeRow(1, 1, 45, "gold", 100, 0), PrizeRow(2, 9, 45, "gold", 70, 1)});
  NotifyDialCircle& w = Open(true);
  EXPECT_TRUE(Logged(kiosa::LogType::Error, "DialCircle转盘缺少$group9"));
  ASSERT_EQ(w.lGroup_angle.size(), 1u);
  const double gold = zun::pay()->GetGold();
  Tap(w.btn_free_turn->gameObject());
  // No spin and no payout delay follow; the time run next is for the wallet's credit.
  EXPECT_FALSE(w.bIs_playing);
  Run(0.5f);
  EXPECT_EQ(zun::pay()->GetGold(), gold + 70);
}

}  // namespace
}  // namespace Zun::Testing

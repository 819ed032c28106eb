// The editor's simulation of ads on the virtual clock with a fixed seed: the overlays' windows of
// time, the hand-back wait, the banner strip, the ads switch and the switch that shows nothing.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kernel/settings/sdk_config.h"
#include "services/ads/simulation_banner.h"
#include "services/ads/simulation_tool.h"
#include "tests/services/ads_fixture.h"

namespace Zun::Testing {
namespace {

// Fixture for ads simulated in the editor, started anew for each test. Times are read from the
// virtual clock after each frame, so they are exact only to about a frame, and the tolerances
// below are given in frames.
class EditorAds : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    Start();
  }
  /// When the overlay opened and closed and when `done` was first true, stepping up to 2 s.
  struct Timeline {
    // An empty value means that the moment never came, so the tests assert all three before they
    // read them.
    std::optional<double> shown, hidden, done;
  };
  // Times are relative to the call, and only the first occurrence of each is kept. The loop does
  // not stop when `done` is true, because the overlay may still be open then. `done` is called in
  // every frame, so a test can also use it to look at the overlay while it is up.
  Timeline Follow(const std::function<bool()>& done) {
    Timeline t;
    const double start = Now();
    for (int i = 0; i < 200; ++i) {
      Frames(1, kFrame);
      const double at = Now() - start;
      if (Overlay() && !t.shown) t.shown = at;
      if (!Overlay() && t.shown && !t.hidden) t.hidden = at;
      if (done() && !t.done) t.done = at;
    }
    return t;
  }
  Simulation_Banner& banner() { return *ModuleEntry::GetModuleInternal<Simulation_Banner>(); }
};

TEST_F(EditorAds, ARewardedVideoBlocksClicksForItsOverlayAndPaysAfterAShortHandBack) {
  bool granted = false;
  ads().ShowVideoAd([&] { granted = true; }, nullptr);
  // The start is announced within the request, before any frame has run.
  EXPECT_EQ(heard, std::vector<std::string>{"AD_Reward_Start"});
  bool looked = false;
  const Timeline t = Follow([&] {
    // Looks once only, in the first frame that has an overlay, as the overlay is gone by the time
    // Follow returns.
    if (kiosa::SceneObject* overlay = Overlay(); overlay && !looked) {
      looked = true;
      EXPECT_EQ(overlay->child(0)->getComponent<kiosa::ui::Image>()->color(), (kiosa::Color{1, 1, 1, 0.7f}));
      // Compares the beginning only, so whatever follows these words is left open.
      EXPECT_EQ(overlay->child(0)->child(0)->getComponent<kiosa::ui::Text>()->text().rfind("模拟激励广告", 0), 0u);
    }
    return granted;
  });
  ASSERT_TRUE(t.shown && t.hidden && t.done);
  // The wait before the overlay is drawn at random, below half a second.
  EXPECT_LT(*t.shown, 0.5 + kFrame);
  EXPECT_NEAR(*t.hidden - *t.shown, 0.7, 1.5 * kFrame);
  // The reward may be seen up to a frame before the overlay is seen to close, but not while it
  // still has time to run.
  EXPECT_GE(*t.done, *t.hidden - kFrame);
  EXPECT_LT(*t.done - *t.hidden, 0.15 + kFrame);
  EXPECT_EQ(ads().GetAdsCount(true, true), 1);
}

TEST_F(EditorAds, NothingUnderTheOverlayCanBeClickedUntilItsTimeIsUp) {
  // The button fills the 800 by 600 area, so the taps at its centre would reach it whenever
  // nothing lies above.
  kiosa::SceneObject* face = UiNode("Face", Canvas(), {0, 0, 800, 600});
  face->addComponent<kiosa::ui::Image>();
  std::vector<double> clicks;
  face->addComponent<kiosa::ui::Button>()->onClick().addListener([&] { clicks.push_back(Now()); });
  kiosa::ui::InputInjector input{player};
  const double start = Now();
  bool granted = false;
  ads().ShowVideoAd([&] { granted = true; }, nullptr);
  std::optional<double> hidden;
  bool shown = false;
  for (int i = 0; i < 150; ++i) {
    // Taps go on through the wait, the overlay and the time after it, so the first click recorded
    // marks the end of the blocking.
    input.tap({400, 300});
    Frames(1, kFrame);
    // Needed because there is no overlay before it opens either; without this the first frame
    // would pass for its end.
    shown |= Overlay() != nullptr;
    if (shown && !Overlay() && !hidden) hidden = Now();
  }
  ASSERT_TRUE(hidden);
  ASSERT_FALSE(clicks.empty());
  EXPECT_GE(clicks.front(), *hidden - 1e-6) << "blocked from the request until the overlay's end";
  EXPECT_LE(clicks.front() - *hidden, 4 * kFrame) << "a tap takes a few frames to land";
  // The longest wait, the 0.7 seconds of the overlay and two frames for sampling.
  EXPECT_LT(*hidden - start, 0.5 + 0.7 + 2 * kFrame);
}

TEST_F(EditorAds, TheWaitsFollowTheSeed) {
  auto waits = [this](uint64_t seed) {
    // The seed is set and the modules are then started again, so that each run begins from the
    // same state and not partway through a sequence of waits.
    Simulation_Common::SetSeed(seed);
    ModuleEntry::Shutdown();
    Start();
    std::vector<double> out;
    for (int n = 0; n < 3; ++n) {
      bool granted = false;
      ads().ShowVideoAd([&] { granted = true; }, nullptr);
      const Timeline t = Follow([&] { return granted; });
      if (!t.shown || !t.hidden || !t.done) {
        ADD_FAILURE() << "no overlay or no success";
        return out;
      }
      // Keeps the two waits of each video, before the overlay and after it, so three videos give
      // six numbers.
      out.push_back(*t.shown);
      out.push_back(*t.done - *t.hidden);
    }
    return out;
  };
  const std::vector<double> first = waits(7);
  // Exact equality of doubles holds because the clock is virtual and moves in fixed steps.
  EXPECT_EQ(waits(7), first);
  EXPECT_NE(waits(8), first);
}

TEST_F(EditorAds, AnInterstitialShowsItsOverlayFor0_8Seconds) {
  std::vector<bool> answers;
  ads().ShowFullscreenAds([&](bool ok) { answers.push_back(ok); }, false, false);
  EXPECT_EQ(heard, std::vector<std::string>{"AD_Fullscreen_Start"});
  const Timeline t = Follow([&] { return !answers.empty(); });
  ASSERT_TRUE(t.shown && t.hidden && t.done);
  // No wait here, unlike the video: the overlay is up after the first frame.
  EXPECT_LE(*t.shown, kFrame + 1e-6);
  EXPECT_NEAR(*t.hidden - *t.shown, 0.8, 1.5 * kFrame);
  EXPECT_LT(*t.done - *t.hidden, 0.15 + kFrame);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(EditorAds, WithAdsDisabledAnInterstitialAnswersFalseAtOnceUnlessTheSwitchIsIgnored) {
  ads().SetEnableAd(false);
  std::vector<bool> answers;
  ads().ShowFullscreenAds([&](bool ok) { answers.push_back(ok); }, false, false);
  // The answer is there before a frame has run, so a caller must be ready to be called back inside
  // its own request.
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(Overlay());
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "AD_Fullscreen_Start"), 0);

  // The last argument makes the request ignore the switch, which is still off.
  ads().ShowFullscreenAds([&](bool ok) { answers.push_back(ok); }, false, true);
  const Timeline t = Follow([&] { return answers.size() == 2; });
  EXPECT_TRUE(t.shown);
  // Both answers are kept in order: the refusal first, then the interstitial that was shown.
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(EditorAds, WithAdsDisabledAVideoStillShowsAndIsHandedBackAtTheOverlaysEnd) {
  ads().SetEnableAd(false);
  Frames(1, kFrame);
  bool granted = false;
  ads().ShowVideoAd([&] { granted = true; }, nullptr);
  const Timeline t = Follow([&] { return granted; });
  ASSERT_TRUE(t.shown && t.hidden && t.done);
  // The switch does not stop a rewarded video, but the random wait of up to 0.15 seconds is left
  // out.
  EXPECT_NEAR(*t.done, *t.hidden, kFrame + 1e-6) << "no hand-back wait";
}

TEST_F(EditorAds, ASimulationThatEndsAfterTheModulesShutdownAnswersNobody) {
  bool granted = false;
  std::vector<bool> answers;
  ads().ShowVideoAd([&] { granted = true; }, nullptr);
  ads().ShowFullscreenAds([&](bool ok) { answers.push_back(ok); }, false, false);
  // Shut down while both simulations are still running, so their ends find no module to report to.
  ModuleEntry::ShutdownModule<AdsCommon>();
  // Longer than the longest video, 0.5 + 0.7 + 0.15 = 1.35 seconds, so that a late callback would
  // have come by now.
  Run(1.5f);
  EXPECT_FALSE(granted);
  EXPECT_TRUE(answers.empty());
}

TEST_F(EditorAds, APaymentShowsItsOverlayFor0_8SecondsAfterAShortWait) {
  bool paid = false;
  // Goes to the simulation module itself, as payments are not part of the ads interface used
  // elsewhere here.
  ModuleEntry::GetModuleInternal<Simulation_Common>()->SimulatePaying([&] { paid = true; });
  std::string hint;
  const Timeline t = Follow([&] {
    // The text is read while the overlay is up, and once only; the loop outlives the overlay.
    if (kiosa::SceneObject* overlay = Overlay(); overlay && hint.empty())
      hint = overlay->child(0)->child(0)->getComponent<kiosa::ui::Text>()->text();
    return paid;
  });
  ASSERT_TRUE(t.shown && t.hidden && t.done);
  EXPECT_EQ(hint.rfind("模拟支付中", 0), 0u);
  EXPECT_LT(*t.shown, 0.5 + kFrame);
  EXPECT_NEAR(*t.hidden - *t.shown, 0.8, 1.5 * kFrame);
  EXPECT_NEAR(*t.done, *t.hidden, kFrame + 1e-6) << "no hand-back for payments";
}

TEST_F(EditorAds, AClickHideOverlayStaysUntilItIsTapped) {
  int clicked = 0;
  // The simulation is a routine, so it has to be run by a live component, here the manager.
  zun::instance()->startRoutine(Simulation_Common::SimulateClickHide(0.2f, "tap", [&] { ++clicked; }));
  Run(0.1f);
  EXPECT_EQ(Mask(0), nullptr) << "not before its delay";
  // Now at 0.3 seconds in all, past the delay of 0.2.
  Run(0.2f);
  kiosa::SceneObject* mask = Mask(0);
  ASSERT_NE(mask, nullptr);
  Run(2.0f);
  // The same object is compared, so an overlay closed and opened again would not pass.
  EXPECT_EQ(Mask(0), mask) << "no time limit";
  kiosa::ui::InputInjector input{player};
  input.tap({400, 300});
  Run(0.1f);
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(Mask(0), nullptr);
}

TEST_F(EditorAds, TheBannerStripSpansTheScreenAtTheBottomOrTheTop) {
  ads().ShowBanner(1);
  kiosa::SceneObject* strip = banner().Root();
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->activeSelf());
  EXPECT_EQ(strip->name(), "Banner");
  EXPECT_EQ(strip->parent()->name(), "SimulationCanvas");
  EXPECT_EQ(strip->getComponent<kiosa::ui::Canvas>()->sortingOrder(), 30500);
  ASSERT_EQ(strip->children().size(), 2u);
  auto* image = strip->child(0)->getComponent<kiosa::ui::Image>();
  auto* text = strip->child(1)->getComponent<kiosa::ui::Text>();
  EXPECT_EQ(image->color(), (kiosa::Color{0, 0, 1, 0.3f}));
  // Neither the image nor the text takes clicks, so the strip does not block what lies under it.
  EXPECT_FALSE(image->raycastTarget());
  EXPECT_EQ(text->text(), "模拟横幅");
  EXPECT_EQ(text->fontSize(), 60);
  EXPECT_EQ(text->color(), (kiosa::Color{1, 0, 0, 0.5f}));
  EXPECT_FALSE(text->raycastTarget());

  struct Place {
    kiosa::Vec2 anchorMin, anchorMax, pivot, offsetMin, offsetMax;
  };
  // Anchors from 0 to 1 across stretch the strip over the full width at any screen size. Both
  // vertical anchors lie on the same edge, so the offsets alone give the height of 100: upwards
  // from the bottom, or downwards from the top.
  const Place bottom{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}};
  const Place top{{0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 0}};
  auto expectPlace = [&](const Place& p) {
    // The image and the text must move together, so both children are compared.
    for (const auto& child : strip->children()) {
      const auto& rect = static_cast<const kiosa::ui::RectTransform&>(child->transform());
      EXPECT_EQ(rect.anchorMin(), p.anchorMin);
      EXPECT_EQ(rect.anchorMax(), p.anchorMax);
      EXPECT_EQ(rect.pivot(), p.pivot);
      EXPECT_EQ(rect.offsetMin(), p.offsetMin);
      EXPECT_EQ(rect.offsetMax(), p.offsetMax);
    }
  };
  expectPlace(bottom);
  // The first argument chooses the edge: 2 is the top, 0 the bottom. The strip already shown is
  // moved, not made again.
  ads().SetBannerPosition(2, 1);
  expectPlace(top);
  EXPECT_TRUE(banner().bTop);
  ads().SetBannerPosition(0, 1);
  expectPlace(bottom);
  ads().HideBanner(1);
  // Hiding only deactivates the strip, so the pointer taken above is still valid.
  EXPECT_FALSE(strip->activeSelf());
}

TEST_F(EditorAds, NothingIsShownWhenTheSimulationIsSwitchedOff) {
  // With the switch on, requests succeed at once without an overlay. No frame runs before the
  // checks on the video, the interstitial and the payment, so each callback must come inside its
  // own call.
  SDKConfig::instance().bNoShowSimulation = true;
  bool granted = false;
  ads().ShowVideoAd([&] { granted = true; }, nullptr);
  EXPECT_TRUE(granted) << "completed inside the request";
  std::vector<bool> answers;
  ads().ShowFullscreenAds([&](bool ok) { answers.push_back(ok); }, false, false);
  EXPECT_EQ(answers, std::vector<bool>{true});
  bool paid = false;
  ModuleEntry::GetModuleInternal<Simulation_Common>()->SimulatePaying([&] { paid = true; });
  EXPECT_TRUE(paid);
  ads().ShowBanner(1);
  // The strip is still created but stays inactive, so Root() can be used even then.
  EXPECT_FALSE(banner().Root()->activeSelf());
  // One frame, to catch an overlay that opens late.
  Frames(1, kFrame);
  EXPECT_FALSE(Overlay());
}

}  // namespace
}  // namespace Zun::Testing

// The level window: ammo and its reload, the crosshair's drag and its aim ray, restart with its
// interstitial chance, the first level's hand, and a level whose map cannot be shown.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/config/shop_table.h"
#include "content/language/i_language_common.h"
#include "engine/core/player.h"
#include "engine/ui/event_data.h"
#include "engine/ui/pointer_input.h"
#include "engine/render/text_3d.h"
#include "game/level/prefab_gun.h"
#include "game/state/config_anhievement.h"
#include "game/state/config_grid_info.h"
#include "game/windows/open_window.h"
#include "kernel/utils/t_math.h"
#include "tests/game/level/level_window_fixture.h"

namespace game_test {
namespace {

using kiosa::ui::InputEvent;

// Plays levels and checks what the window shows against the state in map_manager. Apart from the
// last test, each begins with Play(), which waits for the map to run. Input takes two ways: Push()
// queues pointer events that the next Frames() delivers, or a test calls onDrag(), updateSight()
// or OnUpdate() itself to control the exact step. The ammo count, the reload flag and the
// due-interstitial flag live in the manager, so tests set them there and then call the window's
// method that acts on them.
class LevelWindow : public LevelWindowTest {
 protected:
  static void Push(InputEvent::Kind kind, kiosa::Vec2 at) {
    kiosa::ui::PointerInput::get().push({.kind = kind, .pointerId = kiosa::ui::kMouseLeftId, .position = at});
  }
  static kiosa::Vec2 Centre() {
    const kiosa::ScreenInfo& screen = kiosa::Player::current().screen();
    return {static_cast<float>(screen.width) / 2, static_cast<float>(screen.height) / 2};
  }
  // Returns the run of dots at the end: in "Loading.." the last other character is at 6, so the
  // text from 7 comes back. With nothing but dots, npos + 1 wraps to 0 and the whole text is
  // returned.
  static std::string Dots(const MyLayerGame& game) {
    const std::string& text = game.txt_hint->text();
    return text.substr(text.find_last_not_of('.') + 1);
  }
};

TEST_F(LevelWindow, AVolleyPastEmptyShowsNoneLeftAndStartsOneReloadThatBlocksFiring) {
  MyLayerGame& game = Play();
  const int capacity = Manager().bullet_max_count;
  ASSERT_GT(capacity, 1);
  EXPECT_EQ(game.txt_bullet->text(), std::to_string(capacity) + "/" + std::to_string(capacity));
  EXPECT_FLOAT_EQ(game.image_bullet->fillAmount(), 1.0f);
  prefab_gun& gun = *prefab_gun::instance();
  gun.shopTable = std::make_shared<Zun::cfg::ShopTable>(1, 1, 0, 0, 1, 1, capacity, 0.1f, 3);
  gun.shot_interval = 0.1f;
  Manager().cur_bullet_count = 1;
  gun.shootBullet();
  // A volley takes three rounds even when one is left: 1 - 3 = -2. The count stays negative until
  // the reload ends, so the label has to show 0 in its place.
  EXPECT_EQ(Manager().cur_bullet_count, -2);
  EXPECT_EQ(game.txt_bullet->text(), "0/" + std::to_string(capacity));
  EXPECT_TRUE(Manager().bLoading_bullet);
  // Held through half the reload, then released: nothing fires.
  Push(InputEvent::Kind::PointerDown, Centre());
  Frames(30);
  Push(InputEvent::Kind::PointerUp, Centre());
  Frames(1);
  EXPECT_EQ(Manager().cur_bullet_count, -2);
  EXPECT_TRUE(game.node_hint->activeSelf());
  EXPECT_GT(game.image_bullet->fillAmount(), 0.4f) << "the bar shows the reload's progress";
  StepUntil([] { return !map_manager::instance()->bLoading_bullet; }, 60);
  EXPECT_EQ(Manager().cur_bullet_count, capacity);
  EXPECT_EQ(game.txt_bullet->text(), std::to_string(capacity) + "/" + std::to_string(capacity));
  EXPECT_FALSE(game.node_hint->activeSelf());
  // The press held during the reload must not start another one, which would play the sound again.
  EXPECT_EQ(Starts("loadingBullet"), 1);
}

TEST_F(LevelWindow, TheHintGainsADotEveryFourSixteenthsAndTheReloadEndsOnTheSeventeenth) {
  MyLayerGame& game = Play();
  // Clears the dots and the timer so that update 1 below begins a reload at zero.
  game.sLoding.clear();
  game.cur_loading_interval = 0;
  Manager().cur_bullet_count = 0;
  game.updateBullet();
  ASSERT_TRUE(Manager().bLoading_bullet);
  std::vector<int> dotUpdates;
  std::string last;
  for (int update = 1; update <= 16; ++update) {
    // 1/16 is exact in binary, so the sums have no rounding: a dot comes at each 0.25 s, and after
    // 16 updates exactly 1 s has passed with the reload still on.
    game.OnUpdate(1.0f / 16, 1.0f / 16);
    if (Dots(game) != last) dotUpdates.push_back(update);
    last = Dots(game);
    EXPECT_TRUE(Manager().bLoading_bullet) << "update " << update;
  }
  EXPECT_EQ(dotUpdates, (std::vector<int>{4, 8, 12, 16}));
  EXPECT_EQ(last, "....");
  EXPECT_EQ(game.txt_hint->text(), Zun::zun::language()->Get("LoadingBullets") + "....");
  // The magazine is not filled bit by bit; it goes from 0 to full when the reload ends.
  EXPECT_EQ(Manager().cur_bullet_count, 0);
  game.OnUpdate(1.0f / 16, 1.0f / 16);
  EXPECT_FALSE(Manager().bLoading_bullet);
  EXPECT_EQ(Manager().cur_bullet_count, Manager().bullet_max_count);
  EXPECT_FALSE(game.node_hint->activeSelf());
}

TEST_F(LevelWindow, ThePressAndDragMoveTheCrosshairByThePointersMovement) {
  MyLayerGame& game = Play();
  const kiosa::Vec3 before = game.image_sight->position();
  Push(InputEvent::Kind::PointerDown, Centre());
  Push(InputEvent::Kind::PointerMove, Centre() + kiosa::Vec2{10, -20});
  // Both moves are queued before the one frame below and must add up: (10, -20) and then (3, 0)
  // make (13, -20).
  Push(InputEvent::Kind::PointerMove, Centre() + kiosa::Vec2{13, -20});
  Frames(1);
  EXPECT_TRUE(game.bMoving);
  EXPECT_NEAR(game.image_sight->position().x, before.x + 13, 1e-3);
  EXPECT_NEAR(game.image_sight->position().y, before.y - 20, 1e-3);
  Push(InputEvent::Kind::PointerUp, Centre() + kiosa::Vec2{13, -20});
  Frames(1);
  EXPECT_FALSE(game.bMoving);
  kiosa::ui::PointerEventData e;
  e.delta = {50, 0};
  game.onDrag(e);
  EXPECT_NEAR(game.image_sight->position().x, before.x + 13, 1e-3) << "no move without a press";
}

TEST_F(LevelWindow, TheCrosshairStopsItsHalfSizeTimesItsScaleInsideEachEdge) {
  MyLayerGame& game = Play();
  kiosa::Transform& sight = *game.image_sight;
  // Different scales for x and y reveal a limit that uses the wrong axis.
  sight.setLocalScale({1.5f, 2.5f, 1});
  const kiosa::Vec3 s = sight.lossyScale();
  const kiosa::ScreenInfo& screen = kiosa::Player::current().screen();
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  struct Case {
    kiosa::Vec2 delta;
    float x, y;
  };
  // The half size is 37, so a world scale of 1.5 would keep the crosshair's centre 55.5 pixels
  // from the edge. The last case stays within the limits and moves by its full delta.
  const Case cases[] = {
      {{-5000, 0}, 37 * s.x, h / 2},     {{5000, 0}, w - 37 * s.x, h / 2}, {{0, -5000}, w / 2, 37 * s.y},
      {{0, 5000}, w / 2, h - 37 * s.y}, {{25, -40}, w / 2 + 25, h / 2 - 40},
  };
  // onDrag() ignores a drag while no press is held, so the press is set by hand.
  game.bMoving = true;
  for (const Case& c : cases) {
    // Each case starts from the middle; otherwise the stop at one edge would shift the next.
    sight.setPosition({w / 2, h / 2, sight.position().z});
    kiosa::ui::PointerEventData e;
    e.delta = c.delta;
    game.onDrag(e);
    EXPECT_NEAR(sight.position().x, c.x, 1e-3) << c.delta.x << "," << c.delta.y;
    EXPECT_NEAR(sight.position().y, c.y, 1e-3) << c.delta.x << "," << c.delta.y;
  }
}

TEST_F(LevelWindow, TheAimRayPlacesTheSightOnAHitAndLeavesItOnAMiss) {
  MyLayerGame& game = Play();
  Frames(10);
  kiosa::Transform& sight = prefab_gun::instance()->sight->transform();
  const kiosa::Vec3 far{123, 45, 678};
  sight.setPosition(far);
  const kiosa::LayerMask mask = game.layerMask;
  // An empty mask lets the ray hit nothing, whatever stands in the scene.
  game.layerMask = 0;
  game.updateSight(true);
  EXPECT_EQ(sight.position(), far) << "nothing hit";
  game.layerMask = mask;
  const kiosa::ScreenInfo& screen = kiosa::Player::current().screen();
  // Screen y grows upwards, so a quarter of the height is below the middle, where the ray slopes
  // down to the ground at y 0.
  game.image_sight->setPosition({static_cast<float>(screen.width) / 2, static_cast<float>(screen.height) / 4, 0});
  game.updateSight(false);
  EXPECT_NE(sight.position(), far) << "below the middle of the screen lies the ground";
  EXPECT_NEAR(sight.position().y, 0.0f, 0.05f);
  EXPECT_GT(sight.position().z, prefab_gun::instance()->transform().position().z);
}

TEST_F(LevelWindow, TheFirstLevelsHandHidesOnTheFirstPressAndSavesStepOne) {
  MyLayerGame& game = Play(1, 0);
  ASSERT_TRUE(game.guide_node->activeSelf());
  Push(InputEvent::Kind::PointerDown, Centre());
  Frames(2);
  Push(InputEvent::Kind::PointerUp, Centre());
  Frames(1);
  EXPECT_FALSE(game.guide_node->activeSelf());
  // Drops the copy in memory, so that the next line reads the step back from storage.
  config_local::ResetInstance();
  EXPECT_EQ(config_local::instance().guide, 1) << "stored";
}

TEST_F(LevelWindow, PastTheTutorialTheHandIsHidden) {
  EXPECT_FALSE(Play(1, 5).guide_node->activeSelf());
}

TEST_F(LevelWindow, RestartShowsADueReadyInterstitialAndKeepsKillsAndStatistics) {
  MyLayerGame& game = Play();
  KillCrowd(Wave(1));
  Frames(2);
  const int kills = config_anhievement::instance().kill_enemy_count;
  ASSERT_GT(kills, 0);
  const int capacity = Manager().bullet_max_count;
  config_grid_info::gunInfo().bullet_count += 5;  // as if the board had changed: not read again
  // An empty magazine starts a reload, which the restart below has to cancel.
  Manager().cur_bullet_count = 0;
  game.updateBullet();
  Manager().bShowInvervalAd = true;
  const int before = Interstitials();
  game.onClick_btn_reset();
  EXPECT_EQ(Interstitials(), before + 1);
  EXPECT_FALSE(Manager().bShowInvervalAd);
  EXPECT_FALSE(Manager().bLoading_bullet);
  EXPECT_EQ(Manager().cur_bullet_count, capacity + 5) << "a full magazine of the statistics as they stand";
  // The restart brings the map back over some frames, so the instance may be null until then.
  StepUntil([] { return prefab_map::instance() && map_manager::instance()->bGameing; }, 120);
  ASSERT_NE(prefab_map::instance(), nullptr);
  EXPECT_EQ(prefab_map::instance()->cur_index_id, 1);
  EXPECT_EQ(config_anhievement::instance().kill_enemy_count, kills);
}

class LevelWindowOnDevice : public LevelWindow {
 protected:
  // Set in the constructor because AtHome() reads it once, when Play() runs.
  LevelWindowOnDevice() { device_ = true; }
};

TEST_F(LevelWindowOnDevice, RestartKeepsADueInterstitialThatIsNotReady) {
  MyLayerGame& game = Play();
  Zun::zun::ad()->SetEnableAd(false);
  Manager().bShowInvervalAd = true;
  game.onClick_btn_reset();
  // The due flag survives, so a later chance can still show the interstitial.
  EXPECT_TRUE(Manager().bShowInvervalAd);
  EXPECT_FALSE(game.onShowInverval());
}

TEST_F(LevelWindow, SettingsPauseTheLevel) {
  MyLayerGame& game = Play();
  game.onClick_BtnSettings();
  EXPECT_FALSE(Manager().bGameing);
  StepUntil([] { return WindowOpenNamed("NotifySettings"); }, 60);
  EXPECT_TRUE(WindowOpenNamed("NotifySettings"));
}

TEST_F(LevelWindow, TheGunsPowerLabelShowsOnlyWithTheLevelWindow) {
  Play();
  const kiosa::render::Text3D* power = prefab_gun::instance()->txt_power.get();
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(power->text(), Zun::TMath::FormatCurrency(config_grid_info::instance().fowerValue(), true, 0));
  CloseGameWindow("LayerGame");
  OpenGameWindow("LayerMain", true);
  UntilHome();
  // The same label must still exist; a new one could be empty for another reason.
  ASSERT_EQ(prefab_gun::instance()->txt_power.get(), power);
  EXPECT_EQ(power->text(), "") << "an empty text shows no label over the home screen";
  Start(1);
  EXPECT_FALSE(power->text().empty());
}

TEST_F(LevelWindow, ALevelWhoseMapCannotBeShownGoesHome) {
  Prepare();
  HomeTest::StartHome();
  Zun::zun::config()->dData()->TbLevel().Get(2).map_id = "99";
  config_local::instance().unlock_level = 2;
  const size_t errors = Lines(kiosa::LogType::Error).size();
  // The button is pressed directly because Start() records a failure when the level window is not
  // there.
  Home()->_onClick_btn_start();
  UntilHome();
  EXPECT_FALSE(WindowOpenNamed("LayerGame"));
  EXPECT_NE(Home(), nullptr);
  // Exactly one new error: the failure is logged once, not again on later frames.
  EXPECT_EQ(Lines(kiosa::LogType::Error).size(), errors + 1);
}

}  // namespace
}  // namespace game_test

// The level map and its reward box on the packaged content: the choice of the map, the level's
// start, the last wave's box, win, loss and the recycle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/config/i_config_common.h"
#include "content/prefab/i_prefab_common.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "game/state/config_anhievement.h"
#include "game/state/config_game.h"
#include "game/level/level_effects.h"
#include "game/state/message_key.h"
#include "game/state/vector_payload.h"
#include "kernel/storage/i_local_storage_common.h"
#include "tests/game/level/level_fixture.h"

namespace game_test {
namespace {

// Takes a level from the choice of its map to its win and recycling, and checks the short-lived
// effects shown along the way. Levels start through map_manager::create_level, and ClearWaves
// kills the crowds in order of wave id until the reward box appears. A bullet's contact then opens
// the box, which leads to the win. Results are read from the map, the box, the log and the
// recorded sound events. HideRecycle ends a level and is called before the next one is created.
class LevelMap : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // Recording needs the audio system that the base SetUp brings up, and has to be on before the
    // first sound a test counts.
    running().system<kiosa::AudioSystem>().nullDevice()->setRecording(true);
  }
  /// Plays of the mixer for that sound's clip.
  int Starts(const std::string& sound) {
    int n = 0;
    for (const kiosa::AudioEvent& e : running().system<kiosa::AudioSystem>().nullDevice()->events())
      n += e.kind == kiosa::AudioEventKind::Play && e.clip == "audio/game/" + sound;
    return n;
  }
  /// Kills every wave in turn until the reward box is shown.
  void ClearWaves() {
    prefab_map& map = *prefab_map::instance();
    for (int id = 1; id <= map.waveCount; ++id) {
      // Killing before the crowd has spawned would hit nobody, and the wave would never be
      // cleared.
      StepUntil([&] { return Wave(id).bCreateRole; }, 120);
      KillCrowd(Wave(id));
    }
    StepUntil([&] { return map.pos_reword->bShow; }, 400);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(map.pos_reword->bShow);
  }
};

TEST_F(LevelMap, TableLevelsBelowTheRandomLevelUseTheirOwnMap) {
  StartHome();
  struct Case {
    int cur_level, iMaxLevel;
    bool fromBag;
  };
  // Levels 8 and 9 sit on either side of the border: 8 still uses the map named in its row, while
  // 9 draws from the bag.
  const Case cases[] = {{8, 0, false}, {9, 0, true}, {20, 25, true}, {3, 0, false}};
  for (const Case& c : cases) {
    map_manager& manager = *map_manager::instance();
    // Emptied so that the size checked below comes from this draw and not from an earlier case.
    manager.list_map_index.clear();
    config_local::instance().cur_level = c.cur_level;
    config_local::instance().iMaxLevel = c.iMaxLevel;
    ASSERT_TRUE(manager.create_level(true));
    Frames(3);
    ASSERT_NE(prefab_map::instance(), nullptr);
    EXPECT_EQ(manager.levelTable->id, c.cur_level);
    // A fresh bag holds floor_count maps, and the draw takes one out.
    if (c.fromBag)
      EXPECT_EQ(manager.list_map_index.size(), static_cast<size_t>(config_game::instance().floor_count - 1))
          << c.cur_level << ": one of the maps drawn";
    else
      EXPECT_EQ(prefab_map::instance()->PrefabId(), "prefab_map" + manager.levelTable->map_id) << c.cur_level;
    // The map is put away before the next case, so that the next instance comes from its own
    // create_level.
    prefab_map::instance()->HideRecycle();
    Frames(2);
  }
}

TEST_F(LevelMap, TheLevelStartCarriesTheEndlessNumberOrTheTableLevel) {
  // With 20 as the current level and 25 as the highest, the start is counted under 25.
  prefab_map& map = StartLevel(20, 25);
  map.HideRecycle();
  Frames(2);
  config_local::instance().cur_level = 8;
  config_local::instance().iMaxLevel = 0;
  ASSERT_TRUE(map_manager::instance()->create_level(false));
  Frames(3);
  const std::string tally = Zun::zun::localStorage()->GetObject<std::string>("simulationMap", std::string(), false);
  EXPECT_NE(tally.find("LevelStart\":{\"25\":1"), std::string::npos) << tally;
  // Both starts stand side by side with a count of 1 each, so the second neither replaced the
  // first nor raised it.
  EXPECT_NE(tally.find("LevelStart\":{\"25\":1,\"8\":1"), std::string::npos) << tally;
}

TEST_F(LevelMap, AMissingMapTemplateIsReportedAndChangesNothing) {
  StartHome();
  // Points the row at a map that has no template; Get gives access to the live row, so
  // create_level reads the changed id.
  Zun::zun::config()->dData()->TbLevel().Get(2).map_id = "99";
  config_local::instance().cur_level = 2;
  // Starting the game may already have logged errors, so only the increase is checked.
  const size_t errors = Lines(kiosa::LogType::Error).size();
  EXPECT_FALSE(map_manager::instance()->create_level(true));
  Frames(3);
  const std::vector<std::string> after = Lines(kiosa::LogType::Error);
  ASSERT_EQ(after.size(), errors + 1);
  EXPECT_NE(after.back().find("prefab_map99"), std::string::npos) << after.back();
  EXPECT_EQ(prefab_map::instance(), nullptr);
  EXPECT_EQ(map_manager::instance()->levelTable, nullptr);
  EXPECT_FALSE(map_manager::instance()->bGameing);
}

TEST_F(LevelMap, TheLastWaveShowsTheBoxOnceAndAnOpenedBoxWins) {
  // Recording starts before the level, so that the turn to the first wave is counted too.
  std::vector<std::string>& turns = Record(message_key::change_floor_update_cannon);
  prefab_map& map = StartLevel(1, 0, Row(1, 2, 5, 6));
  prefab_rewaradBox& box = Box();
  EXPECT_FALSE(box.skin->activeSelf());
  EXPECT_TRUE(box.huang->activeSelf()) << "level 1 gives no gun: the plain look";
  EXPECT_FALSE(box.zi->activeSelf());

  // The box refuses even a bullet until it is shown, so a stray shot during the waves can't win
  // the level early.
  Touch(box, "bullet");
  EXPECT_FALSE(box.bOpen) << "a box not shown yet cannot be opened";

  const size_t waveTurns = static_cast<size_t>(map.waveCount);
  ClearWaves();
  Frames(120);
  map.pos_reword->ShowRewardBox();  // a second call
  Frames(120);
  EXPECT_EQ(Starts("buy_sucess"), 1);
  // One turn for each wave and one for the box; the repeated ShowRewardBox adds neither a turn nor
  // a sound.
  ASSERT_EQ(turns.size(), waveTurns + 1) << "the gun travels to the box once";
  EXPECT_NE(turns.back().find("false"), std::string::npos);
  EXPECT_TRUE(box.skin->activeSelf());

  Touch(box, "ground");
  EXPECT_FALSE(box.bOpen) << "only bullets open it";
  Touch(box, "bullet");
  EXPECT_TRUE(box.bOpen);
  Touch(box, "bullet");  // a second bullet changes nothing
  EXPECT_EQ(box.shake_ani->gameObject().transform().localScale(), (kiosa::Vec3{0.8f, 0.8f, 0.8f}));
  // The win comes in steps: the opened box dies first, and then the level stops running.
  StepUntil([&] { return box.bDie; }, 120);
  EXPECT_TRUE(box.bDie);
  StepUntil([&] { return !map_manager::instance()->bGameing; }, 60);
  EXPECT_FALSE(map_manager::instance()->bGameing);
  const kiosa::Camera* cam = map_manager::instance()->cam.get();
  ASSERT_NE(cam, nullptr);
  // The effect is shown under the camera's object and may come a few frames after the level has
  // stopped.
  StepUntil([&] { return cam->gameObject().getComponentInChildren<effect_settles_win>() != nullptr; }, 10);
  const auto* effect = cam->gameObject().getComponentInChildren<effect_settles_win>();
  ASSERT_NE(effect, nullptr) << "the win effect stands before the camera";
  EXPECT_TRUE(effect->settles_win->activeSelf());

  // A crowd reaching its end now, or a late loss in the same tick, changes nothing.
  Zun::zun::events()->Event(message_key::fail_battle_over);
  // Leaves time for a late loss to play its sound, so the counts below prove that the level was
  // settled once, as a win.
  Frames(200);
  EXPECT_EQ(Starts("fail"), 0);
  EXPECT_EQ(Starts("win"), 1);
  EXPECT_EQ(Starts("openBox"), 1);
}

TEST_F(LevelMap, AMapWithoutWavePointsNeverShowsItsBox) {
  prefab_map& first = StartLevel(1);
  first.HideRecycle();
  Frames(2);
  // The pooled map comes back without its wave points.
  for (pos_info* wave : [&] {
         std::vector<pos_info*> all;
         // The map is already hidden, so inactive points have to be included in the search.
         first.gameObject().getComponentsInChildren<pos_info>(all, true);
         return all;
       }())
    wave->gameObject().setActive(false);
  config_local::instance().cur_level = 1;
  ASSERT_TRUE(map_manager::instance()->create_level(true));
  Frames(3);
  // The recycled map is reused, which is why the points switched off above are still off.
  ASSERT_EQ(prefab_map::instance(), &first);
  // Inactive points aren't counted as waves.
  EXPECT_EQ(first.waveCount, 0);
  // The number 0 equals the waveCount of 0, so merely comparing the finished wave with the last
  // one would show the box here.
  Zun::zun::events()->Event(message_key::cur_floor_over, 0);
  Frames(120);
  EXPECT_FALSE(first.pos_reword->bShow);
}

TEST_F(LevelMap, RecyclingEmptiesTheMapTheDeadAndTheBullets) {
  prefab_map& map = StartLevel(1, 0, Row(1, 3, 5, 6));
  Frames(2);
  map_manager& manager = *map_manager::instance();
  // Stand-ins for bullets: any template instance under the bullets' container.
  Zun::zun::prefab()->ShowPrefabSync("prefab_player", manager.bullet_content.get());
  // The reference stays usable after the recycle, since the enemy is hidden and not destroyed.
  prefab_player& dead = *Crowd(Wave(1))[0];
  dead.human->reduceHp(100);
  // Time for the killed enemy to lose its body and be moved to the dead container, which the next
  // check needs.
  Frames(200);  // bodiless in the dead container
  ASSERT_EQ(dead.gameObject().parent(), manager.player_content_die.get());
  const size_t errors = Lines(kiosa::LogType::Error).size() + Lines(kiosa::LogType::Exception).size();
  map.HideRecycle();
  Frames(2);
  // Counts active instances only, as recycled ones may stay in the container while hidden.
  auto activeEntities = [](kiosa::SceneObject* parent) {
    std::vector<prefab_player*> all;
    parent->getComponentsInChildren<prefab_player>(all, false);
    return all.size();
  };
  EXPECT_EQ(activeEntities(manager.bullet_content.get()), 0u);
  EXPECT_EQ(activeEntities(manager.player_content_die.get()), 0u);
  EXPECT_EQ(prefab_map::instance(), nullptr);
  EXPECT_FALSE(map.gameObject().activeSelf());
  EXPECT_FALSE(dead.human);
  // Putting away an enemy that has already lost its body must not log an error or an exception.
  EXPECT_EQ(Lines(kiosa::LogType::Error).size() + Lines(kiosa::LogType::Exception).size(), errors);
}

TEST_F(LevelMap, EffectsHideThemselvesAndAnEarlyHideCancelsThePendingOne) {
  StartHome();
  kiosa::SceneObject* bullets = map_manager::instance()->bullet_content.get();
  Zun::IPrefabCommon& prefabs = *Zun::zun::prefab();
  // The boxed vector is the payload that places the effect, here at a world position of 1, 2, 3.
  auto* flash = dynamic_cast<effect_gun*>(prefabs.ShowPrefabSync("effect_gun", bullets, BoxVector({1, 2, 3})));
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->gameObject().transform().position(), (kiosa::Vec3{1, 2, 3}));
  Frames(84);  // 1.4 s
  EXPECT_TRUE(flash->Visible());
  // 84 + 12 = 96 frames are 1.6 s, so the two checks enclose the 1.5 s life.
  Frames(12);
  EXPECT_FALSE(flash->Visible()) << "gone after 1.5 s";

  auto* hit = dynamic_cast<effect_collider*>(prefabs.ShowPrefabSync("effect_collider", bullets, BoxVector({0, 1, 0})));
  ASSERT_NE(hit, nullptr);
  Frames(60);
  hit->Hide();
  Frames(2);
  auto* again = dynamic_cast<effect_collider*>(prefabs.ShowPrefabSync("effect_collider", bullets, BoxVector({0, 1, 0})));
  ASSERT_NE(again, nullptr);
  // By now 60 + 2 + 40 = 102 frames, or 1.7 s, have passed since the first show, but only about
  // 0.7 s since the second. A hide left over from the first would already have struck.
  Frames(40);  // past the first show's 1.5 s
  EXPECT_TRUE(again->Visible()) << "the early hide cancelled the first show's hide";
  Frames(60);
  EXPECT_FALSE(again->Visible());

  kiosa::SceneObject& camera = map_manager::instance()->cam->gameObject();
  auto* win = dynamic_cast<effect_settles_win*>(prefabs.ShowPrefabSync("effect_settles_win", &camera));
  ASSERT_NE(win, nullptr);
  // Shown without a vector, it sits at the camera's own origin.
  EXPECT_EQ(win->gameObject().transform().localPosition(), kiosa::Vec3{});
  EXPECT_TRUE(win->settles_win->activeSelf());
  Frames(114);
  EXPECT_TRUE(win->Visible());
  // The checks fall at 1.9 s and at 122 frames, just over 2 s.
  Frames(8);
  EXPECT_FALSE(win->Visible()) << "gone after 2 s";
  EXPECT_FALSE(win->settles_win->activeSelf());
}

}  // namespace
}  // namespace game_test

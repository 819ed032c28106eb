// The gun in the game scene: its model, the jump to the first wave and the travel to later
// camera points.

#include <gtest/gtest.h>

#include <string>

#include "game/level/prefab_gun.h"
#include "game/state/config_local.h"
#include "game/state/message_key.h"
#include "game/state/trial_data.h"
#include "tests/game/level/level_fixture.h"

namespace game_test {
namespace {

// Checks which gun model is shown and how the gun moves between the camera points of the waves.
// The model tests write the skin and trial numbers into their singletons, and nothing changes
// until onCannonSkinChange is called. The travel test clears a wave and then follows bMoveing,
// which is true while the gun is under way.
class Gun : public LevelTest {
 protected:
  static prefab_gun& TheGun() { return *prefab_gun::instance(); }
  // Travel moves the gun's parent, so positions are compared on the parent and not on the gun
  // itself.
  static kiosa::Transform& Rig() { return *TheGun().transform().parent(); }
};

TEST_F(Gun, TheModelIsTheSkinOrTheTrialGun) {
  StartHome();
  ASSERT_NE(prefab_gun::instance(), nullptr);
  EXPECT_EQ(TheGun().skin_g->name(), "gun001");
  struct Case {
    int skin, trial;
    const char* model;
    int shopRow;
  };
  // Skins 105 and 109 lead to models 5 and 9, while 3 stands for itself. A trial number other than
  // 0 wins over the skin, so skin 1 with trial 7 shows gun007 and uses shop row 7.
  const Case cases[] = {{105, 0, "gun005", 5}, {3, 0, "gun003", 3}, {1, 7, "gun007", 7}, {109, 0, "gun009", 9}};
  for (const Case& c : cases) {
    config_local::instance().cur_cannon_skin = c.skin;
    TrialData::instance().cur_trial_id = c.trial;
    TheGun().onCannonSkinChange();
    EXPECT_EQ(TheGun().skin_g->name(), c.model) << c.skin << "/" << c.trial;
    EXPECT_TRUE(TheGun().skin_g->activeSelf());
    EXPECT_EQ(TheGun().shoot_point.get(), TheGun().skin_g->child(0));
    EXPECT_TRUE(TheGun().txt_power);
    ASSERT_TRUE(TheGun().shopTable);
    EXPECT_EQ(TheGun().shopTable->id, c.shopRow);
  }
  int shown = 0;
  // Each active node adds one, so a model left on by an earlier change would raise the sum above
  // 1.
  for (int n = 1; n <= 9; ++n) shown += TheGun().transform().find(prefab_gun::ModelName(n))->gameObject().activeSelf();
  EXPECT_EQ(shown, 1);

  // A model number without its node keeps the model shown.
  TrialData::instance().cur_trial_id = 12;
  // Trial 12 asks for gun012, which has no node: the error names it, and gun009 from the last case
  // stays.
  TheGun().onCannonSkinChange();
  EXPECT_EQ(TheGun().skin_g->name(), "gun009");
  const std::vector<std::string> errors = Lines(kiosa::LogType::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("gun012"), std::string::npos) << errors.back();
  // Back to no trial, as the number is held in a singleton and not in the fixture.
  TrialData::instance().cur_trial_id = 0;
}

TEST_F(Gun, ItJumpsToTheFirstWaveAndTravelsToTheNext) {
  StartLevel(1, 0, Row(1, 2, 5, 6));
  Frames(1);
  const kiosa::SceneObject& first = *Wave(1).camera_pos;
  EXPECT_EQ(Rig().position(), first.transform().position()) << "the first wave's point is jumped to";
  EXPECT_FALSE(TheGun().bMoveing);
  EXPECT_EQ(TheGun().shot_interval, config_grid_info::instance().shotInterval());

  KillCrowd(Wave(1));
  StepUntil([&] { return TheGun().bMoveing; }, 200);
  ASSERT_TRUE(TheGun().bMoveing);
  const kiosa::SceneObject& second = *Wave(2).camera_pos;
  // Ten frames into the travel the gun must still be more than 0.1 away, the distance at which it
  // would snap.
  Frames(10);
  const float midway = kiosa::Vec3::distance(Rig().position(), second.transform().position());
  EXPECT_GT(midway, 0.1f) << "travelling, not jumping";
  StepUntil([&] { return !TheGun().bMoveing; }, 600);
  EXPECT_FALSE(TheGun().bMoveing);
  // Exact equality holds only because of the final snap; an approach by steps alone could stop
  // slightly short.
  EXPECT_EQ(Rig().position(), second.transform().position()) << "snapped once within 0.1";
  EXPECT_FALSE(TheGun().target);
}

}  // namespace
}  // namespace game_test

// Firing: volleys and their spread, ammo, taps and holds through the pointer, the bullet look of
// the shown model, hits on the crowd, and the box opened by a bullet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/config/shop_table.h"
#include "content/prefab/i_prefab_common.h"
#include "engine/physics/collider.h"
#include "engine/ui/event_data.h"
#include "engine/ui/pointer_input.h"
#include "game/level/prefab_bullet.h"
#include "game/level/prefab_gun.h"
#include "game/state/message_key.h"
#include "kernel/events/i_event_common.h"
#include "kernel/manager/zun.h"
#include "tests/game/level/level_fixture.h"

namespace game_test {
namespace {

// Runs a started level and its gun, firing volleys either by calling the gun directly or by
// pushing pointer events that later frames deliver. Bullets are read back as the active children
// of the bullet container, and ammo from map_manager. Armed has to come first, because it starts
// the level that the gun, the container and the crowds belong to; Fire, Press and Release then act
// on that state. The tests go from the shape of a volley through ammo and input to hits on enemies
// and on the reward box.
class Firing : public LevelTest {
 protected:
  static prefab_gun& TheGun() { return *prefab_gun::instance(); }
  static kiosa::SceneObject& Content() { return *map_manager::instance()->bullet_content.get(); }
  /// The shown bullets under the bullet container, in child order.
  static std::vector<prefab_bullet*> Bullets() {
    // Inactive children are skipped, so hidden bullets don't count. Child order matters: the
    // spread test takes the first entry as the centre bullet.
    std::vector<prefab_bullet*> out;
    for (const auto& child : Content().children())
      if (auto* b = child->getComponent<prefab_bullet>(); b && child->activeSelf()) out.push_back(b);
    return out;
  }
  /// A level running with a gun of this volley width and ammo cost, and `ammo` left.
  void Armed(int width, int cost, int ammo, float interval = 0.5f) {
    StartLevel(1, 0, Row(1, 3, 50, 60));
    config_grid_info::instance().initData();
    Frames(1);
    // Set after the level start and a frame, so that nothing done there replaces the test's
    // values. The interval goes both into the row and into the gun's own field.
    TheGun().shopTable = std::make_shared<Zun::cfg::ShopTable>(1, 1, 0, 0, width, 1, width, interval, cost);
    TheGun().shot_interval = interval;
    map_manager::instance()->bullet_max_count = map_manager::instance()->cur_bullet_count = ammo;
  }
  /// A volley, stepped until its bullets are shown (the first show loads the template).
  void Fire() {
    TheGun().shootBullet();
    // Gives up silently after 30 frames, so callers must check the bullets themselves.
    StepUntil([] { return !Bullets().empty(); }, 30);
  }
  void Press() { Push(kiosa::ui::InputEvent::Kind::PointerDown); }
  void Release() { Push(kiosa::ui::InputEvent::Kind::PointerUp); }
  static void Push(kiosa::ui::InputEvent::Kind kind) {
    // Press and release share one pointer id and position, so they form a pair. Frames must run
    // before the gun reacts.
    kiosa::ui::PointerInput::get().push({.kind = kind, .pointerId = kiosa::ui::kMouseLeftId, .position = {360, 640}});
  }
  static int Ammo() { return map_manager::instance()->cur_bullet_count; }
  /// The turn of `t`'s forward from `centre`'s about `centre`'s up (the gun may look down).
  static float YawFrom(const kiosa::Transform& centre, const kiosa::Transform& t) {
    // The part of the forward along the centre's up is left out, so a tilt of the gun doesn't
    // count as a turn. Positive is towards the centre's right: dots of 0.0523 and 0.9986 give 3
    // degrees.
    const kiosa::Vec3 f = t.forward();
    return std::atan2(kiosa::Vec3::dot(f, centre.right()), kiosa::Vec3::dot(f, centre.forward())) * 180.0f / 3.14159265f;
  }
};

TEST_F(Firing, AVolleySpreadsByThreeDegreesCentreFirst) {
  struct Case {
    int width;
    std::vector<int> dirs;
  };
  // An even width gets one bullet more, to keep the volley symmetric about its centre: width 2
  // fires 3 and width 4 fires 5. After the centre the rest run from left to right, and a dir of -2
  // means a turn of -6 degrees.
  const Case cases[] = {{1, {0}}, {2, {0, -1, 1}}, {3, {0, -1, 1}}, {4, {0, -2, -1, 1, 2}}, {5, {0, -2, -1, 1, 2}}};
  for (const Case& c : cases) {
    Armed(c.width, 1, 100);
    EXPECT_EQ(prefab_gun::VolleySize(c.width), static_cast<int>(c.dirs.size()));
    Fire();
    const std::vector<prefab_bullet*> shown = Bullets();
    ASSERT_EQ(shown.size(), c.dirs.size()) << "width " << c.width;
    const kiosa::Transform& centre = shown[0]->transform();
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i]->dir, c.dirs[i]) << "width " << c.width << " bullet " << i;
      EXPECT_NEAR(YawFrom(centre, shown[i]->transform()), 3.0f * c.dirs[i], 0.05f) << "width " << c.width << " bullet " << i;
    }
    // One step's acceleration of 2000: 40 units a second.
    Frames(2);
    for (prefab_bullet* b : Bullets()) EXPECT_NEAR(b->rig->velocity().length(), 40.0f, 0.5f) << "width " << c.width;
    // Hidden so that the next width counts its own volley only.
    for (prefab_bullet* b : Bullets()) b->Hide();
    Frames(1);
  }
}

TEST_F(Firing, TheLastAmmoFiresOnceMoreThenNothing) {
  // A volley costs 3 with 2 left, so the first one takes the count to 2 - 3 = -1.
  Armed(1, 3, 2);
  TheGun().shootBullet();
  EXPECT_EQ(Ammo(), -1) << "the count may go below zero";
  Press();
  // Two seconds of holding: four intervals in which an empty gun could wrongly fire, and longer
  // than the first bullet's 1.5 s.
  Frames(120);
  Release();
  Frames(2);
  EXPECT_EQ(Ammo(), -1) << "no volley while empty";
  EXPECT_EQ(Bullets().size(), 0u) << "the first volley's bullet is gone after 1.5 s and no other came";
}

TEST_F(Firing, ATapFiresOnReleaseAndAHoldEveryInterval) {
  // The interval of 0.5 s is 30 frames, so the 10-frame press below ends well before a hold would
  // fire.
  Armed(1, 1, 100, 0.5f);
  int presses = 0, volleys = 0;
  auto press = Zun::TEventHandler::Keyed(this, "press", [&](Zun::TEventArgs&) { ++presses; });
  auto volley = Zun::TEventHandler::Keyed(this, "volley", [&](Zun::TEventArgs&) { ++volleys; });
  Zun::zun::events()->On(message_key::guide_change, press);
  Zun::zun::events()->On(message_key::bullet_count_change, volley);
  Press();
  Frames(10);
  EXPECT_EQ(Ammo(), 100) << "a short press has not fired yet";
  EXPECT_EQ(presses, 1) << "each press is told once";
  EXPECT_EQ(volleys, 0);
  Release();
  Frames(1);
  EXPECT_EQ(Ammo(), 99) << "the release fires once";
  EXPECT_EQ(volleys, 1) << "each volley is told";
  // Longer than one interval, to show that the release also stopped the repeated fire.
  Frames(40);
  EXPECT_EQ(Ammo(), 99);

  Press();
  Frames(65);  // a little over 1 s: two intervals
  EXPECT_EQ(Ammo(), 97);
  Release();
  Frames(1);
  EXPECT_EQ(Ammo(), 96) << "and the release once more";
  EXPECT_EQ(presses, 2);
  // One from the tap, two from the hold and one from its release.
  EXPECT_EQ(volleys, 4);
  // The handlers capture local counters by reference, so they must be taken off before the test
  // returns.
  Zun::zun::events()->Off(message_key::guide_change, press);
  Zun::zun::events()->Off(message_key::bullet_count_change, volley);
}

TEST_F(Firing, TheBulletTakesTheLookOfTheShownModel) {
  Armed(1, 1, 100);
  config_local::instance().cur_cannon_skin = 105;
  // This also replaces the shop row set by Armed, which is why the expected number of bullets is
  // read from the gun's current row and not from the width of 1.
  TheGun().onCannonSkinChange();
  Fire();
  Frames(1);
  const std::vector<prefab_bullet*> shown = Bullets();
  ASSERT_EQ(static_cast<int>(shown.size()), prefab_gun::VolleySize(TheGun().shopTable->bullet_count));
  for (const prefab_bullet* each : shown) {
  const prefab_bullet& b = *each;
  ASSERT_TRUE(b.skin);
  // Skin 105 shows model 5, whose look is the child at index 4.
  EXPECT_EQ(b.skin_effect.get(), b.skin->child(4));
  int lit = 0;
  for (int i = 0; i < b.skin->childCount(); ++i) lit += b.skin->child(i)->activeSelf();
  EXPECT_EQ(lit, 1) << "one look at a time";
  EXPECT_TRUE(b.trailRenderer);
  }
}

TEST_F(Firing, ABulletDamagesOnlyTheFirstLivingEnemyItEnters) {
  Armed(1, 1, 100);
  std::vector<prefab_player*> crowd = Crowd(Wave(1));
  ASSERT_GE(crowd.size(), 2u);
  auto body = [](prefab_player* p) { return p->human.get(); };
  // The collider sits on the body's object, not on the enemy's own, so the body's is the one
  // handed to the bullet.
  auto trigger = [&](prefab_player* p) -> kiosa::Collider& { return *body(p)->gameObject().getComponent<kiosa::Collider>(); };
  struct Case {
    bool firstDead;
    bool secondHurt;
  };
  // With the first enemy alive, it takes the hit and the second is spared. With the first dead,
  // the bullet passes over it and hurts the second.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    // Fetched again for each case, since Crowd lists active enemies only and an earlier hit may
    // have changed the list.
    crowd = Crowd(Wave(1));
    ASSERT_GE(crowd.size(), 2u);
    if (c.firstDead) {
      body(crowd[0])->reduceHp(1000000);
      crowd[0]->bDie = true;  // as if already moved to the dead container
    }
    const double first = body(crowd[0])->hp, second = body(crowd[1])->hp;
    // Shown directly instead of fired, so that the test decides which colliders it enters and in
    // what order.
    auto* bullet = dynamic_cast<prefab_bullet*>(Zun::zun::prefab()->ShowPrefabSync("prefab_bullet", &Content(), 0));
    ASSERT_NE(bullet, nullptr);
    bullet->onTriggerEnter(trigger(crowd[0]));
    bullet->onTriggerEnter(trigger(crowd[1]));
    // The same enemy entered twice must lose hit points once.
    bullet->onTriggerEnter(trigger(crowd[1]));
    const double power = config_grid_info::instance().fowerValue();
    if (!c.firstDead) {
      // Hit points stop at zero: 55 less a power of 60 would leave 0, not -5.
      EXPECT_DOUBLE_EQ(body(crowd[0])->hp, std::max(0.0, first - power));
    }
    EXPECT_EQ(body(crowd[1])->hp < second, c.secondHurt) << "first dead: " << c.firstDead;
    if (c.secondHurt) {
      EXPECT_DOUBLE_EQ(body(crowd[1])->hp, std::max(0.0, second - power)) << "damaged once";
    }
    bullet->Hide();
    Frames(1);
  }
}

TEST_F(Firing, TheBoxOpenedByABulletWinsTheLevel) {
  Armed(1, 1, 1000, 0.1f);
  for (pos_info* wave : Waves()) {
    // A crowd can be killed only once it has spawned; before that KillCrowd would find nobody and
    // the wave would stay uncleared.
    StepUntil([&] { return wave->bCreateRole; }, 600);
    KillCrowd(*wave);
  }
  pos_reword& reward = *prefab_map::instance()->pos_reword;
  StepUntil([&] { return reward.bShow && Box().bShowView; }, 3000);
  ASSERT_TRUE(Box().bShowView);
  kiosa::SceneObject* sight = kiosa::SceneObject::create("sight");
  // Half a unit above the box's origin, to aim the shot at its body instead of its base.
  sight->transform().setPosition(Box().transform().position() + kiosa::Vec3{0, 0.5f, 0});
  TheGun().sight = kiosa::Handle<kiosa::SceneObject>(sight);
  // The gun may still be travelling to the box's camera point, so the shot waits until it stands
  // still.
  StepUntil([&] { return !TheGun().bMoveing; }, 600);
  TheGun().shootBullet();
  StepUntil([&] { return Box().bOpen; }, 120);
  EXPECT_TRUE(Box().bOpen) << "the bullet reached the box";
  // Opening doesn't end the level at once, so the end is waited for separately.
  StepUntil([&] { return !map_manager::instance()->bGameing; }, 600);
  EXPECT_TRUE(Box().IsDie());
  EXPECT_FALSE(map_manager::instance()->bGameing) << "the level is won";
  kiosa::destroy(sight);
}

}  // namespace
}  // namespace game_test

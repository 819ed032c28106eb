// Waves and enemies on the packaged maps: spawning, forming, turns, walking, deaths and the loss.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/physics/ragdoll.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/prefab_human.h"
#include "game/state/config_game.h"
#include "game/state/config_anhievement.h"
#include "game/state/message_key.h"
#include "tests/game/level/level_fixture.h"

namespace game_test {
namespace {

// Plays packaged maps frame by frame and checks when waves spawn, walk, end and hand on their
// turn. A typical test starts a level from a row of numbers, steps until a wave flag turns true,
// then compares the frame count or the recorded events with a range. The frame ranges fit 60
// frames a second, so a tenth of a second is 6 frames. Recorders must be attached before the level
// starts, because the first turn is announced while the map is being set up. The later tests look
// at single enemies, the spawn point's coordinate space and the order in which events are
// delivered.
class WaveRules : public LevelTest {};

TEST_F(WaveRules, AnEmptyPlainWaveEndsAtItsFirstCheck) {
  std::vector<std::string>& over = Record(message_key::cur_floor_over);
  // The second number is the crowd size of an ordinary wave, and the third and fourth bound the
  // hit points with the upper one excluded. Here the crowd is 0, so there is nobody to kill and
  // only the wave's own check can end it.
  StartLevel(1, 0, Row(1, 0, 1, 2));
  pos_info& first = Wave(1);
  const int frames = StepUntil([&] { return first.bOver; }, 120);
  EXPECT_TRUE(first.bOver);
  // Half a second is 30 frames at 60 a second; two frames of slack either way cover where the
  // check falls within a frame.
  EXPECT_LE(frames, 32) << "the check runs once half a second has passed";
  EXPECT_GE(frames, 28);
  // The flag may turn true before the event has reached the recorder, so one more frame is allowed
  // for delivery.
  Frames(1);
  ASSERT_FALSE(over.empty());
  EXPECT_EQ(over.front(), "1,");
}

TEST_F(WaveRules, CrowdHitPointsExcludeTheUpperBoundAndWearOneColour) {
  // With bounds 10 and 11 the only possible value is 10, which makes a random draw testable for
  // equality.
  StartLevel(1, 0, Row(1, 7, 10, 11));
  Frames(2);
  const std::vector<prefab_player*> crowd = Crowd(Wave(1));
  ASSERT_EQ(crowd.size(), 7u);
  // The crowd's colour is drawn at random, so the first enemy serves as the reference and the
  // others are compared with it.
  const kiosa::Color colour = crowd[0]->human->gameObject().getComponentInChildren<kiosa::render::MeshRenderer>()->color();
  for (prefab_player* enemy : crowd) {
    ASSERT_TRUE(enemy->human);
    EXPECT_EQ(enemy->human->hp, 10);
    EXPECT_EQ(enemy->human->txt_hp->text(), "10");
    EXPECT_GE(enemy->id, 1);
    EXPECT_LE(enemy->id, 5);
    EXPECT_EQ(enemy->human->gameObject().getComponentInChildren<kiosa::render::MeshRenderer>()->color(), colour);
  }
  EXPECT_NE(colour, map_manager::instance()->List_role_mat.back()) << "never the dead body's colour";
}

TEST_F(WaveRules, TheLastWaveOfABossLevelIsOneLargeBoss) {
  // The fifth number, 200, is the boss's hit points; the range 5 to 6 still applies to the crowds
  // of the earlier waves.
  prefab_map& map = StartLevel(1, 0, Row(1, 3, 5, 6, 200));
  // Waves spawn one after another, so once the last one has spawned the first one's crowd can be
  // counted as well.
  StepUntil([&] { return Wave(map.waveCount).bCreateRole; }, 120);
  const std::vector<prefab_player*> boss = Crowd(Wave(map.waveCount));
  ASSERT_EQ(boss.size(), 1u);
  EXPECT_EQ(boss[0]->human->hp, 200);
  EXPECT_TRUE(boss[0]->info.bBoss);
  EXPECT_EQ(boss[0]->human->gameObject().transform().localScale(), (kiosa::Vec3{3.5f, 3.5f, 3.5f}));
  EXPECT_EQ(Crowd(Wave(1)).size(), 3u) << "earlier waves keep their crowds";
}

TEST_F(WaveRules, WavesSpawnAFifthOfASecondApart) {
  prefab_map& map = StartLevel(1, 0, Row(1, 2, 5, 6));
  ASSERT_GE(map.waveCount, 3);
  // Holds the frame at which each wave was first seen spawned, with -1 for not yet. A wave that
  // never spawns keeps -1, and its gap of zero or less fails the lower bound below.
  std::vector<int> spawned(static_cast<size_t>(map.waveCount), -1);
  // Sixty frames hold four gaps of 12, so a map with more than five waves would need a longer
  // loop.
  for (int frame = 0; frame < 60; ++frame) {
    // Looking before stepping makes frame 0 the state straight after the level start, and the
    // check for a negative entry keeps the first sighting from being overwritten.
    for (int id = 1; id <= map.waveCount; ++id)
      if (spawned[static_cast<size_t>(id - 1)] < 0 && Wave(id).bCreateRole) spawned[static_cast<size_t>(id - 1)] = frame;
    Frames(1);
  }
  for (int id = 2; id <= map.waveCount; ++id) {
    const int gap = spawned[static_cast<size_t>(id - 1)] - spawned[static_cast<size_t>(id - 2)];
    // A fifth of a second is 12 frames; one frame either way is rounding.
    EXPECT_GE(gap, 11) << "wave " << id;
    EXPECT_LE(gap, 13) << "wave " << id;
  }
}

TEST_F(WaveRules, TheFirstWaveWalksATenthOfASecondAfterItsTurnAndLaterOnesWaitForTheirPredecessor) {
  std::vector<std::string>& turns = Record(message_key::change_floor_update_cannon);
  StartLevel(1, 0, Row(1, 2, 5, 6));
  pos_info& first = Wave(1);
  pos_info& second = Wave(2);
  ASSERT_EQ(turns.size(), 1u) << "the first wave's turn comes with the map";
  EXPECT_NE(turns[0].find("true"), std::string::npos) << "the gun jumps to the first camera point";
  const int walk = StepUntil([&] { return first.bMove; }, 60);
  // A tenth of a second is 6 frames, checked with two frames of slack.
  EXPECT_GE(walk, 4);
  EXPECT_LE(walk, 8);
  EXPECT_FALSE(second.bMove);

  // Both crowds must be present before the first is killed: the first so that there is somebody to
  // kill, the second so that it is a wave with enemies that takes the turn.
  StepUntil([&] { return first.bCreateRole && second.bCreateRole; }, 60);
  KillCrowd(first);
  StepUntil([&] { return first.bOver; }, 120);
  Frames(1);
  // The index moves on as soon as the first wave is over, well before the second wave's turn is
  // announced.
  EXPECT_EQ(prefab_map::instance()->cur_index_id, 2);
  const int turn = StepUntil([&] { return turns.size() == 2; }, 200);
  // The announcement comes about 72 frames later, which is 1.2 seconds at 60 frames a second.
  EXPECT_GE(turn, 70);
  EXPECT_LE(turn, 74);
  EXPECT_NE(turns[1].find("false"), std::string::npos) << "later turns travel";
  // This count starts at the turn's announcement and not at the first wave's end, so the range is
  // the same as for the first wave.
  const int walkLater = StepUntil([&] { return second.bMove; }, 60);
  EXPECT_GE(walkLater, 4);
  EXPECT_LE(walkLater, 8);
}

TEST_F(WaveRules, AWaveShotEmptyWhileWaitingIsSkipped) {
  std::vector<std::string>& over = Record(message_key::cur_floor_over);
  std::vector<std::string>& turns = Record(message_key::change_floor_update_cannon);
  prefab_map& map = StartLevel(1, 0, Row(1, 2, 5, 6));
  ASSERT_GE(map.waveCount, 3);
  // The third wave spawns after the first two, so waiting for it guarantees that the crowds killed
  // below exist.
  StepUntil([&] { return Wave(3).bCreateRole; }, 60);
  KillCrowd(Wave(2));
  StepUntil([&] { return Wave(2).bOver; }, 120);
  // The second wave is over by its flag, yet the turn is still with the first wave, so nothing has
  // been sent.
  EXPECT_TRUE(over.empty()) << "a waiting wave does not announce its end";
  KillCrowd(Wave(1));
  StepUntil([&] { return over.size() >= 2; }, 120);
  ASSERT_EQ(over.size(), 2u);
  EXPECT_EQ(over[0], "1,");
  EXPECT_EQ(over[1], "2,") << "the emptied wave passes its turn on at once";
  EXPECT_EQ(map.cur_index_id, 3);
  // The first recorded turn belongs to wave 1 and the second to wave 3. Wave 2 passes its turn on
  // without an announcement, so the count stops at 2 and not 3.
  StepUntil([&] { return turns.size() == 2; }, 200);
  EXPECT_FALSE(Wave(2).bMove) << "no walk for the emptied wave";
  StepUntil([&] { return Wave(3).bMove; }, 60);
  EXPECT_TRUE(Wave(3).bMove);
}

TEST_F(WaveRules, ACrowdAtItsPathEndLosesTheLevelOnce) {
  std::vector<std::string>& fail = Record(message_key::fail_battle_over);
  StartLevel(1, 0, Row(1, 3, 5, 6));
  pos_info& first = Wave(1);
  // Nobody is shot here, so the walk to the path's end is the only thing that can finish the
  // level.
  StepUntil([&] { return !fail.empty(); });
  ASSERT_EQ(fail.size(), 1u);
  EXPECT_TRUE(first.bOver);
  EXPECT_FALSE(map_manager::instance()->bGameing);
  // The index counts waypoints already reached, so a finished walk leaves it equal to the number
  // of waypoints, one past the last valid index.
  EXPECT_EQ(first.moveIndex, static_cast<int>(first.fullWps.size()));
  // The offset is measured from the first waypoint, so at the end it spans the whole path from
  // first to last.
  EXPECT_EQ(first.curMoveOffectVector3, first.fullWps.back() - first.fullWps.front());
  const kiosa::Vec3 walker = Crowd(first)[0]->gameObject().transform().position();
  // Five seconds of further frames give a second loss message or a further step of the crowd time
  // to show.
  Frames(300);
  EXPECT_EQ(fail.size(), 1u);
  EXPECT_EQ(Crowd(first)[0]->gameObject().transform().position(), walker) << "the crowds stop";
}

TEST_F(WaveRules, AKilledEnemyTurnsIntoADeadBodyAndLaterLosesIt) {
  StartLevel(1, 0, Row(1, 3, 5, 6));
  Frames(2);
  prefab_player& enemy = *Crowd(Wave(1))[0];
  prefab_human& body = *enemy.human;
  // The count lives in a shared settings object, so the test compares against its value beforehand
  // and does not assume zero.
  const int kills = config_anhievement::instance().kill_enemy_count;
  body.reduceHp(2);
  EXPECT_EQ(body.hp, 3);
  EXPECT_EQ(body.txt_hp->text(), "3");
  EXPECT_FALSE(body.bDie);
  // Of the 5 hit points 3 are left, and a hit of 10 takes them to 0, not to -7.
  body.reduceHp(10);
  EXPECT_EQ(body.hp, 0);
  EXPECT_TRUE(body.bDie);
  EXPECT_EQ(body.txt_hp->text(), "");
  EXPECT_EQ(config_anhievement::instance().kill_enemy_count, kills + 1);
  // The body is marked dead within the hit itself; the enemy's own flag, its move to the container
  // of the dead and the fall are checked after two frames.
  Frames(2);
  EXPECT_TRUE(enemy.bDie);
  EXPECT_EQ(enemy.gameObject().parent(), map_manager::instance()->player_content_die.get());
  EXPECT_TRUE(body.ragdoll->isInFreeFall());
  EXPECT_EQ(body.gameObject().getComponentInChildren<kiosa::render::MeshRenderer>()->color(),
            map_manager::instance()->List_role_mat[6]);

  // More bullets on the dead body refresh its empty text and change nothing else.
  body.txt_hp->setText("stale");
  body.reduceHp(5);
  EXPECT_EQ(body.txt_hp->text(), "");
  EXPECT_EQ(body.hp, 0);
  EXPECT_EQ(config_anhievement::instance().kill_enemy_count, kills + 1);

  // 190 frames are a little over 3 seconds. From here on the checks go through the enemy, because
  // its body has been taken away and the reference to it must no longer be used.
  Frames(190);
  EXPECT_FALSE(enemy.human) << "bodiless 3 s after the death";
  EXPECT_EQ(enemy.gameObject().parent(), map_manager::instance()->player_content_die.get());
}

TEST_F(WaveRules, TheLooksFollowTheBonesHoweverTheFallBegins) {
  StartLevel(1, 0, Row(1, 3, 5, 6));
  Frames(30);
  prefab_human& body = *Crowd(Wave(1))[0]->human;
  kiosa::Ragdoll& ragdoll = *body.ragdoll;
  ASSERT_GT(ragdoll.boneCount(), 0);
  const kiosa::Transform& bone = ragdoll.bone(0)->gameObject().transform();
  const kiosa::Transform& look = body.looks->child(0)->transform();
  const float standing = bone.position().y;
  ragdoll.setDummySkeletonActive(true);
  ragdoll.switchToFreeFall();  // not by a kill: the hit points stay
  // The velocity change sets 4 units a second upwards regardless of mass. Over 10 frames that is
  // about 0.67 units before gravity, well clear of the 0.2 required below.
  ragdoll.setImpactOnAllLimbs({0, 4, 0}, 0, kiosa::ForceMode::VelocityChange);
  Frames(10);
  ASSERT_GT(bone.position().y, standing + 0.2f) << "the bones fly up";
  EXPECT_EQ(look.position(), bone.position());
}

TEST_F(WaveRules, AMapShownAgainFormsEachEnemyOfItsPooledCrowdOnce) {
  StartLevel(1, 0, Row(1, 3, 5, 6));
  StepUntil([&] { return Wave(1).bCreateRole; }, 60);
  const std::vector<prefab_player*> before = Crowd(Wave(1));
  prefab_map::instance()->HideRecycle();
  Frames(2);
  ASSERT_TRUE(map_manager::instance()->create_level(true));
  map_manager::instance()->levelTable = Row(1, 3, 5, 6);
  // The map instance is tested first because the condition runs from the first frame, when there
  // may be no map yet to ask for a wave.
  StepUntil([&] { return prefab_map::instance() && map_manager::instance()->bGameing && Wave(1).bCreateRole; }, 60);
  pos_info& wave = Wave(1);
  const std::vector<prefab_player*> crowd = Crowd(wave);
  ASSERT_EQ(crowd.size(), 3u);
  int reused = 0;
  // The old pointers are compared by address only and never followed, since their enemies went
  // back to the pool.
  for (prefab_player* enemy : crowd) reused += std::count(before.begin(), before.end(), enemy) ? 1 : 0;
  EXPECT_GT(reused, 0) << "the pool gives the enemies back";
  // While forming, each enemy moves a step toward its slot among three.
  Frames(5);
  // Slots are given relative to the parent, so local positions are compared.
  std::vector<kiosa::Vec3> from;
  for (prefab_player* enemy : crowd) from.push_back(enemy->gameObject().transform().localPosition());
  Frames(1);
  const float step = kiosa::Player::current().time().fixedDeltaTime;
  for (size_t i = 0; i < crowd.size(); ++i) {
    const kiosa::Vec3 slot = pos_info::SlotOf(static_cast<int>(i), 3, config_game::instance().ISoftCount);
    // One forming step covers the fraction `step` of the remaining way. With a step of 0.02 and 1
    // unit left, forming once moves 0.02, while forming twice in a frame would move 0.0396 and
    // miss the tolerance. The crowd must still be on its way for this to show, hence the few
    // frames before.
    const kiosa::Vec3 expected = kiosa::Vec3::lerp(from[i], slot, step);
    const kiosa::Vec3 at = crowd[i]->gameObject().transform().localPosition();
    EXPECT_NEAR(at.x, expected.x, 1e-5f) << "enemy " << i;
    EXPECT_NEAR(at.z, expected.z, 1e-5f) << "enemy " << i;
  }
}

TEST_F(WaveRules, TheSpawnSpaceFollowsTheMapWhenItMoves) {
  StartLevel(1, 0, Row(1, 3, 5, 6));
  pos_info& first = Wave(1);
  const kiosa::Transform& spawn = first.create_pos->transform();
  const kiosa::Vec3 point{2, 1, 7};
  // Works the result out from the present matrices each time it is called, so an inverse kept from
  // an earlier placement would differ from it.
  const auto freshly = [&] { return spawn.localToWorldMatrix().inverse().transformPoint(point); };
  EXPECT_EQ(first.ToSpawnSpace(point), freshly());
  kiosa::Transform& map = prefab_map::instance()->gameObject().transform();
  map.setPosition(map.position() + kiosa::Vec3{3, 0, -2});
  EXPECT_EQ(first.ToSpawnSpace(point), freshly()) << "not the placement from before the move";
  // Multiplying from the left turns the map 30 degrees about the world's vertical axis on top of
  // the rotation it already has.
  map.setRotation(kiosa::Quat::angleAxis(30, {0, 1, 0}) * map.rotation());
  EXPECT_EQ(first.ToSpawnSpace(point), freshly()) << "nor from before the turn";
}

// The spawn space follows every change of the spawn point or above it, whether the spawn
// point's placement is still stale when the enemies ask or was read again since the change.
TEST_F(WaveRules, TheSpawnSpaceEnemiesAskForFollowsEveryChangeOfTheSpawnPointAndAboveIt) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and get both transforms
    // as arguments.
    void (*change)(kiosa::Transform& map, kiosa::Transform& spawn);
    bool readSince;  // the spawn point's world placement is read between the change and the ask
  };
  const Case cases[] = {
      {"the map moves", [](kiosa::Transform& map, kiosa::Transform&) { map.translate({3, 0, -2}); }, false},
      {"the map moves, read since", [](kiosa::Transform& map, kiosa::Transform&) { map.translate({-1, 0, 4}); }, true},
      {"the map scales", [](kiosa::Transform& map, kiosa::Transform&) { map.setLocalScale({2, 2, 2}); }, false},
      {"the spawn point moves", [](kiosa::Transform&, kiosa::Transform& spawn) { spawn.translate({0, 1, 2}); }, false},
      {"the spawn point turns, read since",
       [](kiosa::Transform&, kiosa::Transform& spawn) { spawn.rotate({0, 45, 0}); }, true},
  };
  StartLevel(1, 0, Row(1, 3, 5, 6));
  pos_info& first = Wave(1);
  kiosa::Transform& spawn = first.create_pos->transform();
  kiosa::Transform& map = prefab_map::instance()->gameObject().transform();
  const kiosa::Vec3 point{2, 1, 7};
  const auto freshly = [&] { return spawn.localToWorldMatrix().inverse().transformPoint(point); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Asking before the change lets a stored result build up; without it the later ask could be
    // the first and would prove nothing. Changes add up from case to case, as nothing is reset
    // between them.
    ASSERT_EQ(first.ToSpawnSpace(point), freshly());
    c.change(map, spawn);
    // Reading the matrix brings the spawn point's own placement up to date, so a result kept
    // elsewhere cannot rely on finding it still stale.
    if (c.readSince) (void)spawn.localToWorldMatrix();
    EXPECT_EQ(first.ToSpawnSpace(point), freshly());
  }
}

TEST_F(WaveRules, HandlersHearAnEventInTheOrderTheySubscribed) {
  StartHome();
  std::vector<std::string> heard;
  auto first = Zun::TEventHandler::Keyed(this, "first", [&](Zun::TEventArgs&) { heard.push_back("first"); });
  auto second = Zun::TEventHandler::Keyed(this, "second", [&](Zun::TEventArgs&) { heard.push_back("second"); });
  Zun::zun::events()->On("order_probe", first);
  Zun::zun::events()->On("order_probe", second);
  Zun::zun::events()->Event("order_probe");
  Frames(1);
  // The handlers write to the local vector by reference, so they must be unsubscribed before it
  // goes out of scope.
  Zun::zun::events()->Off("order_probe", first);
  Zun::zun::events()->Off("order_probe", second);
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace game_test

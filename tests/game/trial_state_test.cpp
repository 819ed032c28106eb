// The weapon-trial state: starts counted for the offer, Reset, and the choice of a trial gun.

#include <gtest/gtest.h>

#include <set>

#include "game/state/skin_ownership.h"
#include "kernel/events/i_event_common.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

// Replaces the shop and trial tables with small ones, so the choice of a gun can be worked out by
// hand.
class TrialState : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Files().Write("tbshop", ShopRows({1, 2, 3, 11}));
    // Gun 3 is named only in row 4, so a draw that returns 3 must have used that row's list. Shop
    // row 11 is in no list; it is there for its likeness to 1.
    Files().Write("tbtrial", R"([{"id":1,"list_value":[1]},{"id":2,"list_value":[1]},{"id":3,"list_value":[1]},
                                 {"id":4,"list_value":[1,2,3]}])");
  }
  /// Events waiting for the next frame (Reset queues "trial_id_change", nothing else here queues).
  int QueuedEvents() { return Zun::zun::events()->iEventCount(); }
};

TEST_F(TrialState, OddStartsGoStraightInAndEvenStartsOfferTheTrial) {
  int started = 0;
  std::vector<int> direct;
  for (int start = 1; start <= 6; ++start) {
    const size_t shownBefore = ShownWindows().size();
    const int before = started;
    TrialData::instance().addPlayCount([&] { ++started; });
    // A direct start runs its callback inside addPlayCount, so the counter has already moved here.
    // Otherwise one more window must have been asked for.
    if (started > before) direct.push_back(start);
    else EXPECT_EQ(ShownWindows().size(), shownBefore + 1) << "start " << start;
    // The plain reset keeps the play count. Reset(true) would make every start the first one, and
    // the trial would never be offered.
    TrialData::instance().Reset(false);  // the home window shows again
  }
  EXPECT_EQ(direct, (std::vector<int>{1, 3, 5}));
  ASSERT_EQ(ShownWindows().size(), 3u);
  // rfind with position 0 tests that the text begins with the window name.
  EXPECT_EQ(ShownWindows()[0].rfind("LayerWeaponTrial ", 0), 0u) << ShownWindows()[0];
}

TEST_F(TrialState, ResetClearsTheTrialAndTellsTheGun) {
  TrialData& trial = TrialData::instance();
  trial.cur_trial_id = 2;
  trial.gunInfo = GunInfo{1, 2, 3, 4};
  trial.cur_play_count = 1;
  trial.callBack = [] {};
  trial.Reset(false);
  EXPECT_EQ(trial.cur_trial_id, 0);
  EXPECT_EQ(trial.gunInfo, GunInfo{});
  EXPECT_FALSE(trial.callBack);
  EXPECT_EQ(trial.cur_play_count, 1) << "a plain start is still counted";
  EXPECT_EQ(QueuedEvents(), 1);
  trial.Reset(true);
  EXPECT_EQ(trial.cur_play_count, 0);
}

TEST(SkinOwnership, WholeIdsOnly) {
  struct Case {
    const char* list;
    int id;
    bool owned;
  };
  // The false cases hold the searched text inside a longer id: "1," ends both "11," and "21,", and
  // "2," ends "12,". The matching id is tried at the start and at the end of a list.
  for (const Case& c : {Case{"11,", 11, true}, Case{"11,", 1, false}, Case{"1,", 1, true}, Case{"2,11,", 1, false},
                        Case{"2,1,", 1, true}, Case{"21,", 1, false}, Case{"", 1, false}, Case{"1,12,", 2, false}})
    EXPECT_EQ(OwnsSkin(c.list, c.id), c.owned) << c.list << " " << c.id;
}

TEST_F(TrialState, TheTrialGunIsListedNotOwnedAndUnlocked) {
  config_local& local = config_local::instance();
  local.have_skin_shop_id = "11,2,";
  Files().Write("tbshop", R"([{"id":1,"condition":0},{"id":2,"condition":0},{"id":3,"condition":5},{"id":11}])");
  // One level short of gun 3, and gun 2 is owned, so 1 is the only candidate in every draw.
  local.unlock_level = 4;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(TrialData::instance().GetTrialId(), 1) << "11 owned does not hide 1";
  // A level equal to the condition unlocks the gun. Forty draws make it very unlikely that an even
  // choice between 1 and 3 misses one.
  local.unlock_level = 5;
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) seen.insert(TrialData::instance().GetTrialId());
  EXPECT_EQ(seen, (std::set<int>{1, 3}));
}

TEST_F(TrialState, NoCandidateGivesZero) {
  config_local::instance().have_skin_shop_id = "1,2,";
  config_local::instance().unlock_level = 0;
  Files().Write("tbshop", R"([{"id":1,"condition":0},{"id":2,"condition":0},{"id":3,"condition":5}])");
  // Guns 1 and 2 are owned and 3 is locked. 0 stands for no gun, as it does in cur_trial_id.
  EXPECT_EQ(TrialData::instance().GetTrialId(), 0);
}

}  // namespace
}  // namespace game_test

// The home window: the first-visit start, starting a table or an endless level, the caption,
// the backdrop choice, the tutorial hand, the red dot and the showcase around other windows.

#include "engine/physics/render_settings.h"
#include "game/state/message_key.h"
#include "game/windows/my_notify_dial_circle.h"
#include "game/windows/my_notify_offline.h"
#include "services/wheel/i_module_dial_turn_core.h"
#include "tests/game/home/home_fixture.h"
#include "ui/facade/zun_ui.h"

namespace game_test {
namespace {

using HomeWindow = HomeTest;

// Leaves out Prepare, so the saved state is that of a new player and the level starts by itself.
// The flag is already cleared when the window has opened, so a second opening does not start a
// level again.
TEST_F(HomeWindow, TheFirstVisitStartsLevelOneATenthOfASecondAfterOpeningWithoutTheTrialOffer) {
  OpenHome();
  EXPECT_FALSE(config_local::instance().bFirst_entry);
  // At 1/60 s a frame, 3 frames are 0.05 s and the 6 below bring it to 0.15 s, one on each side of
  // the 0.1 s delay.
  Frames(3);
  EXPECT_FALSE(WindowOpen("LayerGame")) << "started before 0.1 s";
  Frames(6);
  EXPECT_TRUE(WindowOpen("LayerGame"));
  // The automatic start is not counted as a play, unlike a press of the start button.
  EXPECT_EQ(TrialData::instance().cur_play_count, 0);
  EXPECT_EQ(config_local::instance().cur_level, 1);
  // iMaxLevel stays 0 for a level from the table; endless play sets it to the unlocked level.
  EXPECT_EQ(config_local::instance().iMaxLevel, 0);
  EXPECT_FALSE(WindowOpen("LayerMain"));
  EXPECT_EQ(Containing("LayerWeaponTrial").size(), 0u);
}

TEST_F(HomeWindow, ALaterVisitStartsNothingByItself) {
  Prepare();
  OpenHome();
  // Ten times the delay of the automatic start, so a level that was going to start would be open
  // by now.
  Seconds(1);
  EXPECT_FALSE(WindowOpen("LayerGame"));
}

// The number of rows in the level table and the unlocked level go in; the level played, the
// endless level and the caption come out.
struct StartCase {
  const char* name;
  int rows;
  int unlock;
  int curLevel;
  int maxLevel;
  const char* caption;
};

class LevelStart : public HomeTest, public ::testing::WithParamInterface<StartCase> {};

// With 50 rows, unlock 51 plays row 50 again while iMaxLevel and the caption say 51; unlock 50 is
// an ordinary level with iMaxLevel 0. An unlock of 0 is raised to level 1.
TEST_P(LevelStart, PlaysTheTableLevelOrTheLastOneInEndlessPlay) {
  const StartCase& c = GetParam();
  Prepare();
  // Must come before OpenHome, which copies the packaged content with the replaced files. The
  // generated table still goes through the content check, so max_level_xlsx has to be below its
  // first endless level.
  Content("config/table/tblevel.json", LevelRows(c.rows));
  MyLayerMain& home = OpenHome();
  // Set on the live object after opening, as the level is read when the start is pressed.
  config_local::instance().unlock_level = c.unlock;
  home._onClick_btn_start();
  EXPECT_EQ(config_local::instance().cur_level, c.curLevel);
  EXPECT_EQ(config_local::instance().iMaxLevel, c.maxLevel);
  // Starting closes the home window, so the caption is read from a newly opened one.
  EXPECT_EQ(Reopen().txt_level->text(), c.caption);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelStart,
                         ::testing::Values(StartCase{"Endless", 50, 51, 50, 51, "LEVEL 51"},
                                           StartCase{"LastTableLevel", 50, 50, 50, 0, "LEVEL 50"},
                                           StartCase{"BelowOne", 21, 0, 1, 0, "LEVEL 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeWindow, AnUnlockLevelBelowOneIsAWarningNamingIt) {
  Prepare();
  MyLayerMain& home = OpenHome();
  config_local::instance().unlock_level = -3;
  home._onClick_btn_start();
  EXPECT_FALSE(Containing("unlock_level -3 is below 1").empty());
}

TEST_F(HomeWindow, TheManualStartCountsForTheTrialOffer) {
  Prepare();
  MyLayerMain& home = OpenHome();
  // The handler of the button itself, which raises the play count that the automatic start leaves
  // at 0.
  home.onClick_btn_start();
  EXPECT_EQ(TrialData::instance().cur_play_count, 1);
  Frames(2);
  EXPECT_TRUE(WindowOpen("LayerGame"));
  EXPECT_FALSE(WindowOpen("LayerMain"));
}

// Follows the choice through four openings. Level 3 is odd and new, so the backdrop changes; level
// 4 is even, so it stays and preLevel remains 3; coming back to 3 is therefore not new and changes
// nothing.
TEST_F(HomeWindow, TheBackdropIsChosenFirstThenOnlyAtANewOddLevel) {
  Prepare();
  OpenHome();
  map_manager& manager = *map_manager::instance();
  ASSERT_GE(manager.List_cube_color.size(), 3u);
  const int first = MyLayerMain::preIndex();
  ASSERT_GE(first, 0);
  // One index picks the fog colour, the sky material and the cube colour together, so the three
  // lists must run in parallel.
  auto shows = [&](int index) {
    const size_t i = static_cast<size_t>(index);
    EXPECT_EQ(kiosa::renderSettings().fogColor, manager.List_skybox_color[i]);
    EXPECT_EQ(kiosa::renderSettings().skyboxMaterial, manager.List_skybox_mat[i]);
    EXPECT_EQ(manager.cube_mat->color(), manager.List_cube_color[i]);
  };
  shows(first);
  EXPECT_TRUE(manager.cube_mat->gameObject().activeSelf());
  // The cube belongs to the map manager and outlives the window, so hiding the window has to
  // switch it off.
  Zun::zun::window()->HideWindow("LayerMain");
  Frames(2);
  EXPECT_FALSE(manager.cube_mat->gameObject().activeSelf()) << "a level does not see the home's cube";

  config_local::instance().cur_level = 3;
  Reopen();
  EXPECT_TRUE(manager.cube_mat->gameObject().activeSelf());
  const int third = MyLayerMain::preIndex();
  EXPECT_NE(third, first) << "a shuffle bag gives another backdrop";
  EXPECT_EQ(MyLayerMain::preLevel(), 3);
  shows(third);

  config_local::instance().cur_level = 4;
  Reopen();
  EXPECT_EQ(MyLayerMain::preIndex(), third);
  EXPECT_EQ(MyLayerMain::preLevel(), 3);
  config_local::instance().cur_level = 3;
  Reopen();
  EXPECT_EQ(MyLayerMain::preIndex(), third) << "the same odd level again keeps it";
}

// The position is compared only when the hand is shown; hidden cases leave it at its default.
struct HandCase {
  const char* name;
  int guide;
  std::vector<std::pair<int, int>> blocks;  // slot, level
  bool shown;
  kiosa::Vec3 at;
};

class Hand : public HomeTest, public ::testing::WithParamInterface<HandCase> {};

// Step 2 needs two level-one blocks to merge and step 3 a block of level two; without them the
// hand stays hidden. With level-one blocks in slots 1 and 2 it stands at slot 1 (x 0), even though
// slot 2 was filled first.
TEST_P(Hand, StandsWhereTheStepPoints) {
  const HandCase& c = GetParam();
  Prepare(c.guide);
  MyLayerMain& home = OpenHome();
  for (const auto& [slot, level] : c.blocks) Give(slot, level);
  // The blocks are given after the window has opened, so the step is announced again to have the
  // hand placed anew.
  Zun::zun::events()->Event(message_key::guide_change, c.guide);
  Frames(2);
  kiosa::SceneObject& hand = *home.node_guide;
  EXPECT_EQ(hand.activeSelf(), c.shown);
  // A gesture has begun its move in the frames since: a few units at most.
  if (!c.shown) return;
  EXPECT_NEAR(hand.transform().localPosition().x, c.at.x, 15);
  EXPECT_NEAR(hand.transform().localPosition().y, c.at.y, 15);
}

// Slots stand at x -220, 0, 220 and y -410 of the window; the buttons at y -600.
INSTANTIATE_TEST_SUITE_P(
    Steps, Hand,
    ::testing::Values(HandCase{"BuyButton", 1, {}, true, {-150, -600, 0}},
                      HandCase{"OneLevelOneBlock", 2, {{1, 1}}, false, {}},
                      HandCase{"FirstOfTwoLevelOneBlocks", 2, {{2, 1}, {1, 1}, {0, 3}}, true, {0, -410, 0}},
                      HandCase{"NoLevelTwoBlock", 3, {{0, 1}}, false, {}},
                      HandCase{"LevelTwoBlock", 3, {{0, 1}, {2, 2}}, true, {220, -410, 0}},
                      HandCase{"StartButton", 4, {}, true, {150, -600, 0}},
                      HandCase{"Done", 5, {}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The hand travels from slot 0 at x -220 to slot 2 at x 220. Half a second in, it is between -150
// and 150; after another half it is back left of -200, so one round takes about a second.
TEST_F(HomeWindow, TheMergeGestureMovesToTheSecondBlockAndRepeats) {
  Prepare(2);
  MyLayerMain& home = OpenHome();
  Give(0, 1);
  Give(2, 1);
  Zun::zun::events()->Event(message_key::guide_change, 2);
  Frames(2);
  kiosa::Transform& hand = home.node_guide->transform();
  EXPECT_LT(hand.localPosition().x, -200.0f);
  Seconds(0.5f);
  EXPECT_GT(hand.localPosition().x, -150.0f);
  EXPECT_LT(hand.localPosition().x, 150.0f);
  Seconds(0.5f);
  EXPECT_LT(hand.localPosition().x, -200.0f) << "the gesture starts again";
}

TEST_F(HomeWindow, StartingInStepFourEndsTheTutorialAndSavesIt) {
  Prepare(4);
  MyLayerMain& home = OpenHome();
  Frames(2);
  EXPECT_TRUE(home.node_guide->activeSelf());
  home._onClick_btn_start();
  EXPECT_EQ(config_local::instance().guide, 5);
  EXPECT_FALSE(home.node_guide->activeSelf());
  // Forces the next read to come from the store, which proves that the step was saved and not just
  // changed in memory.
  config_local::ResetInstance();
  EXPECT_EQ(config_local::instance().guide, 5) << "stored";
}

// The dot is looked at again every three seconds, and at once on achievement_gain_change. A plain
// change of gold sends no such event, so it waits for the next look.
TEST_F(HomeWindow, TheRedDotShowsWithinThreeSecondsAndOnTheFrameAfterTheEvent) {
  Prepare();
  MyLayerMain& home = OpenHome();
  // The starting 500 gold meets achievement 4's first tier.
  Seconds(2.5f);
  EXPECT_FALSE(home.img_red_achieve->activeSelf());
  // 2.5 s and 0.6 s make 3.1 s, just past the first look.
  Seconds(0.6f);
  EXPECT_TRUE(home.img_red_achieve->activeSelf());

  // 10 gold is below the 500 of the first tier; 3.1 s is enough to include one look wherever the
  // interval stands.
  SetGold(10);
  Seconds(3.1f);
  EXPECT_FALSE(home.img_red_achieve->activeSelf());
  SetGold(500);
  Zun::zun::events()->Event(message_key::achievement_gain_change);
  // The event is delivered with the frames and not inside the call, so frames have to pass before
  // the dot is checked.
  Frames(2);
  EXPECT_TRUE(home.img_red_achieve->activeSelf());
}

// Showing the gun again on any closing window would be wrong: the toast closes while the
// free-block window is still open. The gun may return only when nothing covers home.
TEST_F(HomeWindow, TheShowcaseHidesOverOtherWindowsAndStaysHiddenWhileOneCoversIt) {
  Prepare();
  MyLayerMain& home = OpenHome();
  kiosa::SceneObject& gun = home.node_gun->gameObject();
  EXPECT_TRUE(gun.activeSelf());
  // Exactly one skin is meant to be on; a new player has the first.
  EXPECT_TRUE(home.node_gun_skin->gameObject().child(0)->activeSelf());
  EXPECT_FALSE(home.node_gun_skin->gameObject().child(1)->activeSelf());

  Zun::zun::window()->ShowWindow("LayerBlockFree", 2);
  Frames(3);
  EXPECT_FALSE(gun.activeSelf());
  EXPECT_FALSE(home.node_gun_effect->activeSelf());
  Zun::ui::Tip("NOPLACE");
  Frames(3);
  EXPECT_FALSE(gun.activeSelf()) << "a toast opening over the free-block window";
  // Long enough for the toast to close by itself.
  Seconds(4);
  EXPECT_FALSE(WindowOpen("TipHint"));
  EXPECT_FALSE(gun.activeSelf()) << "the toast closed, the free-block window still covers it";
  Zun::zun::window()->HideWindow("LayerBlockFree");
  Seconds(0.5f);
  EXPECT_TRUE(gun.activeSelf());
  EXPECT_TRUE(home.node_gun_effect->activeSelf());
}

TEST_F(HomeWindow, TheShowcaseShowsTheEquippedSkin) {
  Prepare();
  MyLayerMain& home = OpenHome();
  config_local::instance().cur_cannon_skin = 7;
  // EventNow runs the handlers inside the call, so no frame is needed before the checks.
  Zun::zun::events()->EventNow(message_key::cannon_skin_change);
  kiosa::SceneObject& skins = home.node_gun_skin->gameObject();
  ASSERT_EQ(skins.childCount(), 9);
  // Skin ids count from 1 and children from 0, so skin 7 is child 6.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(skins.child(i)->activeSelf(), i == 6) << i;
}

TEST_F(HomeWindow, AbsentWindowsAreTheWindowModulesErrorAndNothingElse) {
  Prepare();
  // A window table without the shop's row.
  std::string rows = Packaged("config/table/tbwindow.json");
  const size_t shop = rows.find("\"id\": \"LayerShop\"");
  ASSERT_NE(shop, std::string::npos);
  // The nearest braces around the id bound the row, which works as long as the row holds no nested
  // object.
  const size_t begin = rows.rfind('{', shop), end = rows.find('}', shop);
  // From the opening brace up to the closing one is end - begin + 1 characters; one more takes the
  // comma, so the shop's row must not be the last in the table.
  rows.erase(begin, end - begin + 2);  // the row and its comma
  Content("config/table/tbwindow.json", rows);
  MyLayerMain& home = OpenHome(false);  // the content check would refuse the pack
  home.onClick_btn_shop();
  EXPECT_TRUE(ErrorLogged("ShowWindow sWinName:LayerShop No Tableinfo"));
  EXPECT_TRUE(WindowOpen("LayerMain"));
  // No window opened, so the showcase must not have been hidden for one.
  EXPECT_TRUE(home.node_gun->gameObject().activeSelf());
}

TEST_F(HomeWindow, TheOfflineIncomeRowOpensTheGamesDialogWithTheServicesParts) {
  Prepare();
  OpenHome();
  // The amount is given as int64_t explicitly, because a plain 1200 would put an int into the
  // payload.
  Zun::zun::window()->ShowWindow("NotifyOffline", int64_t{1200});
  Seconds(0.5f);
  Zun::IWindowForm* form = Zun::zun::window()->GetShowWindow("NotifyOffline");
  ASSERT_NE(form, nullptr);
  auto* dialog = dynamic_cast<MyNotifyOffline*>(form->Logic());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->iMoney, 1200);
  EXPECT_NE(dialog->marqueeControl.get(), nullptr);
  std::vector<Zun::WindowLogic*> logics;
  form->Handle().getComponents(logics);
  // The game's dialog derives from the service's window class; if both had been attached, two
  // would be found here.
  EXPECT_EQ(logics.size(), 1u) << "one window class on the dialog";
}

TEST_F(HomeWindow, ThePrizeWheelClosesItselfOnceItHasPaid) {
  Prepare();
  OpenHome();
  Zun::zun::module::dialTurn()->ShowDailTurn(0);
  Seconds(0.5f);
  Zun::IWindowForm* form = Zun::zun::window()->GetShowWindow("NotifyDialCircle");
  ASSERT_NE(form, nullptr);
  auto* wheel = dynamic_cast<MyNotifyDialCircle*>(form->Logic());
  ASSERT_NE(wheel, nullptr);
  // The prize may be either currency, so both are noted before the turn.
  const double gold = Gold(), diamonds = Zun::zun::pay()->GetDiamond();
  kiosa::SceneObject* video = wheel->Find("btn_ad_free_turn", false);
  ASSERT_NE(video, nullptr);
  // Presses the real button, so its wiring to the wheel is tested too.
  video->getComponent<kiosa::ui::Button>()->press();
  // Up to 15 s of frames, left as soon as the window has closed.
  for (int i = 0; i < 60 * 15 && WindowOpen("NotifyDialCircle"); ++i) Frames(1);
  EXPECT_FALSE(WindowOpen("NotifyDialCircle"));
  // Gives the payment time to arrive after the window is gone.
  Seconds(1);
  EXPECT_TRUE(Gold() != gold || Zun::zun::pay()->GetDiamond() != diamonds) << "the prize was paid";
}

}  // namespace
}  // namespace game_test

// The weapon trial over the packaged content: the offers, their price, buying a bonus, lending the
// gun, the close and the level start, and the offer to keep the gun after the level.

#include <algorithm>
#include <functional>
#include <vector>

#include "content/config/tables.h"
#include "game/state/message_key.h"
#include "game/windows/open_window.h"
#include "game/windows/shop_rows.h"
#include "tests/game/shop/shop_fixture.h"

namespace game_test {
namespace {

// Opens the trial window by counting starts through TrialData instead of pressing the home button,
// so a test controls the count and sees the level start as a callback.
class WeaponTrial : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    Prepare();
    OpenHome();
    WatchToasts();
  }
  static MyLayerWeaponTrial* Trial() { return Shown<MyLayerWeaponTrial>("LayerWeaponTrial"); }
  /// Two counted starts: the second opens the trial window; the level start is counted.
  MyLayerWeaponTrial& OpenTrial() {
    // Reset(true) also clears the play count. The first call below is then an odd start, which
    // runs its empty callback at once; the second is even, opens the window, and its callback
    // waits until the window lets the level begin.
    TrialData::instance().Reset(true);
    TrialData::instance().addPlayCount([] {});
    TrialData::instance().addPlayCount([this] { ++started; });
    // The window may take some frames to appear, so the wait is bounded at 60; the half second
    // after it lets the opening finish before buttons are used.
    for (int i = 0; i < 60 && !Trial(); ++i) Frames(1);
    Seconds(0.5f);
    EXPECT_NE(Trial(), nullptr);
    return *Trial();
  }
  /// Opens the window until the gun is offered.
  MyLayerWeaponTrial& OpenWithGun() {
    // Which offer is withdrawn varies between openings, so the window is declined and opened again
    // until the gun is among those left. Declining with false must not start the level:
    // TakingTheLastOfferClosesTheWindowAndStartsTheLevel still expects started to be 0 after any
    // number of attempts.
    for (int attempt = 0; attempt < 30; ++attempt) {
      MyLayerWeaponTrial& window = OpenTrial();
      if (window.removeId != MyLayerWeaponTrial::kTrialGun) return window;
      window.onClick_btn_thanks(false);
      Seconds(0.5f);
    }
    ADD_FAILURE() << "the gun was never offered";
    return *Trial();
  }
  // The names are the button names without "btn_", so a caller can press "btn_" + name. They come
  // in a fixed order, whatever was withdrawn.
  static std::vector<std::string> ShownOffers(const MyLayerWeaponTrial& w) {
    std::vector<std::string> shown;
    const std::pair<const char*, kiosa::SceneObject*> offers[] = {
        {"again", w.btn_again.get()}, {"power", w.btn_power.get()}, {"bullet", w.btn_bullet.get()}, {"interval", w.btn_interval.get()}};
    for (const auto& [name, button] : offers)
      if (button->activeSelf()) shown.push_back(name);
    return shown;
  }
  // Gives the live tables, not a copy: a test can change a row in place and the price calculation
  // sees it.
  static Zun::cfg::Tables& Tables() { return *Zun::zun::config()->dData(); }
  // Level starts seen through the callback of OpenTrial. It is not cleared between openings.
  int started = 0;
};

TEST_F(WeaponTrial, WithEveryListedGunOwnedOrLockedOnlyTheThreeBonusesAreOffered) {
  config_local& local = config_local::instance();
  // Level 5 leaves the guns from 5 up locked and the first four are owned, so there is no gun to
  // lend: id is 0. The gun then takes the place of the withdrawn offer, and no bonus is lost.
  local.unlock_level = 5;
  local.have_skin_shop_id = "1,2,3,4,";  // guns 5 to 9 need levels 8 and up
  MyLayerWeaponTrial& window = OpenTrial();
  EXPECT_EQ(window.id, 0);
  EXPECT_EQ(window.removeId, MyLayerWeaponTrial::kTrialGun);
  EXPECT_EQ(ShownOffers(window), (std::vector<std::string>{"power", "bullet", "interval"}));
  EXPECT_FALSE(window.dialog_trial->activeSelf());
  EXPECT_TRUE(window.dialog_power->activeSelf());
}

TEST_F(WeaponTrial, EveryOpeningDrawsAllThreeBonusesAndWithdrawsOneOffer) {
  config_local::instance().unlock_level = 3;  // guns 2 and 3 can be lent
  // Several openings, because the gun, the bonuses and the withdrawn offer can differ each time.
  for (int opening = 0; opening < 8; ++opening) {
    MyLayerWeaponTrial& window = OpenTrial();
    ASSERT_TRUE(window.id == 2 || window.id == 3) << window.id;
    EXPECT_GE(window.removeId, 1);
    EXPECT_LE(window.removeId, 4);
    // Four offers less the withdrawn one.
    EXPECT_EQ(ShownOffers(window).size(), 3u);
    // Drawn from rows 1 to 3 even for the withdrawn offer.
    EXPECT_GT(window.power, 0);
    EXPECT_GT(window.bullet, 0);
    EXPECT_GT(window.interval, 0);
    EXPECT_EQ(window.txt_power->text(), "Power+" + std::to_string(window.power));
    EXPECT_EQ(window.txt_bullet->text(), "Ammo+" + std::to_string(window.bullet));
    EXPECT_EQ(window.txt_interval->text(), "Speed+" + std::to_string(window.interval));
    window.onClick_btn_thanks(false);
    Seconds(0.5f);
  }
}

TEST_F(WeaponTrial, ABonusCostsAQuarterOfTheLevelsRewardAndEndlessLevelsScaleTheLastOne) {
  config_local& local = config_local::instance();
  const config_game defaults;
  // The reward is set here so that the numbers do not hang on the packaged table: a quarter of 400
  // is 100.
  Tables().TbLevel().Get(10).reward = 400;
  local.cur_level = 10;
  local.iMaxLevel = 0;
  EXPECT_EQ(TrialBonusCost(local, defaults, Tables()), 100);
  // The row count serves as the id of the last level, which holds as long as the ids run from 1
  // without gaps.
  const int last = static_cast<int>(Tables().TbLevel().RowCount());
  Tables().TbLevel().Get(last).reward = 1000;
  local.cur_level = last;
  local.iMaxLevel = 60;
  // A quarter of the last row's 1000 is 250; 0.025 x 10 x 250 gives 62.5, and the fraction is
  // dropped.
  EXPECT_EQ(TrialBonusCost(local, defaults, Tables()), 62) << "0.025 x 10 x 250";
  local.iMaxLevel = 40;
  EXPECT_EQ(TrialBonusCost(local, defaults, Tables()), 0) << "below max_level_xlsx: no price below 0";

  // Back on an ordinary level, the window has to show the price that the function gave above, the
  // same for the three bonuses.
  local.cur_level = 10;
  local.iMaxLevel = 0;
  MyLayerWeaponTrial& window = OpenTrial();
  EXPECT_EQ(window.cost, 100);
  for (kiosa::ui::Text* price : {window.txt_power_money.get(), window.txt_bullet_money.get(), window.txt_interval_money.get()})
    EXPECT_EQ(price->text(), "100");
}

TEST_F(WeaponTrial, ABonusWithoutTheGoldIsReportedAsAClickOnlyAndTheOfferStays) {
  config_local::instance().cur_level = 1;
  // A pointer, because the loop below may replace the window: it reopens until the power bonus is
  // not the withdrawn one.
  MyLayerWeaponTrial* window = &OpenTrial();
  while (window->removeId == MyLayerWeaponTrial::kPower) {
    window->onClick_btn_thanks(false);
    Seconds(0.5f);
    window = &OpenTrial();
  }
  ASSERT_GT(window->cost, 0);
  // One gold short of the price. The click is still counted, but there is no success entry and no
  // bonus.
  SetGold(static_cast<double>(window->cost) - 1);
  Press(*window, "btn_power");
  EXPECT_TRUE(Toasted("MoneyNotEnough"));
  EXPECT_NE(Tally().find("_trial_click\":{\"power\":1"), std::string::npos) << Tally();
  EXPECT_EQ(Tally().find("trial_sucess"), std::string::npos) << Tally();
  EXPECT_TRUE(window->btn_power->activeSelf());
  EXPECT_EQ(TrialData::instance().gunInfo.power, 0);
  EXPECT_EQ(Trial(), window);

  // Exactly the price is enough and leaves 0.
  SetGold(static_cast<double>(window->cost));
  Press(*window, "btn_power");
  EXPECT_EQ(Gold(), 0);
  EXPECT_NE(Tally().find("_trial_sucess\":{\"power\":1"), std::string::npos) << Tally();
  EXPECT_EQ(TrialData::instance().gunInfo.power, window->power);
  EXPECT_FALSE(window->btn_power->activeSelf());
  EXPECT_EQ(started, 0) << "other offers remain";
}

TEST_F(WeaponTrial, TakingTheLastOfferClosesTheWindowAndStartsTheLevel) {
  config_local::instance().unlock_level = 3;
  SetGold(100000);
  MyLayerWeaponTrial& window = OpenWithGun();
  // The lent id, the offers and the amounts are copied out now, as the window closes with the last
  // press and must not be read after it.
  const int lent = window.id;
  std::vector<std::string>& gunChanges = Record(message_key::trial_id_change);
  const std::vector<std::string> offers = ShownOffers(window);
  const int power = window.power, bullet = window.bullet, interval = window.interval;  // the window goes
  for (size_t i = 0; i < offers.size(); ++i) {
    EXPECT_EQ(started, 0);
    // Each press takes away one offer. The window has to be the same object until the last one is
    // taken, and only then does the level start.
    ASSERT_EQ(Trial(), &window) << "closed before the last offer";
    Press(window, "btn_" + offers[i]);
  }
  Seconds(0.5f);
  EXPECT_EQ(Trial(), nullptr);
  EXPECT_EQ(started, 1);
  const TrialData& trial = TrialData::instance();
  EXPECT_EQ(trial.cur_trial_id, lent);
  EXPECT_EQ(trial.cur_play_count, 0) << "the alternation starts again";
  EXPECT_FALSE(gunChanges.empty());
  // One of the bonuses was withdrawn and could not be bought, so its value in gunInfo must still
  // be 0, although the window had drawn an amount for it.
  auto bought = [&](const char* offer) { return std::find(offers.begin(), offers.end(), offer) != offers.end(); };
  EXPECT_EQ(trial.gunInfo.power, bought("power") ? power : 0);
  EXPECT_EQ(trial.gunInfo.bullet_count, bought("bullet") ? bullet : 0);
  EXPECT_EQ(trial.gunInfo.shot_interval, bought("interval") ? interval : 0);
}

TEST_F(WeaponTrial, ATapBesideTheButtonsClosesTheWindowAndStartsTheLevel) {
  MyLayerWeaponTrial& window = OpenTrial();
  kiosa::ui::PointerEventData tap;
  window.onPointerClick(tap);
  Seconds(0.5f);
  EXPECT_EQ(Trial(), nullptr);
  EXPECT_EQ(started, 1);
}

TEST_F(WeaponTrial, TheHomeStartButtonOpensTheTrialOnItsSecondPress) {
  Home()->onClick_btn_start();
  Frames(2);
  EXPECT_TRUE(Asked("LayerGame"));
  // After the first press the home window may have been replaced by the level window. The play
  // count lives in TrialData, outside both windows, so the press after the return still counts as
  // the second.
  if (!Home()) {
    // The level window opened in place of the home window: back home.
    CloseGameWindow("LayerGame");
    Reopen();
  }
  Seconds(0.5f);
  Home()->onClick_btn_start();
  for (int i = 0; i < 60 && !Trial(); ++i) Frames(1);
  EXPECT_NE(Trial(), nullptr);
}

// Shows the offer to keep a lent gun without playing a level. The won flag passed to the window
// decides which settlement follows: LayerSettleWin or LayerSettleLose.
class KeepTheGun : public WeaponTrial {
 protected:
  MyLayerWeapondFree& OpenOffer(bool won) {
    // Gun 2 is set as the lent one before the window opens, since an answer that arrives while the
    // trial id is 0 equips nothing.
    TrialData::instance().cur_trial_id = 2;
    Zun::zun::window()->ShowWindow("LayerWeapondFree", 2, won);
    for (int i = 0; i < 60 && !Offer(); ++i) Frames(1);
    Seconds(0.5f);
    EXPECT_NE(Offer(), nullptr);
    return *Offer();
  }
  static MyLayerWeapondFree* Offer() { return Shown<MyLayerWeapondFree>("LayerWeapondFree"); }
};

TEST_F(KeepTheGun, KeepingAfterALossOwnsAndEquipsTheGunThenTheLossSettles) {
  // Set beforehand so that the test can see the successful video clear it.
  map_manager::instance()->bShowInvervalAd = true;
  MyLayerWeapondFree& offer = OpenOffer(false);
  EXPECT_EQ(offer.table->id, 2);
  EXPECT_NE(SpriteOf(*offer.img_icon).find("gun2"), std::string::npos);
  EXPECT_EQ(offer.img_icon->rectTransform()->sizeDelta(), (kiosa::Vec2{180, 180}));
  AdsSucceed(true);
  Press(offer, "btn_adFree");
  Seconds(0.5f);
  const config_local& local = config_local::instance();
  EXPECT_EQ(local.cur_cannon_skin, 2);
  EXPECT_EQ(local.have_skin_shop_id, "1,2,");
  EXPECT_NE(StoredLocal().find("\"have_skin_shop_id\":\"1,2,\""), std::string::npos);
  EXPECT_EQ(TrialData::instance().cur_trial_id, 0);
  EXPECT_FALSE(map_manager::instance()->bShowInvervalAd) << "no interstitial right after a video";
  EXPECT_EQ(Offer(), nullptr);
  EXPECT_TRUE(Asked("LayerSettleLose"));
  EXPECT_FALSE(Asked("LayerSettleWin"));
}

TEST_F(KeepTheGun, DecliningAfterALossEndsTheTrialThenTheLossSettles) {
  MyLayerWeapondFree& offer = OpenOffer(false);
  Press(offer, "btn_thanks");
  Seconds(0.5f);
  EXPECT_EQ(config_local::instance().cur_cannon_skin, 1);
  EXPECT_EQ(config_local::instance().have_skin_shop_id, "1,");
  EXPECT_EQ(TrialData::instance().cur_trial_id, 0);
  EXPECT_EQ(Offer(), nullptr);
  EXPECT_TRUE(Asked("LayerSettleLose"));
}

TEST_F(KeepTheGun, OneShowingAnswersOnce) {
  // Videos answered by hand: a second tap while the first video plays asks for none, and a
  // duplicate answer after the window moved on equips nothing (the trial id is 0 by then).
  std::vector<game_ads::Operation> answers;
  // The first route stores the success answer instead of giving it, which keeps the video
  // "playing" until the test calls it. It refers to the local vector, so it must not be used once
  // this test has returned.
  game_ads::SetRoutes({[&answers](game_ads::Operation ok, game_ads::Operation) { answers.push_back(ok); },
                       [](game_ads::Outcome outcome) { outcome(true); }});
  MyLayerWeapondFree& offer = OpenOffer(true);
  Press(offer, "btn_adFree");
  Press(offer, "btn_adFree");
  // Declining is ignored too while the video is pending; otherwise the window would close and the
  // answer below would find no trial to keep.
  Press(offer, "btn_thanks");
  ASSERT_EQ(answers.size(), 1u);
  answers[0]();
  Seconds(0.5f);
  answers[0]();
  Seconds(0.5f);
  AdsSucceed(true);
  EXPECT_EQ(config_local::instance().cur_cannon_skin, 2);
  // Gun 2 stands in the list once: the second answer did not append it again.
  EXPECT_EQ(config_local::instance().have_skin_shop_id, "1,2,");
  EXPECT_TRUE(Asked("LayerSettleWin"));
  EXPECT_FALSE(ErrorLogged("Can not find Window form info"));
}

TEST_F(KeepTheGun, AFailedVideoKeepsNothingAndTheWindowStays) {
  MyLayerWeapondFree& offer = OpenOffer(true);
  AdsSucceed(false);
  Press(offer, "btn_adFree");
  EXPECT_EQ(config_local::instance().have_skin_shop_id, "1,");
  EXPECT_EQ(Offer(), &offer);
  // After the failure the window accepts an answer again, unlike while a video is still pending,
  // so the player can decline and go on.
  Press(offer, "btn_thanks");
  Seconds(0.5f);
  EXPECT_TRUE(Asked("LayerSettleWin"));
}

}  // namespace
}  // namespace game_test

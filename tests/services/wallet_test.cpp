// The wallet over the real storage, dispatcher and event modules on a virtual clock: the saved
// record, the two roundings, the two-stage credits and what a money display sees of them.

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "kernel/events/i_event_common.h"
#include "kernel/package/i_package_common.h"
#include "services/pay/i_pay_common.h"
#include "services/pay/pay_effect_common.h"
#include "services/pay/wallet_events.h"
#include "tests/services/services_fixture.h"

namespace Zun::Testing {
namespace {

using Strings = std::vector<std::string>;

// The tests write to the preferences directly, so the key carries the Demo_ prefix that the
// wallet's own log texts leave out.
constexpr const char* kRecordKey = "Demo_PayCommonData";

class WalletTest : public ServicesTest {
 protected:
  /// Starts the framework and follows every wallet event; `stored` is written first.
  void Start(std::initializer_list<std::pair<const char*, const char*>> stored = {}) {
    for (const auto& [key, value] : stored) prefs->set(key, value);
    StartFramework();
    // Events and callback notes go into the one list seen, so a test can check their order against
    // each other. The handlers are added after the start, as the event module has to be running.
    for (const std::string& id : Wallet::EventIds())
      zun::events()->On(id, TEventHandler::Keyed(this, id, [this](TEventArgs& e) { seen.push_back(Wallet::EventText(e)); }));
  }
  IPayCommon& pay() { return *zun::pay(); }
  /// A callback that notes its name among the events.
  std::function<void()> Note(std::string name) {
    return [this, name] { seen.push_back(name); };
  }
  /// Frames of 0.1 s of real time; queued events are delivered in the next frame's tick.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step(0.1f);
  }
  std::string Record() const { return prefs->getOr(kRecordKey, ""); }
  /// The record as written: balances are doubles, "500.0".
  static std::string RecordText(double gold, double diamond) {
    // Fits whole amounts only: 510 becomes 510.0. The text is compared whole, so the order of the
    // fields matters too.
    auto number = [](double v) { return Wallet::AmountText(v) + ".0"; };
    return R"({"iMyDiamond":)" + number(diamond) + R"(,"iMyGold":)" + number(gold) +
           R"(,"iMyOtherMoney":0.0,"bFirstCharge":false,"orderInfo":{}})";
  }
  /// A new installation: the modules shut down and every stored value gone.
  void Reinstall() {
    // The modules go down first because a shutdown stores pending credits; with the keys removed
    // first, that save could put a record back. The log is emptied so that Logged sees the current
    // case alone.
    Restart();
    for (const std::string& key : prefs->keys()) prefs->remove(key);
    lines.clear();
  }

  Strings seen;
};

TEST_F(WalletTest, TheRecordIsBuiltFromTheStartingGoldOrTheLegacyKeysAndWrittenAtOnce) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> stored;
    double gold, diamond;
    bool warns;
  };
  // The legacy gold key decides whether the old balances are read at all, so diamonds alone still
  // give 500 and 0. A record without orderInfo is dropped along with its 40 gold and 3 diamonds,
  // and a gold text that is no number falls back to 500 with a warning.
  const Case cases[] = {
      {"fresh install", {}, 500, 0, false},
      {"legacy balances", {{"Demo_Pay_Gold", "1200"}, {"Demo_Pay_Diamond", "7"}}, 1200, 7, false},
      {"legacy gold only", {{"Demo_Pay_Gold", "80"}}, 80, 0, false},
      {"legacy diamonds without gold are not read", {{"Demo_Pay_Diamond", "7"}}, 500, 0, false},
      {"a record without orderInfo is built again", {{kRecordKey, R"({"iMyDiamond":3,"iMyGold":40})"}}, 500, 0, false},
      {"a legacy gold that is no number", {{"Demo_Pay_Gold", "lots"}}, 500, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reinstall();
    for (const auto& [key, value] : c.stored) prefs->set(key, value);
    StartFramework();
    EXPECT_EQ(pay().GetGold(), c.gold);
    EXPECT_EQ(pay().GetDiamond(), c.diamond);
    EXPECT_EQ(Record(), RecordText(c.gold, c.diamond)) << "written before any frame";
    EXPECT_EQ(Logged(kiosa::LogType::Warning, "PayCommon: the stored Pay_Gold is not a number; 500 is used"), c.warns);
  }
}

TEST_F(WalletTest, AnUnreadableRecordIsKeptAsideAndBuiltAgain) {
  // One text is cut off and the other is valid JSON with a string where a number belongs. Both
  // must survive word for word under the _unreadable key, because the rebuilt record takes the
  // original key.
  for (const char* bad : {R"({"iMyGold":12,"orderInfo":{)", R"({"iMyGold":"lots","orderInfo":{}})"}) {
    SCOPED_TRACE(bad);
    Reinstall();
    prefs->set(kRecordKey, bad);
    StartFramework();
    EXPECT_EQ(pay().GetGold(), 500);
    EXPECT_EQ(Record(), RecordText(500, 0));
    EXPECT_EQ(prefs->getOr("Demo_PayCommonData_unreadable", ""), bad);
    EXPECT_TRUE(Logged(kiosa::LogType::Error, "PayCommon: the stored PayCommonData is unreadable ("));
  }
}

TEST_F(WalletTest, ARestartKeepsTheBalancesAndABuiltRecordIsNotReadFromTheLegacyKeysAgain) {
  Start({{"Demo_Pay_Gold", "1200"}, {"Demo_Pay_Diamond", "7"}});
  pay().AddGold(25, nullptr, false);
  pay().AddDiamond(3, nullptr, false);
  EXPECT_TRUE(pay().ReduceGold(200, "shop"));
  Frames(5);
  ASSERT_EQ(pay().GetGold(), 1025);
  // The balances came to 1200 + 25 - 200 = 1025 gold and 7 + 3 = 10 diamonds. The legacy key is
  // now changed to 9, so a second reading of it would show.
  prefs->set("Demo_Pay_Gold", "9");
  Restart();
  StartFramework();
  EXPECT_EQ(pay().GetGold(), 1025);
  EXPECT_EQ(pay().GetDiamond(), 10);
}

TEST_F(WalletTest, AmountsAreRoundedHalfAwayFromZeroBeforeUseAndTheBalanceHalfToEven) {
  Start();
  struct Case {
    const char* name;
    std::function<std::optional<bool>(IPayCommon&)> call;
    std::optional<bool> result;
    double goldChange;
    Strings events;  // in order, callbacks noted as "done"
  };
  auto add = [this](double n) {
    return [this, n](IPayCommon& p) -> std::optional<bool> {
      p.AddGold(n, Note("done"), false);
      return std::nullopt;
    };
  };
  auto reduce = [](double n) { return [n](IPayCommon& p) -> std::optional<bool> { return p.ReduceGold(n, "test"); }; };
  // An amount that rounds to 0 changes nothing yet counts as done: AddGold calls back at once and
  // ReduceGold returns true. Otherwise 2.5 becomes 3 and -0.5 becomes -1, so AddGold with -0.5
  // announces a target of 499. The start event lists currency, target, seconds and change.
  const Case cases[] = {
      {"AddGold 0.4 calls back at once", add(0.4), std::nullopt, 0, {"done"}},
      {"AddGold 2.5 credits 3", add(2.5), std::nullopt, 3,
       {"ItemAddAnimStart gold 503 0.3 3", "done", "Money_Add_Gold 3", "ItemAddAnimEnd gold"}},
      {"AddGold -0.5 debits 1", add(-0.5), std::nullopt, -1,
       {"ItemAddAnimStart gold 499 0.3 -1", "done", "Money_Add_Gold -1", "ItemAddAnimEnd gold"}},
      {"ReduceGold 0.3 is true and silent", reduce(0.3), true, 0, {}},
      {"ReduceGold 2.5 spends 3", reduce(2.5), true, -3, {"ItemAddAnimEnd gold 3", "Money_Reduce_Gold 3"}},
      {"ReduceGold over the balance is false and silent", reduce(501), false, 0, {}},
      {"ReduceGold of the whole balance", reduce(500), true, -500, {"ItemAddAnimEnd gold 500", "Money_Reduce_Gold 500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from 500. The frame delivers the events of SetGold itself, which would
    // otherwise turn up among those of the case.
    ASSERT_TRUE(pay().SetGold(500));
    Frames(1);
    seen.clear();
    const std::optional<bool> result = c.call(pay());
    Frames(5);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(pay().GetGold(), 500 + c.goldChange);
    EXPECT_EQ(seen, c.events);
  }

  struct SetCase {
    double amount;
    bool result;
    double gold;
  };
  // A new balance is rounded half to even, so 7.5 gives 8 but 6.5 gives 6. A negative one is
  // refused and leaves 20, while 0 is allowed. An accepted one raises the two spending events with
  // amount 0.
  for (const SetCase& c : {SetCase{-1, false, 20}, SetCase{7.5, true, 8}, SetCase{6.5, true, 6}, SetCase{0, true, 0}}) {
    SCOPED_TRACE(c.amount);
    ASSERT_TRUE(pay().SetGold(20));
    Frames(1);
    seen.clear();
    EXPECT_EQ(pay().SetGold(c.amount), c.result);
    Frames(1);
    EXPECT_EQ(pay().GetGold(), c.gold);
    EXPECT_EQ(seen, (c.result ? Strings{"ItemAddAnimEnd gold 0", "Money_Reduce_Gold 0"} : Strings{}));
  }
  EXPECT_NE(Record().find(R"("iMyGold":0.0)"), std::string::npos) << "each change is saved at once";
}

TEST_F(WalletTest, AnAmountThatIsNotFiniteChangesNothingAndNamesTheOperation) {
  Start();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // This call brings the wallet up so that its record is written before the copy is taken.
  pay();
  const std::string record = Record();
  // Unlike an amount that rounds to 0, a refused one does not call back, so seen has to stay
  // empty.
  pay().AddGold(nan, Note("done"), false);
  pay().AddDiamond(inf, Note("done"), false);
  EXPECT_FALSE(pay().ReduceGold(-inf, ""));
  EXPECT_FALSE(pay().ReduceDiamond(nan, ""));
  EXPECT_FALSE(pay().SetGold(nan));
  Frames(5);
  EXPECT_EQ(pay().GetGold(), 500);
  EXPECT_EQ(pay().GetDiamond(), 0);
  EXPECT_EQ(seen, Strings{});
  EXPECT_EQ(Record(), record);
  for (const char* op : {"AddGold", "AddDiamond", "ReduceGold", "ReduceDiamond", "SetGold"})
    EXPECT_TRUE(Logged(kiosa::LogType::Warning, std::string("PayCommon.") + op + " refused")) << op;
}

// Left alone, the first credit would land after its 0.3 s delay, but the second call at 0.1 s
// lands it at once. The second therefore announces 510 + 10 = 520 and waits out a delay of its
// own: still 510 after 0.2 s, 520 after 0.4 s. The first credit raises no end event; the one
// raised belongs to the last.
TEST_F(WalletTest, ASecondCreditLandsTheFirstBeforeItIsAnnouncedAndOneEndIsRaised) {
  Start();
  pay().AddGold(10, Note("first landed"), false);
  Frames(1);
  EXPECT_EQ(pay().GetGold(), 500) << "the balance waits for the delay";
  pay().AddGold(10, Note("second landed"), false);
  EXPECT_EQ(pay().GetGold(), 510) << "the first credit landed at the second call";
  Frames(2);
  EXPECT_EQ(pay().GetGold(), 510) << "0.2 s after the second call";
  Frames(2);
  EXPECT_EQ(pay().GetGold(), 520);
  Frames(2);
  EXPECT_EQ(seen, (Strings{"ItemAddAnimStart gold 510 0.3 10", "first landed", "Money_Add_Gold 10",
                           "ItemAddAnimStart gold 520 0.3 10", "second landed", "Money_Add_Gold 10",
                           "ItemAddAnimEnd gold"}));
  EXPECT_NE(Record().find(R"("iMyGold":520.0)"), std::string::npos);
}

TEST_F(WalletTest, ACurrencysCreditDoesNotLandTheOthers) {
  Start();
  pay().AddGold(10, Note("gold landed"), false);
  pay().AddDiamond(2, Note("diamonds landed"), false);
  EXPECT_EQ(pay().GetGold(), 500);
  Frames(5);
  // Both credits land in the same frame. The callbacks run during the landing while the events are
  // queued, which is why both notes come before Money_Add_Gold.
  EXPECT_EQ(seen, (Strings{"ItemAddAnimStart gold 510 0.3 10", "ItemAddAnimStart diamond 2 0.3 2", "gold landed",
                           "diamonds landed", "Money_Add_Gold 10", "ItemAddAnimEnd gold", "Money_Add_Diamond 2",
                           "ItemAddAnimEnd diamond"}));
}

TEST_F(WalletTest, ACreditPendingAtExitOrShutdownIsStoredWithoutEventsOrCallback) {
  struct Case {
    const char* name;
    std::function<void()> quit;
  };
  const Case cases[] = {{"the game exits", [] { zun::package()->ExitGame(); }},
                        {"the modules shut down", [this] { Restart(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reinstall();
    Start();
    pay().AddGold(10, Note("landed"), false);
    pay().AddDiamond(4, Note("landed"), false);
    Frames(1);
    // The start announcements are dropped here, so whatever follows was caused by the quit.
    seen.clear();
    c.quit();
    EXPECT_EQ(Record(), RecordText(510, 4));
    Frames(5);
    EXPECT_EQ(seen, Strings{});
    Restart();
    // Loading again must show 510 and not 520: the credit is stored once and does not land again
    // in the frames after the quit.
    StartFramework();
    EXPECT_EQ(pay().GetGold(), 510);
    EXPECT_EQ(pay().GetDiamond(), 4);
  }
}

TEST_F(WalletTest, TheEffectModuleKeepsItsSettingsAndTimesCreditsByThem) {
  Start();
  IPayEffectCommon* effect = zun::payEffect();
  EXPECT_EQ(effect->CoinAnimPrefabPath(), "EffectFlyGold");
  EXPECT_EQ(effect->DiamondAnimPrefabPath(), "EffectFlyDiamond");
  EXPECT_FLOAT_EQ(effect->MoneyTweenTime(), 0.3f);
  // With a time of 1 s the credit is still out after 8 frames, 0.8 s, and has landed after 12, 1.2
  // s. The start event carries the same 1, so a display can count for as long as the wallet waits.
  effect->SetMoneyTweenTime(1.0f);
  pay().AddGold(5, nullptr, false);
  Frames(8);
  EXPECT_EQ(pay().GetGold(), 500);
  Frames(4);
  EXPECT_EQ(pay().GetGold(), 505);
  EXPECT_EQ(seen.front(), "ItemAddAnimStart gold 505 1 5");
}

}  // namespace
}  // namespace Zun::Testing

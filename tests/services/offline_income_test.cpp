// The offline income on a virtual epoch clock across simulated restarts: the absence each start
// measures and what it offers, the heartbeat, the settings' failures, and the dialog's payouts:
// plain, by video, by the marquee's multiple, once per show.

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "kernel/module/module_entry.h"
#include "tests/services/offline_fixture.h"

namespace Zun::Testing {
namespace {

using Strings = std::vector<std::string>;

class OfflineIncome : public OfflineTest {
 protected:
  /// A start at `epoch` (after a shutdown of the one before), followed past the automatic
  /// opening; the amount offered, or -1 when no dialog opened.
  int64_t StartAt(int64_t epoch) {
    ModuleEntry::Shutdown();
    SetNow(epoch);
    StartOffline();
    Pass(1.5f);
    NotifyOfflineMarquee* dialog = Dialog();
    return dialog ? dialog->iMoney : -1;
  }
  ModuleOfflineCore& Module() { return *dynamic_cast<ModuleOfflineCore*>(zun::module::offline()); }
  /// The stored stamps.
  std::string Stored() const {
    for (const std::string& key : prefs->keys())
      if (key.find("ModuleOfflineCoreData") != std::string::npos) return prefs->get(key).value_or("");
    return "";
  }
  void ForgetStorage() {
    for (const std::string& key : prefs->keys()) prefs->remove(key);
  }
};

TEST_F(OfflineIncome, EachStartMeasuresTheTimeSinceTheLastHeartbeatAndOffersGoldForIt) {
  struct Case {
    const char* what;
    int64_t epoch;
    int64_t offered;  // -1: no dialog
    int paidSeconds;
  };
  // Each start is 1.5 s long, so its own stamp is where the next absence begins.
  const Case cases[] = {
      {"first run", kEpoch, -1, 0},
      {"away 300 s", kEpoch + 300, -1, 300},
      {"away an hour", kEpoch + 300 + 3600, 360000, 3600},
      {"away 5 hours: the cap", kEpoch + 300 + 3600 + 5 * 3600, 720000, 7200},
      {"clock set back", kEpoch, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(StartAt(c.epoch), c.offered);
    EXPECT_EQ(Module().GetOfflineTime(), c.paidSeconds);
    EXPECT_EQ(Module().IOfflineTimeUpdate(), static_cast<int>(c.epoch)) << "this start is stored at once";
  }
}

TEST_F(OfflineIncome, QuittingBeforeTheFirstHeartbeatDoesNotPayTheSameAbsenceAgain) {
  StartAt(kEpoch);
  EXPECT_EQ(StartAt(kEpoch + 3600), 360000);
  EXPECT_EQ(StartAt(kEpoch + 3605), -1) << "the short run before counts as present";
  EXPECT_EQ(Module().IOfflineTime(), static_cast<int>(kEpoch + 3600));
}

TEST_F(OfflineIncome, TheHeartbeatStoresTheTimeEveryIntervalAndSkipsItsTicksBeforeStartUpEnds) {
  SetNow(kEpoch);
  StartOffline();
  ModuleOfflineCore& offline = Module();
  Pass(9.5f);
  EXPECT_EQ(offline.IOfflineTimeUpdate(), static_cast<int>(kEpoch));
  Pass(1.0f);
  EXPECT_EQ(offline.IOfflineTimeUpdate(), static_cast<int>(kEpoch + 10));
  zun::SetbInitComplete(false);
  Pass(10.0f);
  EXPECT_EQ(offline.IOfflineTimeUpdate(), static_cast<int>(kEpoch + 10)) << "a tick is skipped";
  zun::SetbInitComplete(true);
  Pass(10.0f);
  EXPECT_EQ(offline.IOfflineTimeUpdate(), static_cast<int>(kEpoch + 30)) << "and the heartbeat goes on";
  EXPECT_NE(Stored().find("\"offline_time_update\":" + std::to_string(kEpoch + 30)), std::string::npos) << Stored();
}

TEST_F(OfflineIncome, AZeroIntervalOrAClosedModuleMeasuresNothingAndOpensNoDialog) {
  struct Case {
    const char* settings;
    kiosa::LogType type;
    const char* line;
  };
  const Case cases[] = {
      {R"({"bOpenModule": true, "fUpdate_offline_time_interval": 0})", kiosa::LogType::Error,
       "离线模块更新间隔小于等于0 ModuleOfflineConfig.fUpdate_offline_time_interval <= 0"},
      {R"({"bOpenModule": false})", kiosa::LogType::Warning, "ModuleOfflineConfig bOpenModule == false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    settings = c.settings;
    lines.clear();
    // A fresh installation: nothing was ever stored, so no absence may be paid.
    ForgetStorage();
    EXPECT_EQ(StartAt(kEpoch + 3600), -1);
    EXPECT_TRUE(Logged(c.type, c.line));
    EXPECT_FALSE(Module().IsCanOpen());
    EXPECT_EQ(Module().GetOfflineTime(), 0);
    Module().ShowOffline(100, 0);
    EXPECT_TRUE(Logged(kiosa::LogType::Error, "zun.module.offline 离线时间不足:600"));
    Pass(0.5f);
    EXPECT_EQ(Dialog(), nullptr);
  }
}

class OfflineDialog : public OfflineIncome {
 protected:
  /// A dialog offering 360000 gold after an hour away, the plain button shown.
  NotifyOfflineMarquee& Open() {
    StartAt(kEpoch);
    StartAt(kEpoch + 3600);
    Pass(1.3f);
    NotifyOfflineMarquee* dialog = Dialog();
    EXPECT_NE(dialog, nullptr);
    host->clearRequests();
    goldBefore = Gold();
    return *dialog;
  }
  /// Gold gained since Open, once the credit has landed.
  double Gained() {
    Pass(0.5f);
    return Gold() - goldBefore;
  }
  void VideoAnswers(kiosa::AdScript::Outcome outcome) {
    kiosa::AdScript script;
    script.outcome = outcome;
    host->setAdScript(script);
  }
  double goldBefore = 0;
};

TEST_F(OfflineDialog, TheDialogShowsTheAmountAndThePlainButtonOneSecondLaterScalingUp) {
  StartAt(kEpoch);
  StartAt(kEpoch + 3600);
  NotifyOfflineMarquee* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->txt_money->text(), "$360.00K") << "the packaged money format";
  EXPECT_TRUE(dialog->image_ad_icon->activeSelf());
  // The dialog opened 1 s after the start; its plain button shows 1 s after that.
  kiosa::Transform& thanks = dialog->btn_thanks->transform();
  EXPECT_FLOAT_EQ(thanks.localScale().x, 0);
  Pass(0.45f);
  EXPECT_FLOAT_EQ(thanks.localScale().x, 0);
  Pass(0.1f);
  EXPECT_GT(thanks.localScale().x, 0);
  EXPECT_LT(thanks.localScale().x, 1);
  Pass(0.2f);
  EXPECT_FLOAT_EQ(thanks.localScale().x, 1);
}

TEST_F(OfflineDialog, EachButtonPaysItsMultipleOnceAndHidesTheDialog) {
  struct Case {
    const char* button;
    double gained;
    Strings plain, video;  // the analytics labels sent
  };
  const Case cases[] = {
      {"btn_thanks", 360000, {"-"}, {}},
      {"btn_close", 360000, {"-"}, {}},
      {"btn_gain", 3 * 360000, {}, {"-", "sucess"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    NotifyOfflineMarquee& dialog = Open();
    Tap(c.button);
    Pass(1.0f);  // the video plays and the dialog fades out
    EXPECT_EQ(Gained(), c.gained);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(dialog.IsPaid());
    EXPECT_EQ(Sent("Module_Offline_Num"), c.plain);
    EXPECT_EQ(Sent("Module_Offline_ad_Num"), c.video);
  }
}

/// The dialog's handlers, reached as the dialog's own code reaches them.
class HandlersOf : public NotifyOfflineMarquee {
 public:
  static void Thanks(NotifyOfflineMarquee& d) { (d.*&HandlersOf::onClick_btn_thanks)(); }
  static void Close(NotifyOfflineMarquee& d) { (d.*&HandlersOf::onClick_btn_close)(); }
  static void VideoPaid(NotifyOfflineMarquee& d) { (d.*&HandlersOf::onAdGainCallBack)(); }
  static void Marquee(NotifyOfflineMarquee& d, int m) { (d.*&HandlersOf::onMarqueePlayComplete)(m); }
};

TEST_F(OfflineDialog, AShowPaysOnceWhateverAnswersAfterItsFirstPayout) {
  NotifyOfflineMarquee& dialog = Open();
  HandlersOf::Thanks(dialog);
  HandlersOf::Close(dialog);        // during the fade-out
  HandlersOf::VideoPaid(dialog);    // a late video answer
  HandlersOf::Marquee(dialog, 5);
  EXPECT_EQ(Gained(), 360000);
  EXPECT_EQ(Sent("Module_Offline_Num"), Strings{"-"});
  EXPECT_TRUE(Sent("Module_Offline_ad_Num").empty());
}

TEST_F(OfflineDialog, TheMarqueeStoppedOnFivePaysFiveTimesAfterTheVideoAndAFailedVideoRestartsIt) {
  NotifyOfflineMarquee& dialog = Open();
  Comp::MarqueeControl& control = *dialog.marqueeControl;
  Comp::MarqueeBase& marquee = *control.marqueeLine;
  EXPECT_TRUE(marquee.IsRunning()) << "the marquee runs from the frame after the show";
  EXPECT_EQ(control.lRates, (std::vector<int32_t>{2, 3, 5, 3, 2}));
  EXPECT_EQ(CellText(marquee.gameObject(), 2), "X5");
  // The legs are eased by the authored curve: slow at the ends, half-way at half time.
  const kiosa::AnimationCurve& curve = dynamic_cast<Comp::MarqueeLine&>(marquee).curveMove;
  EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 0.5f);
  EXPECT_LT(curve.evaluate(0.2f), 0.15f);
  // The first video fails: nothing is paid and the marquee runs again.
  VideoAnswers(kiosa::AdScript::Outcome::Failure);
  const kiosa::Vec3 middle = marquee.nodeGridParent->child(2)->position();
  Pass(0.1f);
  control.StopRun();
  marquee.nodeRun->setPosition({middle.x, middle.y, 0});
  Pass(1.0f);
  EXPECT_EQ(Gained(), 0);
  EXPECT_NE(Dialog(), nullptr);
  EXPECT_TRUE(marquee.IsRunning());
  // The second one plays to its end.
  VideoAnswers(kiosa::AdScript::Outcome::Success);
  Tap("BtnStopPlay");
  marquee.nodeRun->setPosition({middle.x, middle.y, 0});
  Pass(1.0f);
  EXPECT_EQ(Gained(), 5 * 360000);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(Sent("Module_Offline_ad_Num"), Strings{"sucess"});
  EXPECT_EQ(Sent("Marquee_GridTimes"), (Strings{"Offline_2", "Offline_2"}));
}

}  // namespace
}  // namespace Zun::Testing

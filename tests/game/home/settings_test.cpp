// The settings dialog over the home screen and over a level: the home button, resuming the level,
// going home and the interstitial chance on the way.

#include "engine/ui/event_data.h"
#include "game/windows/my_notify_settings.h"
#include "kernel/shells/service_interfaces.h"
#include "tests/game/home/home_fixture.h"

namespace game_test {
namespace {

class Settings : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    Prepare();
    if (device_) UseFakeHost();
    OpenHome();
  }
  MyNotifySettings* Dialog() {
    Zun::IWindowForm* form = Zun::zun::window()->GetShowWindow("NotifySettings");
    return form ? dynamic_cast<MyNotifySettings*>(form->Logic()) : nullptr;
  }
  MyNotifySettings& OpenDialog() {
    Zun::zun::window()->ShowWindow("NotifySettings", false);
    for (int i = 0; i < 30 && !Dialog(); ++i) Frames(1);
    EXPECT_NE(Dialog(), nullptr);
    return *Dialog();
  }
  /// The level window is open, the home window closed, the level paused for the dialog.
  MyNotifySettings& OpenInLevel() {
    Zun::zun::window()->ShowWindow("LayerGame", false);
    Zun::zun::window()->HideWindow("LayerMain");
    Frames(5);
    map_manager::instance()->bGameing = false;
    return OpenDialog();
  }
  static int Interstitials() { return Zun::zun::ad()->GetAdsCount(false, false); }

  bool device_ = false;
};

/// On a device, where the host says whether an interstitial is ready.
class SettingsOnDevice : public Settings {
 protected:
  SettingsOnDevice() { device_ = true; }
};

TEST_F(Settings, OverTheHomeScreenThereIsNoHomeButton) {
  EXPECT_FALSE(OpenDialog().btn_home->activeSelf());
}

TEST_F(Settings, FromALevelThereIsOne) {
  EXPECT_TRUE(OpenInLevel().btn_home->activeSelf());
}

TEST_F(Settings, ATapResumesTheLevelOnTheNextFrameAndClosesTheDialog) {
  MyNotifySettings& dialog = OpenInLevel();
  Frames(30);
  kiosa::ui::PointerEventData e;
  dialog.onPointerUp(e);
  dialog.onPointerClick(e);
  EXPECT_FALSE(map_manager::instance()->bGameing);
  Frames(1);
  EXPECT_TRUE(map_manager::instance()->bGameing);
  Frames(30);
  EXPECT_FALSE(WindowOpen("NotifySettings"));
}

TEST_F(Settings, AReleaseOverTheHomeScreenResumesNothing) {
  MyNotifySettings& dialog = OpenDialog();
  kiosa::ui::PointerEventData e;
  dialog.onPointerUp(e);
  Frames(3);
  EXPECT_FALSE(map_manager::instance()->bGameing);
}

TEST_F(Settings, GoingHomeEndsTheLevelAndTakesADueInterstitialThatIsReady) {
  MyNotifySettings& dialog = OpenInLevel();
  map_manager::instance()->bShowInvervalAd = true;
  const int before = Interstitials();
  dialog.onClick_btn_home();
  Frames(30);
  EXPECT_FALSE(WindowOpen("LayerGame"));
  EXPECT_TRUE(WindowOpen("LayerMain"));
  EXPECT_FALSE(WindowOpen("NotifySettings"));
  EXPECT_EQ(Interstitials(), before + 1);
  EXPECT_FALSE(map_manager::instance()->bShowInvervalAd);
}

TEST_F(Settings, WithNoInterstitialDueNoneIsShown) {
  MyNotifySettings& dialog = OpenInLevel();
  const int before = Interstitials();
  EXPECT_FALSE(dialog.onShowInverval());
  EXPECT_EQ(Interstitials(), before);
}

TEST_F(SettingsOnDevice, ADueInterstitialThatIsNotReadyStaysDue) {
  MyNotifySettings& dialog = OpenInLevel();
  Zun::zun::ad()->SetEnableAd(false);  // the ads switched off: none is ready
  map_manager::instance()->bShowInvervalAd = true;
  dialog.onClick_btn_home();
  Frames(30);
  EXPECT_TRUE(WindowOpen("LayerMain"));
  EXPECT_TRUE(map_manager::instance()->bShowInvervalAd);
}

}  // namespace
}  // namespace game_test

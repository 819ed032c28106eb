#pragma once
// The game at home, then a level opened by the home window's start button: the level window
// ("LayerGame") over the running map. The settlement pop-ups are opened as the map opens them.

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "game/level/my_layer_game.h"
#include "game/level/my_layer_settle_lose.h"
#include "game/level/my_layer_settle_win.h"
#include "kernel/shells/service_interfaces.h"
#include "kernel/storage/i_local_storage_common.h"
#include "tests/game/level/level_fixture.h"
#include "ui/window/i_window_form.h"

namespace game_test {

class LevelWindowTest : public LevelTest {
 protected:
  /// On a device, where the host says whether an interstitial is ready (set before Play).
  bool device_ = false;

  /// The game at home with this tutorial step (no first visit).
  void AtHome(int guide = 5) {
    Prepare(guide, false);
    if (device_) UseFakeHost();
    HomeTest::StartHome();
    running().system<kiosa::AudioSystem>().nullDevice()->setRecording(true);
  }
  /// The start button's level with the progress `unlock` (stored); steps until the map runs.
  MyLayerGame& Start(int unlock) {
    config_local::instance().unlock_level = unlock;
    config_local::instance().Save();
    Home()->_onClick_btn_start();
    StepUntil([] { return Game() && prefab_map::instance() && map_manager::instance()->bGameing; }, 120);
    if (!Game())
      for (const auto& l : lines)
        if (l.type != kiosa::LogType::Log) ADD_FAILURE() << l.message;
    EXPECT_NE(Game(), nullptr);
    return *Game();
  }
  MyLayerGame& Play(int unlock = 1, int guide = 5) {
    AtHome(guide);
    return Start(unlock);
  }
  template <class T>
  static T* Shown(const char* name) {
    Zun::IWindowForm* form = Zun::zun::window()->GetShowWindow(name);
    return form ? dynamic_cast<T*>(form->Logic()) : nullptr;
  }
  static MyLayerGame* Game() { return Shown<MyLayerGame>("LayerGame"); }
  static map_manager& Manager() { return *map_manager::instance(); }
  /// Opens a settlement pop-up as the map does, and steps past its fade.
  template <class T>
  T& Settle(const char* name) {
    Zun::zun::window()->ShowWindow(name);
    StepUntil([name] { return Shown<T>(name) != nullptr; }, 60);
    Frames(25);
    EXPECT_NE(Shown<T>(name), nullptr);
    return *Shown<T>(name);
  }
  /// Steps until the home window is open again.
  void UntilHome() { StepUntil([] { return Home() != nullptr && !WindowOpenNamed("LayerGame"); }, 240); }
  static bool WindowOpenNamed(const char* name) { return Zun::zun::window()->GetShowWindow(name) != nullptr; }

  static int Interstitials() { return Zun::zun::ad()->GetAdsCount(false, false); }
  /// The analytics tally kept in editor mode, as JSON text.
  static std::string Tally() { return Zun::zun::localStorage()->GetObject<std::string>("simulationMap", std::string(), false); }
  /// Plays of the mixer for that sound's clip.
  int Starts(const std::string& sound) {
    int n = 0;
    for (const kiosa::AudioEvent& e : running().system<kiosa::AudioSystem>().nullDevice()->events())
      n += e.kind == kiosa::AudioEventKind::Play && e.clip == "audio/game/" + sound;
    return n;
  }
};

}  // namespace game_test

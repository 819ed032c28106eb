/*
 * Handles the dialog's ways out and the resuming of the level beneath it. Closing and tapping only
 * hide the dialog; the resume hangs on the pointer release, which hands Loom a callback with no
 * delay.
 */
#include "game/windows/my_notify_settings.h"

#include "game/level/map_manager.h"
#include "game/windows/interstitial_chance.h"
#include "game/windows/open_window.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"

namespace {

constexpr const char* kLevelWindow = "LayerGame";
constexpr const char* kHomeWindow = "LayerMain";

}  // namespace

void MyNotifySettings::OnInit(const Zun::Payload& userData) { WindowNotify::OnInit(userData); }

void MyNotifySettings::OnShow(const Zun::Payload& userData) {
  WindowNotify::OnShow(userData);
  // With the home window already shown there is nowhere to go back to, so the button is hidden.
  if (kiosa::SceneObject* home = btn_home.get()) home->setActive(!IsWindowShown(kHomeWindow));
}

void MyNotifySettings::onClick_btn_home() {
  CloseGameWindow(kLevelWindow);
  OpenGameWindow(kHomeWindow, false);
  Hide();
  onShowInverval();
}

bool MyNotifySettings::onShowInverval() { return TakeInterstitialChance(); }

void MyNotifySettings::onClick_BtnClose() { Hide(); }

void MyNotifySettings::onPointerClick(kiosa::ui::PointerEventData&) { Hide(); }

void MyNotifySettings::onPointerUp(kiosa::ui::PointerEventData&) {
  if (!IsWindowShown(kLevelWindow)) return;
  if (Zun::Loom* loom = Zun::Loom::Get())
    loom->DelayTimeBackCall(
        [] {
          // The level may have been closed since the release, for instance by the home button, so
          // its window is checked again.
          map_manager* manager = map_manager::instance();
          if (manager && IsWindowShown(kLevelWindow)) manager->bGameing = true;
        },
        0);
}

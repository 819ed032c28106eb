/*
 * Gets past the two weapon trial windows with spaced taps. The frame counter grows while either
 * window is on top, and the button to tap depends on the window and, for the second one, on the
 * level's result.
 */
#include "app/autoplay/trial_player.h"

#include <vector>

#include "app/autoplay/scene_reader.h"
#include "engine/core/scene_object.h"
#include "kernel/manager/zun.h"
#include "ui/window/i_window_common.h"
#include "ui/window/i_window_form.h"

namespace autoplay {
namespace {

constexpr const char* kTrial = "LayerWeaponTrial";
constexpr const char* kKeepGun = "LayerWeapondFree";
constexpr const char* kTrialButtons[] = {"btn_again", "btn_interval", "btn_bullet", "btn_power"};

/// The level's result the keep-the-gun window was opened with (its other data): true = won.
bool keepWindowSaysWon() {
  Zun::IWindowCommon* windows = Zun::zun::window();
  const Zun::IWindowForm* form = windows ? windows->GetShowWindow(kKeepGun) : nullptr;
  // A missing form or data of another type counts as a lost level, which leads to "btn_thanks".
  if (!form || !form->OtherData().is<bool>()) return false;
  return form->OtherData().as<bool>();
}

}  // namespace

bool TrialPlayer::handles(std::string_view window) { return window == kTrial || window == kKeepGun; }

std::optional<kiosa::Vec2> besideTheButtons() {
  std::vector<const kiosa::SceneObject*> buttons;
  // Buttons that are not shown come back null, and pointBeside ignores them.
  for (const char* name : kTrialButtons) buttons.push_back(windowNode(kTrial, name));
  return pointBeside(kTrial, buttons);
}

void TrialPlayer::frame(std::string_view top) {
  if (!handles(top)) {
    waited_ = 0;
    gesture_.busy();  // a tap under way lets go
    return;
  }
  ++waited_;
  // busy() stands first so that it is called in each frame, also during the wait.
  if (gesture_.busy() || waited_ < kWaitFrames) return;
  std::optional<kiosa::Vec2> at;
  if (top == kTrial) {
    at = tapPoint(windowNode(kTrial, "btn_again"));
    if (!at) at = besideTheButtons();
  } else {
    at = tapPoint(windowNode(kKeepGun, keepWindowSaysWon() ? "btn_adFree" : "btn_thanks"));
  }
  // The counter is not reset without a target, so the next frame tries again at once.
  if (!at) return;
  gesture_.tap(*at);
  waited_ = 0;
}

}  // namespace autoplay

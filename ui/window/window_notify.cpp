/*
 * Runs a dialog's opening and closing as alpha fades on its canvas group. OnInit prepares the
 * masks, OnOpen starts the fade-in and Hide the fade-out, and both fades finish through endFade.
 * Each stops the running routines first, so two fades never drive the alpha together.
 */
#include "ui/window/window_notify.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "ui/tween/ui_extension.h"
#include "ui/window/i_window_common.h"
#include "ui/window/window_form.h"
#include "kernel/manager/zun.h"

namespace Zun {
namespace {

/// In front of every other child.
constexpr int kTopPlace = 32767;

}  // namespace

void WindowNotify::OnInit(const Payload& userData) {
  WindowLogic::OnInit(userData);
  if (!maskDown) maskDown = MaskImage::Create(gameObject());
  if (!maskUp) {
    maskUp = MaskImage::Create(gameObject(), kiosa::Color::clear(), kTopPlace);
    setMaskUpActive(false);
  }
}

void WindowNotify::OnOpen(const Payload& userData) {
  _userData = userData;
  _bAvailable = true;
  SetVisible(true);
  if (bFadeAlpha && canvasGroup()) {
    canvasGroup()->setAlpha(0);
    stopAllRoutines();
    setMaskUpActive(true);
    kiosa::Handle<WindowNotify> self(this);
    startRoutine(UIExtension::FadeToAlpha(*canvasGroup(), 1, FadeTime, [self] {
      if (self) self->endFade();
    }));
  }
  // Runs while the fade-in has only begun, so an OnShow override can't count on full alpha.
  OnShow(userData);
}

void WindowNotify::Hide(const Payload& userData, bool bDestroy) {
  if (!bFadeAlpha || !canvasGroup() || !gameObject().activeInHierarchy()) {
    WindowLogic::Hide(userData, bDestroy);
    return;
  }
  stopAllRoutines();
  setMaskUpActive(true);
  kiosa::Handle<WindowNotify> self(this);
  // The callback copies userData and bDestroy, since the caller's reference may be gone when the
  // fade ends.
  startRoutine(UIExtension::FadeToAlpha(*canvasGroup(), 0, FadeTime, [self, userData, bDestroy] {
    if (!self) return;
    self->endFade();
    // Goes to the module, because calling Hide here would start another fade-out.
    zun::window()->HideWindow(self->Form(), userData, bDestroy);
  }));
}

void WindowNotify::setMaskUpActive(bool active) {
  if (maskUp) maskUp->gameObject().setActive(active);
}

void WindowNotify::endFade() {
  setMaskUpActive(false);
  if (maskUp) maskUp->UpdateZOrder();
}

}  // namespace Zun

/*
 * Shows a translated line as a toast whose whole course runs in one routine. OnShow() sets the
 * text and starts toast(), which scales, pauses, rises, fades and then calls Hide(); OnHide()
 * resets alpha and scale for the next use.
 */
#include "ui/dialog/tip_hint.h"

#include "content/language/i_language_common.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "kernel/manager/zun.h"
#include "ui/tween/frame_clock.h"
#include "ui/tween/ui_extension.h"

namespace Zun {

void TipHint::OnInit(const Payload& userData) {
  WindowLogic::OnInit(userData);
  if (!TxtContent) _TxtContent = gameObject().getComponentInChildren<kiosa::ui::Text>();
}

kiosa::ui::Text* TipHint::label() const { return TxtContent ? TxtContent.get() : _TxtContent.get(); }

void TipHint::OnShow(const Payload& userData) {
  WindowLogic::OnShow(userData);
  if (kiosa::ui::Text* text = label()) text->setText(zun::language()->Get(UseData<std::string>()));
  // Has to come before the routine starts, since toast() takes its start scale from the node.
  transform().setLocalScale({0, 0, 0});
  startRoutine(toast(kiosa::Handle<TipHint>(this)));
}

void TipHint::OnHide(const Payload& userData) {
  WindowLogic::OnHide(userData);
  if (kiosa::ui::CanvasGroup* group = canvasGroup()) group->setAlpha(1);
  // With scale 0 the node stays out of sight although its alpha is 1 again.
  transform().setLocalScale({0, 0, 0});
}

kiosa::Routine TipHint::toast(kiosa::Handle<TipHint> self) {
  const kiosa::Vec3 startScale = self->transform().localScale();
  FrameClock scaling(FrameClock::Time::Real);
  while (scaling.Elapsed() < self->fScaleTime) {
    // 0.05 s into the default 0.2 s, f is 0.25 and the toast is at a quarter of its full size.
    const float f = kiosa::clamp01(scaling.Tick() / self->fScaleTime);
    self->transform().setLocalScale(startScale + (kiosa::Vec3::one() - startScale) * f);
    co_await UIExtension::waitForEndOfFrame;
  }
  co_await kiosa::SecondsRealtime{kPauseTime};
  const kiosa::Vec3 startPos = self->transform().localPosition();
  FrameClock rising(FrameClock::Time::Real);
  while (rising.Elapsed() < self->fMoveTime) {
    const float f = kiosa::clamp01(rising.Tick() / self->fMoveTime);
    self->transform().setLocalPosition(startPos + (self->pos - startPos) * f);
    co_await UIExtension::waitForEndOfFrame;
  }
  kiosa::ui::CanvasGroup* group = self->canvasGroup();
  const float startAlpha = group ? group->alpha() : 1;
  // The last step of the rise can stop just short, so the goal is set outright; this also covers
  // an fMoveTime of 0.
  self->transform().setLocalPosition(self->pos);
  FrameClock fading(FrameClock::Time::Real);
  while (fading.Elapsed() < self->fAlphaTime) {
    const float f = kiosa::clamp01(fading.Tick() / self->fAlphaTime);
    // Fades from the alpha found at the start: a group at 0.8 is at 0.4 halfway. Without a group
    // the time still passes and the toast then closes as usual.
    if (group) group->setAlpha(startAlpha * (1 - f));
    co_await UIExtension::waitForEndOfFrame;
  }
  if (group) group->setAlpha(0);
  self->Hide();
}

}  // namespace Zun

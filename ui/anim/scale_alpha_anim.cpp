#include "ui/anim/scale_alpha_anim.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "ui/tween/frame_clock.h"

namespace Zun {
namespace {

kiosa::Vec3 flatScale(float s) { return {s, s, 0}; }

}  // namespace

void ScaleAlphaAnim::awake() { _canvasGroup = getComponent<kiosa::ui::CanvasGroup>(); }

void ScaleAlphaAnim::onEnable() {
  if (!playList.empty()) startPlaying();
}

void ScaleAlphaAnim::start() {
  if (_canvasGroup) originAlpha = _canvasGroup->alpha();
  if (playList.empty()) return;
  initParam = playList.front();
  originAlpha = initParam->alpha;
  InitState();
  playList.erase(playList.begin());
}

void ScaleAlphaAnim::onDisable() {
  InitState();
  if (_canvasGroup) _canvasGroup->setEnabled(false);
  bPlaying = false;
  stopAllRoutines();
}

void ScaleAlphaAnim::InitState() {
  if (!initParam) return;
  if (_canvasGroup) _canvasGroup->setAlpha(originAlpha);
  transform().setLocalScale(flatScale(initParam->scale));
}

void ScaleAlphaAnim::PlayAnim(std::optional<bool> loop) {
  if (bPlaying && loop.value_or(false)) return;
  if (loop) bLoop = *loop;
  InitState();
  stopAllRoutines();
  if (!playList.empty()) startPlaying();
}

void ScaleAlphaAnim::startPlaying() {
  if (gameObject().activeInHierarchy()) startRoutine(OnPlayAnim());
}

kiosa::Routine ScaleAlphaAnim::OnPlayAnim() { return play(kiosa::Handle<ScaleAlphaAnim>(this)); }

kiosa::Routine ScaleAlphaAnim::FadeToMove(float fScale, float fAlpha, kiosa::Vec3 pos, float duration) {
  return tween(kiosa::Handle<ScaleAlphaAnim>(this), fScale, fAlpha, pos, duration);
}

kiosa::Routine ScaleAlphaAnim::play(kiosa::Handle<ScaleAlphaAnim> self) {
  if (self->_canvasGroup) self->_canvasGroup->setEnabled(true);
  self->bPlaying = true;
  co_await kiosa::Seconds{self->delayTime};
  while (true) {
    const kiosa::RoutineId passId = self->startRoutine(pass(self));
    co_await kiosa::WaitRoutine{passId};
    if (self->funcCallBack) self->funcCallBack();
    if (!self->bLoop) {
      self->bPlaying = false;
      co_return;
    }
  }
}

kiosa::Routine ScaleAlphaAnim::pass(kiosa::Handle<ScaleAlphaAnim> self) {
  for (size_t i = 0; i < self->playList.size(); ++i) {
    const AniParamInfo key = self->playList[i];
    const kiosa::RoutineId tweenId = self->startRoutine(self->FadeToMove(key.scale, key.alpha, key.pos, key.time));
    co_await kiosa::WaitRoutine{tweenId};
  }
}

kiosa::Routine ScaleAlphaAnim::tween(kiosa::Handle<ScaleAlphaAnim> self, float fScale, float fAlpha, kiosa::Vec3 pos,
                                     float duration) {
  kiosa::Transform& node = self->transform();
  const kiosa::Vec3 startScale = node.localScale();
  const kiosa::Vec3 endScale = flatScale(fScale);
  const float startAlpha = self->_canvasGroup ? self->_canvasGroup->alpha() : self->originAlpha;
  const kiosa::Vec3 startPos = node.localPosition();
  co_await kiosa::NextFrame{};
  FrameClock elapsed(FrameClock::Time::Real);
  while (elapsed.Elapsed() < duration) {
    const float c = kiosa::clamp01(elapsed.Tick() / duration);
    self->transform().setLocalScale(kiosa::Vec3::lerp(startScale, endScale, c));
    self->originAlpha = kiosa::lerp(startAlpha, fAlpha, c);
    if (self->bPosMove) self->transform().setLocalPosition(kiosa::Vec3::lerp(startPos, pos, c));
    if (self->_canvasGroup) self->_canvasGroup->setAlpha(self->originAlpha);
    co_await kiosa::EndOfFrame{};
  }
  self->transform().setLocalScale(endScale);
  self->originAlpha = fAlpha;
  if (self->_canvasGroup) self->_canvasGroup->setAlpha(fAlpha);
}

}  // namespace Zun

/*
 * Plays a list of keyframes on a node by blending scale, alpha and, if asked, position. start()
 * takes the first keyframe out as the initial state; play() walks the rest, with beginTween()
 * reading the node's current values, stepTween() blending and endTween() setting the goal.
 * PlayAnim() stops the running routines before it starts another, so that two do not write to the
 * same node. originAlpha carries the alpha along even without a canvas group.
 */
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
  // With keyframes A, B, C, initParam becomes A and a pass runs B, C. In a loop, the next B starts
  // from C's values.
  initParam = playList.front();
  originAlpha = initParam->alpha;
  InitState();
  playList.erase(playList.begin());
}

void ScaleAlphaAnim::onDisable() {
  InitState();
  if (_canvasGroup) _canvasGroup->setEnabled(false);
  // Cleared here because the routine stopped below never reaches its own reset.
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
  // On an inactive node nothing starts; onEnable() plays the list once the node becomes active.
  if (gameObject().activeInHierarchy()) startRoutine(OnPlayAnim());
}

kiosa::Routine ScaleAlphaAnim::OnPlayAnim() { return play(kiosa::Handle<ScaleAlphaAnim>(this)); }

kiosa::Routine ScaleAlphaAnim::FadeToMove(float fScale, float fAlpha, kiosa::Vec3 pos, float duration) {
  return tween(kiosa::Handle<ScaleAlphaAnim>(this), AniParamInfo{fScale, fAlpha, pos, duration});
}

ScaleAlphaAnim::KeyTween ScaleAlphaAnim::beginTween(const AniParamInfo& to) const {
  return {to, transform().localScale(), transform().localPosition(),
          _canvasGroup ? _canvasGroup->alpha() : originAlpha};
}

void ScaleAlphaAnim::stepTween(const KeyTween& tween, float elapsed) {
  // The callers step only while the elapsed time is below `time`, so a keyframe of 0 seconds does
  // not get to this division. 0.1 s into a 0.4 s tween c is 0.25, and an alpha going from 1 to 0
  // is at 0.75.
  const float c = kiosa::clamp01(elapsed / tween.to.time);
  transform().setLocalScale(kiosa::Vec3::lerp(tween.startScale, flatScale(tween.to.scale), c));
  originAlpha = kiosa::lerp(tween.startAlpha, tween.to.alpha, c);
  if (bPosMove) transform().setLocalPosition(kiosa::Vec3::lerp(tween.startPos, tween.to.pos, c));
  if (_canvasGroup) _canvasGroup->setAlpha(originAlpha);
}

void ScaleAlphaAnim::endTween(const KeyTween& tween) {
  // The last step may fall short of the goal, so the exact values are set here; a keyframe of 0
  // seconds gets them from here alone.
  transform().setLocalScale(flatScale(tween.to.scale));
  originAlpha = tween.to.alpha;
  if (_canvasGroup) _canvasGroup->setAlpha(originAlpha);
}

// `to` is taken by value because the routine outlives the call: a reference to FadeToMove's
// temporary would dangle.
kiosa::Routine ScaleAlphaAnim::tween(kiosa::Handle<ScaleAlphaAnim> self, AniParamInfo to) {
  const KeyTween key = self->beginTween(to);
  co_await kiosa::NextFrame{};
  FrameClock elapsed(FrameClock::Time::Real);
  while (elapsed.Elapsed() < to.time) {
    self->stepTween(key, elapsed.Tick());
    co_await kiosa::EndOfFrame{};
  }
  self->endTween(key);
}

kiosa::Routine ScaleAlphaAnim::play(kiosa::Handle<ScaleAlphaAnim> self) {
  if (self->_canvasGroup) self->_canvasGroup->setEnabled(true);
  self->bPlaying = true;
  co_await kiosa::Seconds{self->delayTime};
  while (true) {
    if (self->playList.empty()) {  // only the initial state: nothing to pass through, and no spin
      self->bPlaying = false;
      co_return;
    }
    for (size_t i = 0; i < self->playList.size(); ++i) {
      const KeyTween key = self->beginTween(self->playList[i]);
      // One wait per keyframe, even one of 0 seconds, so a looping list cannot spin within a
      // single frame.
      co_await kiosa::NextFrame{};
      FrameClock elapsed(FrameClock::Time::Real);
      while (elapsed.Elapsed() < key.to.time) {
        self->stepTween(key, elapsed.Tick());
        co_await kiosa::EndOfFrame{};
      }
      self->endTween(key);
    }
    if (self->funcCallBack) self->funcCallBack();
    // Read after the callback, so the callback can end the loop by clearing bLoop.
    if (!self->bLoop) {
      self->bPlaying = false;
      co_return;
    }
  }
}

}  // namespace Zun

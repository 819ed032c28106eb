#pragma once
// Keyframes of scale, alpha and (optionally) position played on a UI node with a canvas group:
// after a start delay of game time, once or in a loop, with a callback after every pass. The
// first keyframe is the initial state; it is taken out of the list before the node's first
// frame. Each keyframe is reached by a tween of real time. Enabling the component plays it;
// disabling stops it and puts the node back to the initial scale.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace kiosa::ui {
class CanvasGroup;
}

namespace Zun {

/// One keyframe of a ScaleAlphaAnim: the scale (x and y; z is always 0), the alpha, the local
/// position (with bPosMove) and the seconds of the tween that reaches it. Declared outside the
/// class so that it is complete, and default-constructible, wherever the class is.
struct ScaleAlphaAniParamInfo {
  float scale = 1;
  float alpha = 1;
  kiosa::Vec3 pos;
  float time = 0;
};

class ScaleAlphaAnim : public kiosa::Behaviour {
 public:
  using AniParamInfo = ScaleAlphaAniParamInfo;

  bool bLoop = false;
  bool bPosMove = false;
  /// Seconds of game time before the first pass.
  float delayTime = 0;
  std::vector<AniParamInfo> playList;
  /// The alpha InitState restores: the first keyframe's, then the one a tween last wrote.
  float originAlpha = 1;
  std::optional<AniParamInfo> initParam;
  /// Runs after every pass.
  std::function<void()> funcCallBack;
  bool bPlaying = false;

  /// Restarts the animation. While playing, a call with true does nothing; a call without a
  /// value keeps the stored bLoop.
  void PlayAnim(std::optional<bool> loop = std::nullopt);
  /// The play routine: group on, the delay, then passes.
  kiosa::Routine OnPlayAnim();

 protected:
  void awake() override;
  void onEnable() override;
  void start() override;
  void onDisable() override;

  /// Alpha back to originAlpha and scale to the first keyframe's.
  void InitState();
  /// The tween to one keyframe.
  kiosa::Routine FadeToMove(float fScale, float fAlpha, kiosa::Vec3 pos, float duration);

 private:
  /// One keyframe tween in progress: the values it started from and is going to.
  struct KeyTween {
    AniParamInfo to;
    kiosa::Vec3 startScale;
    kiosa::Vec3 startPos;
    float startAlpha = 1;
  };
  KeyTween beginTween(const AniParamInfo& to) const;
  /// One step of the tween at `elapsed` seconds.
  void stepTween(const KeyTween& tween, float elapsed);
  void endTween(const KeyTween& tween);

  // Passes and keyframes run inside the one play routine: a routine started from inside another
  // routine's step is not safe with the engine's routine scheduler.
  static kiosa::Routine play(kiosa::Handle<ScaleAlphaAnim> self);
  static kiosa::Routine tween(kiosa::Handle<ScaleAlphaAnim> self, AniParamInfo to);
  void startPlaying();

  kiosa::Handle<kiosa::ui::CanvasGroup> _canvasGroup;
};

}  // namespace Zun

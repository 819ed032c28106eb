#pragma once
// An authored tween: a component placed in a template that describes one tween of its own node
// (move, rotate, scale or punch; duration, ease, loops) and makes it on demand. Completion calls
// a method of a component by name through the type registry.
//
//   auto* shake = node->getComponent<TweenAnimation>();
//   if (!shake->hasTween()) shake->CreateTween();   // paused unless autoPlay
//   shake->Restart();

#include <string>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace kiosa {

class TweenAnimation : public Behaviour {
 public:
  enum Kind { Move = 0, Rotate = 1, Scale = 2, Punch = 3 };

  // Authored.
  /// What the tween changes (Kind).
  int animationType = Move;
  /// Move: local position, Rotate: local Euler angles, Scale: local scale, Punch: the strongest
  /// offset of the local Euler angles (an oscillation that dies out and ends where it began).
  Vec3 endValue;
  float duration = 1;
  float delay = 0;
  /// An Ease value.
  int easeType = static_cast<int>(Ease::OutQuad);
  /// Plays in all; -1 forever.
  int loops = 1;
  /// A LoopType value.
  int loopType = static_cast<int>(LoopType::Restart);
  /// endValue is an offset from the start.
  bool isRelative = false;
  /// Unscaled time.
  bool isIndependentUpdate = false;
  /// Punch: oscillations over the duration.
  int vibrato = 6;
  /// Create and play the tween when the component starts.
  bool autoPlay = false;
  /// The component (of any registered class) whose method runs on completion, and its name.
  Handle<Component> onCompleteTarget;
  std::string onCompleteMethod;

  /// Makes the tween from the node's current values, playing when autoPlay is set and paused
  /// otherwise; an existing tween is killed first.
  void CreateTween();
  bool hasTween() const;
  /// From the start values again, playing.
  void Restart();
  void Pause();
  void Play();
  void Kill();

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void completed();
  Tween& make();

  TweenId tween_ = 0;
  Vec3 from_;
};

}  // namespace kiosa

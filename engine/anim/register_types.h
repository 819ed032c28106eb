#pragma once
// Registration of the animation classes, with their authored members.

#include "engine/rt/registry.h"

namespace kiosa {

/// "kiosa.Animator" (its states as records {name, length, loop, speed, events}),
/// "kiosa.TrailRenderer", "kiosa.TweenAnimation" (the authored tween) and "kiosa.AnimationCurve" (a value: its keys) with "kiosa.Keyframe";
/// unless registered already. Call after kiosa::rt::registerTypes.
void registerAnimationTypes(rt::Registry& registry);

}  // namespace kiosa

/*
 * Describes TweenAnimation to the type registry as a Behaviour component, so that its authored
 * fields and its playback methods can be reached by name.
 */
#include "engine/anim/register_anim_types.h"

#include "engine/anim/tween_animation.h"
#include "engine/rt/class_builder.h"

namespace kiosa {

void registerAnimTypes(rt::Registry& r) {
  // The lookup makes a repeated call do nothing, also when registerAnimationTypes has already
  // added this name.
  if (r.find("kiosa.TweenAnimation")) return;
  // The quoted names are separate from the C++ ones: renaming a member leaves its registered name
  // unchanged until the string is edited too.
  r.add<TweenAnimation>("kiosa.TweenAnimation")
      .base<Behaviour>()
      .component()
      .field("animationType", &TweenAnimation::animationType)
      .field("endValue", &TweenAnimation::endValue)
      .field("duration", &TweenAnimation::duration)
      .field("delay", &TweenAnimation::delay)
      .field("easeType", &TweenAnimation::easeType)
      .field("loops", &TweenAnimation::loops)
      .field("loopType", &TweenAnimation::loopType)
      .field("isRelative", &TweenAnimation::isRelative)
      .field("isIndependentUpdate", &TweenAnimation::isIndependentUpdate)
      .field("vibrato", &TweenAnimation::vibrato)
      .field("autoPlay", &TweenAnimation::autoPlay)
      .field("onCompleteTarget", &TweenAnimation::onCompleteTarget)
      .field("onCompleteMethod", &TweenAnimation::onCompleteMethod)
      .method("CreateTween", &TweenAnimation::CreateTween)
      .method("Restart", &TweenAnimation::Restart)
      .method("Pause", &TweenAnimation::Pause)
      .method("Play", &TweenAnimation::Play)
      .method("Kill", &TweenAnimation::Kill);
}

}  // namespace kiosa

/*
 * Describes the animation classes to the type registry in one pass: plain records with their
 * fields first, then the components that use them. Members registered as properties go through a
 * getter and setter, so writes by name run the same checks as calls from C++. Members registered
 * as fields are written directly.
 */
#include "engine/anim/register_types.h"

#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/anim/trail_renderer.h"
#include "engine/anim/tween_animation.h"
#include "engine/anim/waypoint_path.h"
#include "engine/rt/class_builder.h"

namespace kiosa {

void registerAnimationTypes(rt::Registry& r) {
  // The guard is keyed by this function's own name, not by a class, so a second call skips the
  // whole block.
  if (!r.firstRegistration("kiosa::registerAnimationTypes")) return;
  r.add<Keyframe>("kiosa.Keyframe")
      .constructible()
      .field("time", &Keyframe::time)
      .field("value", &Keyframe::value)
      .field("inTangent", &Keyframe::inTangent)
      .field("outTangent", &Keyframe::outTangent);
  // Keys are replaced as a whole through setKeys rather than by writing to the curve's storage.
  r.add<AnimationCurve>("kiosa.AnimationCurve")
      .constructible()
      .property("keys", &AnimationCurve::keys, &AnimationCurve::setKeys)
      .method("evaluate", &AnimationCurve::evaluate);

  r.add<AnimationEvent>("kiosa.AnimationEvent")
      .constructible()
      .field("name", &AnimationEvent::name)
      .field("time", &AnimationEvent::time)
      .field("stringParameter", &AnimationEvent::stringParameter)
      .field("floatParameter", &AnimationEvent::floatParameter)
      .field("intParameter", &AnimationEvent::intParameter);
  // The events field holds the events of the state, whose record type is described just above.
  r.add<AnimatorState>("kiosa.AnimatorState")
      .constructible()
      .field("name", &AnimatorState::name)
      .field("length", &AnimatorState::length)
      .field("loop", &AnimatorState::loop)
      .field("speed", &AnimatorState::speed)
      .field("events", &AnimatorState::events);
  // currentState is given a getter alone, so it can be read by name but not assigned; the other
  // three properties accept writes.
  r.add<Animator>("kiosa.Animator")
      .base<Behaviour>()
      .component()
      .property("states", &Animator::states, &Animator::setStates)
      .property("defaultState", &Animator::defaultState, &Animator::setDefaultState)
      .property("speed", &Animator::speed, &Animator::setSpeed)
      .property("currentState", &Animator::currentState)
      .method("play", &Animator::play)
      .method("isInState", &Animator::isInState);

  // The setters matter here: setTime refuses a lifetime that is not above 0, and
  // setMinVertexDistance raises a negative distance to 0. positionCount is computed from the
  // stored points and has no setter.
  r.add<TrailRenderer>("kiosa.TrailRenderer")
      .base<Behaviour>()
      .component()
      .property("time", &TrailRenderer::time, &TrailRenderer::setTime)
      .property("minVertexDistance", &TrailRenderer::minVertexDistance, &TrailRenderer::setMinVertexDistance)
      .property("emitting", &TrailRenderer::emitting, &TrailRenderer::setEmitting)
      .property("startWidth", &TrailRenderer::startWidth, &TrailRenderer::setStartWidth)
      .property("endWidth", &TrailRenderer::endWidth, &TrailRenderer::setEndWidth)
      .property("startColor", &TrailRenderer::startColor, &TrailRenderer::setStartColor)
      .property("endColor", &TrailRenderer::endColor, &TrailRenderer::setEndColor)
      .property("positionCount", &TrailRenderer::positionCount)
      .method("clear", &TrailRenderer::clear);
  // These are raw fields, so writing one does not touch a tween that already exists. CreateTween
  // reads them, and a new value takes effect the next time it runs. The start value and the id of
  // the current tween are runtime state and are not registered.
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
  // Derives from Component rather than Behaviour and offers only data, with no methods to call by
  // name.
  r.add<WaypointPath>("kiosa.WaypointPath")
      .base<Component>()
      .component()
      .field("wps", &WaypointPath::wps)
      .field("autoKill", &WaypointPath::autoKill)
      .field("paused", &WaypointPath::paused);
}

}  // namespace kiosa

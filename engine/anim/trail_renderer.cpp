/*
 * Keeps a trail's points up to date after each frame's updates and lists the trail in its player's
 * TrailSet while enabled.
 */
#include "engine/anim/trail_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/transform.h"

namespace kiosa {

void TrailRenderer::setTime(float seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    Log::error("TrailRenderer on '" + name() + "': time " + std::to_string(seconds) + " must be above 0.");
    return;
  }
  time_ = seconds;
}

TrailSet& TrailSet::get() { return Player::current().system<TrailSet>(); }

TrailSet* TrailSet::find() {
  Player* p = Player::currentOrNull();
  return p ? p->findSystem<TrailSet>() : nullptr;
}

void TrailRenderer::onEnable() { TrailSet::get().trails().add(*this); }

void TrailRenderer::onDisable() {
  // Uses find() so that disabling does not create a set.
  if (TrailSet* set = TrailSet::find()) set->trails().remove(*this);
}

void TrailRenderer::lateUpdate() {
  const double now = Player::current().time().time;
  // Points are stored oldest first, so the expired ones form a prefix. This runs before the
  // emitting test, so a trail that has stopped emitting still fades out.
  auto alive = std::find_if(points_.begin(), points_.end(), [&](const TrailPoint& p) { return now - p.time <= time_; });
  points_.erase(points_.begin(), alive);
  if (!emitting_) return;
  const Vec3 here = transform().position();
  if (points_.empty() || Vec3::distance(points_.back().position, here) >= minVertexDistance_)
    points_.push_back({here, now});
}

}  // namespace kiosa

#pragma once
// A trail behind a moving object: the positions it passed, each kept for `time` seconds of game
// time, newest last. Points are taken after the frame's updates, whenever the object has moved
// at least `minVertexDistance` from the last one. Widths and colours along the trail are data for
// the renderer. clear() forgets every point (for objects that are moved to a new place).
// Enabled trails on active objects are listed in their player's TrailSet, which the 3D pass draws.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registrations.h"

namespace kiosa {

struct TrailPoint {
  Vec3 position;
  double time = 0;  // game time when it was taken
};

class TrailRenderer final : public Behaviour {
 public:
  /// Lifetime of a point in seconds, above 0; anything else is refused with an error in the log.
  float time() const { return time_; }
  void setTime(float seconds);
  float minVertexDistance() const { return minVertexDistance_; }
  void setMinVertexDistance(float d) { minVertexDistance_ = d < 0 ? 0 : d; }
  bool emitting() const { return emitting_; }
  void setEmitting(bool e) { emitting_ = e; }
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void setWidths(float start, float end) { startWidth_ = start; endWidth_ = end; }
  void setStartWidth(float w) { startWidth_ = w; }
  void setEndWidth(float w) { endWidth_ = w; }
  Color startColor() const { return startColor_; }
  Color endColor() const { return endColor_; }
  void setColors(Color start, Color end) { startColor_ = start; endColor_ = end; }
  void setStartColor(Color c) { startColor_ = c; }
  void setEndColor(Color c) { endColor_ = c; }

  void clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  /// Oldest first.
  Vec3 position(int index) const { return points_.at(static_cast<size_t>(index)).position; }
  const std::vector<TrailPoint>& points() const { return points_; }
  RegistrationSlot& registrationSlot() { return slot_; }
  /// Along the trail: 0 at the newest point, 1 at the oldest.
  float widthAt(float along) const { return lerp(startWidth_, endWidth_, clamp01(along)); }
  Color colorAt(float along) const { return Color::lerp(startColor_, endColor_, clamp01(along)); }

 protected:
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  std::vector<TrailPoint> points_;
  float time_ = 5;
  float minVertexDistance_ = 0.1f;
  float startWidth_ = 1;
  float endWidth_ = 0;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  bool emitting_ = true;
  RegistrationSlot slot_;
};

/// The enabled trails of one player, in the order they were enabled.
class TrailSet {
 public:
  explicit TrailSet(Player&) {}
  /// The running player's set, created on first use.
  static TrailSet& get();
  /// The running player's set if it exists.
  static TrailSet* find();
  Registrations<TrailRenderer>& trails() { return trails_; }

 private:
  Registrations<TrailRenderer> trails_;
};

}  // namespace kiosa

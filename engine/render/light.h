#pragma once
// A directional light: parallel rays along its object's forward axis, with a colour and an
// intensity. The 3D pass lights with the most intense enabled light of the scene.

#include "engine/core/math.h"
#include "engine/render/scene_member.h"

namespace kiosa::render {

class Light : public SceneMember<Light> {
 public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  float intensity() const { return intensity_; }
  void setIntensity(float i) { intensity_ = i < 0 ? 0 : i; }
  /// The way the light travels: the object's forward axis in world space.
  Vec3 direction() const;

 private:
  Color color_ = Color::white();
  float intensity_ = 1;
};

}  // namespace kiosa::render

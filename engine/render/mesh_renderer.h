#pragma once
// Draws the MeshFilter's mesh of its object with a simple material: a colour, an optional
// texture by asset name, a lighting mode and a blend mode. Casts and receives no shadows.
//   Unlit    the material colour (times texture and vertex colours) as it is
//   Flat     lit per face by the ambient colour and the main light
//   Vertex   lit per vertex and interpolated
// Opaque meshes draw in the order their renderers were enabled; alpha and additive ones after
// them, farthest first.

#include <string>

#include "engine/core/math.h"
#include "engine/raster/pixel.h"
#include "engine/raster/texture.h"
#include "engine/render/scene_member.h"

namespace kiosa::render {

enum class Lighting { Unlit, Flat, Vertex };

class MeshRenderer : public SceneMember<MeshRenderer> {
 public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  /// The texture's asset name; "" for none.
  const std::string& texture() const { return texture_; }
  void setTexture(std::string name) { texture_ = std::move(name); }
  Lighting lighting() const { return lighting_; }
  void setLighting(Lighting l) { lighting_ = l; }
  raster::BlendMode blend() const { return blend_; }
  void setBlend(raster::BlendMode b) { blend_ = b; }
  raster::Filter filter() const { return filter_; }
  void setFilter(raster::Filter f) { filter_ = f; }
  /// Draws back faces too.
  bool doubleSided() const { return doubleSided_; }
  void setDoubleSided(bool on) { doubleSided_ = on; }

 private:
  Color color_ = Color::white();
  std::string texture_;
  Lighting lighting_ = Lighting::Vertex;
  raster::BlendMode blend_ = raster::BlendMode::Opaque;
  raster::Filter filter_ = raster::Filter::Bilinear;
  bool doubleSided_ = false;
};

}  // namespace kiosa::render

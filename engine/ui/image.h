#pragma once
// A picture: a sprite (or a flat colour without one) drawn whole, nine-sliced or partly filled.
// As a layout element it offers the sprite's size (simple) or its borders (sliced).
// With an alpha threshold above 0, a pointer hit needs the sprite's alpha at that point to reach
// the threshold; that needs the sprite's pixels.

#include "engine/core/object.h"
#include "engine/resources/asset.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace kiosa::ui {

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic, public ILayoutElement {
 public:
  /// The sprite drawn; empty for a flat colour, and once the sprite's asset is unloaded.
  Handle<Sprite> sprite() const { return sprite_; }
  void setSprite(Handle<Sprite> sprite);
  ImageType type() const { return type_; }
  void setType(ImageType t);
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool on) { preserveAspect_ = on; }
  bool fillCenter() const { return fillCenter_; }
  void setFillCenter(bool on) { fillCenter_ = on; }
  FillMethod fillMethod() const { return fill_.method; }
  void setFillMethod(FillMethod m) { fill_.method = m; }
  int fillOrigin() const { return fill_.origin; }
  void setFillOrigin(int origin) { fill_.origin = origin; }
  float fillAmount() const { return fill_.amount; }
  void setFillAmount(float a) { fill_.amount = clamp01(a); }
  bool fillClockwise() const { return fill_.clockwise; }
  void setFillClockwise(bool on) { fill_.clockwise = on; }
  float alphaHitTestMinimumThreshold() const { return alphaThreshold_; }
  void setAlphaHitTestMinimumThreshold(float t) { alphaThreshold_ = t; }
  float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
  void setPixelsPerUnitMultiplier(float m);

  /// Sprite pixels per canvas unit.
  float pixelsPerUnit() const;
  /// Sizes the rectangle to the sprite's pixels.
  void setNativeSize();

  bool hitsLocalPoint(Vec2 local) const override;
  void draw(DrawList& out, float groupAlpha) const override;

  float minWidth() const override;
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override;
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }

 private:
  Rect drawRect() const;
  Vec2 spritePixelAt(const Sprite& sprite, Vec2 local) const;
  Handle<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillSettings fill_;
  float alphaThreshold_ = 0;
  float ppuMultiplier_ = 1;
  mutable bool reportedUnreadable_ = false;
};

}  // namespace kiosa::ui

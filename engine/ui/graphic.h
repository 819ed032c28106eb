#pragma once
// Base of everything a canvas draws and hit-tests: a colour, a tint set by transitions, and
// whether pointer hits land on it. A graphic draws under the nearest canvas above it.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kiosa::ui {

class Canvas;
class DrawList;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  /// Multiplied into the colour: selectable transitions and toggles set it.
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }

  RectTransform* rectTransform() const;
  /// The nearest active canvas above, or null.
  Canvas* canvas() const;
  /// The colour to draw with under groups of the given alpha.
  Color drawColor(float groupAlpha) const;

  /// Whether a point inside the rectangle (local coordinates) takes the hit; images test alpha.
  virtual bool hitsLocalPoint(Vec2 local) const {
    (void)local;
    return true;
  }
  /// Appends the commands that draw this graphic.
  virtual void draw(DrawList& out, float groupAlpha) const = 0;

 protected:
  Graphic() = default;
  explicit Graphic(Color initial) : color_(initial) {}
  void onEnable() override { markLayoutDirty(); }
  void onDisable() override { markLayoutDirty(); }
  /// The sizes this graphic offers layout changed.
  void markLayoutDirty();

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace kiosa::ui

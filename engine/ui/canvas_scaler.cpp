/*
 * Computes a canvas scale from the stored settings: scaleFor() returns the fixed factor or passes
 * the settings to scaleWithScreenSize(). The setters defined here store a value and then call
 * refreshCanvas() so that the canvas follows; a refused value changes nothing and causes no
 * refresh.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace kiosa::ui {

float CanvasScaler::scaleWithScreenSize(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
  // Sizes of zero or less would lead to a division by zero or an invalid logarithm below, so they
  // give the neutral scale 1.
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float sx = screen.x / reference.x;
  const float sy = screen.y / reference.y;
  switch (mode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  const float t = clamp01(match);
  // Blending logarithms lets opposite ratios cancel out. With sx = 2, sy = 0.5 and t = 0.5, the
  // logs 1 and -1 average to 0 and the scale is 1, where a plain average would give 1.25.
  return std::exp2(lerp(std::log2(sx), std::log2(sy), t));
}

float CanvasScaler::scaleFor(Vec2 screen) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  return scaleWithScreenSize(screen, reference_, match_, matchWidthOrHeight_);
}

void CanvasScaler::setUiScaleMode(ScaleMode mode) { mode_ = mode; refreshCanvas(); }

void CanvasScaler::setScaleFactor(float s) {
  if (!(s > 0)) {
    Log::error("CanvasScaler scale factor must be positive; got " + std::to_string(s) + ".");
    return;
  }
  scaleFactor_ = s;
  refreshCanvas();
}

void CanvasScaler::setReferenceResolution(Vec2 r) {
  if (!(r.x > 0 && r.y > 0)) {
    Log::error("CanvasScaler reference resolution must be positive; got (" + std::to_string(r.x) + ", " +
               std::to_string(r.y) + ").");
    return;
  }
  reference_ = r;
  refreshCanvas();
}

void CanvasScaler::setScreenMatchMode(ScreenMatchMode m) { match_ = m; refreshCanvas(); }
void CanvasScaler::setMatchWidthOrHeight(float t) { matchWidthOrHeight_ = clamp01(t); refreshCanvas(); }

void CanvasScaler::refreshCanvas() {
  // Without a canvas on the object or a running UiSystem this does nothing, and the setting is
  // simply kept.
  if (Canvas* canvas = getComponent<Canvas>())
    if (UiSystem* ui = UiSystem::find()) ui->refreshCanvas(*canvas);
}

}  // namespace kiosa::ui

#pragma once
// Chooses the scale factor of the root canvas on its object from the screen size.
//   ConstantPixelSize:   scaleFactor().
//   ScaleWithScreenSize: against referenceResolution (w, h) on a screen (W, H):
//     MatchWidthOrHeight  2 ^ lerp(log2(W / w), log2(H / h), matchWidthOrHeight)
//     Expand              min(W / w, H / h): the whole reference area stays visible
//     Shrink              max(W / w, H / h): the reference area covers the screen

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kiosa::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Behaviour {
 public:
  ScaleMode uiScaleMode() const { return mode_; }
  void setUiScaleMode(ScaleMode mode);
  float scaleFactor() const { return scaleFactor_; }
  void setScaleFactor(float s);
  Vec2 referenceResolution() const { return reference_; }
  void setReferenceResolution(Vec2 r);
  ScreenMatchMode screenMatchMode() const { return match_; }
  void setScreenMatchMode(ScreenMatchMode m);
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void setMatchWidthOrHeight(float t);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void setReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

  /// The scale factor for a screen of the given size in pixels.
  float scaleFor(Vec2 screen) const;
  /// The same rule as a free function of its inputs.
  static float scaleWithScreenSize(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match);

 protected:
  void onEnable() override { refreshCanvas(); }
  void onDisable() override { refreshCanvas(); }

 private:
  void refreshCanvas();
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1;
  Vec2 reference_{800, 600};
  ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0;
  float referencePixelsPerUnit_ = 100;
};

}  // namespace kiosa::ui

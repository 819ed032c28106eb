#pragma once
// A canvas: the root of a tree of UI nodes that draws and takes pointer events as one unit.
//
// A root canvas (no canvas above it) covers the screen: its rectangle is driven every frame to
// screen size / scale factor, centred on the screen, scaled by the scale factor, so that world
// coordinates under it are screen pixels (origin bottom-left, y up). The scale factor comes from
// a CanvasScaler on the same object, else from setScaleFactor().
//
// A nested canvas draws inside its parent canvas, in hierarchy order, unless it overrides
// sorting; then it sorts on its own by its layer and order, like a root canvas.
//
// Render modes: an overlay canvas draws above everything; a camera canvas fills the view of
// its camera at planeDistance and draws in that camera's pass, below all overlays. Both are laid
// out in screen units, so conversions between screen and canvas points are the same for both.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace kiosa::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Behaviour {
 public:
  Canvas() = default;
  ~Canvas() override;

  RenderMode renderMode() const { return renderMode_; }
  void setRenderMode(RenderMode mode);
  /// The camera component drawing a camera canvas (stored for the renderer).
  Handle<Component> worldCamera() const { return worldCamera_; }
  void setWorldCamera(Handle<Component> camera) { worldCamera_ = camera; }
  float planeDistance() const { return planeDistance_; }
  void setPlaneDistance(float d) { planeDistance_ = d; }

  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void setOverrideSorting(bool on) { overrideSorting_ = on; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void setSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  /// Extra vertex channels wanted by the shaders (a bit mask, stored for the renderer).
  int additionalShaderChannels() const { return shaderChannels_; }
  void setAdditionalShaderChannels(int mask) { shaderChannels_ = mask; }

  /// The nearest active and enabled canvas above this one, or null.
  Canvas* parentCanvas() const;
  bool isRootCanvas() const { return parentCanvas() == nullptr; }
  Canvas* rootCanvas() const;
  /// The canvas whose sorting this one draws with: itself when root or overriding.
  const Canvas& sortingCanvas() const;

  /// The scale from canvas units to screen pixels (the root's, for a nested canvas).
  float scaleFactor() const;
  /// The scale factor of a root canvas without a scaler.
  void setScaleFactor(float s);
  /// Pixels per unit of sprites when no scaler says otherwise.
  float referencePixelsPerUnit() const;

  RectTransform* rectTransform() const;

  /// Runs the pending layout and brings every canvas up to date now.
  static void forceUpdateCanvases();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class UiSystem;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Handle<Component> worldCamera_;
  float planeDistance_ = 100;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  std::string sortingLayerName_ = "Default";
  int shaderChannels_ = 0;
  float ownScaleFactor_ = 1;
  float appliedScaleFactor_ = 1;
  bool registered_ = false;
  // What the last screen fit of a root canvas left, when that fit changed nothing: while the
  // inputs and the placement stay so, the next fit would change nothing either.
  struct ScreenFit {
    uint64_t placementStamp = 0;
    Vec2 screen;
    float scale = 0;
    Rect parentRect;
    Vec2 sizeDelta;
    Vec2 anchorMin, anchorMax, pivot;
  };
  ScreenFit settledFit_;
  bool fitSettled_ = false;
};

}  // namespace kiosa::ui

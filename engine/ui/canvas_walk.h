#pragma once
// Walks what one sorting canvas draws, in drawing order: its subtree in pre-order (a parent
// before its children, children in sibling order), skipping inactive objects and nested canvases
// that sort on their own. Carries the canvas-group state and the mask clip down the walk.

#include "engine/core/math.h"

namespace kiosa::ui {

class Canvas;
class Graphic;
class RectTransform;

struct WalkState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;  // screen pixels, when clipped
};

class CanvasVisitor {
 public:
  virtual ~CanvasVisitor() = default;
  /// An enabled graphic; `shown` is false for a mask graphic that is not drawn.
  virtual void graphic(Graphic& graphic, const WalkState& state, bool shown) = 0;
  /// The walk enters and leaves the subtree of a mask (the clip is already intersected).
  virtual void enterClip(const Rect& clip) { (void)clip; }
  virtual void leaveClip() {}
};

void walkCanvas(Canvas& sortingCanvas, CanvasVisitor& visitor);

/// The axis-aligned screen bounds of a rectangle.
Rect screenBounds(const RectTransform& rect);
Rect intersect(const Rect& a, const Rect& b);

}  // namespace kiosa::ui

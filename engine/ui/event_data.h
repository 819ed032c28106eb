#pragma once
// The state of one pointer as UI event handlers see it.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace kiosa::ui {

class Canvas;
class Graphic;

enum class PointerButton { Left, Right, Middle };

/// Pointer ids: touches use their finger id (0 and up); the mouse buttons use these.
inline constexpr int kMouseLeftId = -1;
inline constexpr int kMouseRightId = -2;
inline constexpr int kMouseMiddleId = -3;

/// One graphic under a screen point.
struct RaycastResult {
  Handle<SceneObject> gameObject;
  Handle<Graphic> graphic;
  Handle<Canvas> canvas;  // the sorting canvas it draws in
  Vec2 screenPosition;
  int sortingLayer = 0;   // rank in the sorting-layer table
  int sortingOrder = 0;
  int depth = 0;          // position in its canvas's drawing order
  bool valid() const { return gameObject.alive(); }
};

class PointerEventData {
 public:
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  Vec2 position;       // screen pixels
  Vec2 delta;          // movement since the previous event of this pointer
  Vec2 pressPosition;  // where the press began
  Vec2 scrollDelta;
  double clickTime = 0;  // unscaled time of the last click
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  /// Handlers may turn this off in initialize-potential-drag to start dragging at once.
  bool useDragThreshold = true;

  Handle<SceneObject> pointerEnter;     // the object under the pointer
  Handle<SceneObject> pointerPress;     // the object that took the press
  Handle<SceneObject> rawPointerPress;  // the object hit by the press
  Handle<SceneObject> lastPress;
  Handle<SceneObject> pointerDrag;      // the object that takes drag events
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Handle<SceneObject>> hovered;  // pointerEnter and its ancestors that got enter

  bool used() const { return used_; }
  void use() { used_ = true; }
  void reset() { used_ = false; }
  bool isPointerMoving() const { return delta.sqrLength() > 0; }

 private:
  bool used_ = false;
};

}  // namespace kiosa::ui

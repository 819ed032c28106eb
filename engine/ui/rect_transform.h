#pragma once
// The transform of a UI node: a rectangle placed relative to its parent's rectangle.
//
// Each axis has two anchors, fractions of the parent rectangle (anchorMin, anchorMax). The
// rectangle's corners sit at the anchors plus offsets; anchoredPosition and sizeDelta are the
// pivot-relative form of those offsets:
//   size          = parentSize * (anchorMax - anchorMin) + sizeDelta
//   offsetMin     = anchoredPosition - sizeDelta * pivot
//   offsetMax     = anchoredPosition + sizeDelta * (1 - pivot)
//   localPosition = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// A node whose parent is not a RectTransform measures against an empty rectangle at the origin.
//
// The anchored position is the source of truth and the local position is kept in step with it:
// every change of a rectangle updates the local positions of the RectTransform children below.
// A local position written from outside (a tween, re-parenting with the world position kept)
// is adopted: the anchored position is derived from it on the next read.

#include <array>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace kiosa::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

class RectTransform : public Transform {
 public:
  RectTransform() = default;

  Vec2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vec2 v);
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vec2 v);
  /// Sets both anchors in one step.
  void setAnchors(Vec2 min, Vec2 max);
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 v);
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 v);
  Vec3 anchoredPosition3D() const;
  void setAnchoredPosition3D(Vec3 v);
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 v);
  Vec2 offsetMin() const;
  void setOffsetMin(Vec2 v);
  Vec2 offsetMax() const;
  void setOffsetMax(Vec2 v);
  /// Sets every placement value in one step.
  void setPlacement(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 anchoredPosition);
  /// Anchors (0,0)-(1,1) and zero offsets: the rectangle fills its parent.
  void stretchToParent();

  /// The rectangle in local coordinates (origin at the pivot).
  Rect rect() const;
  /// Bottom-left, top-left, top-right, bottom-right, in local and in world coordinates.
  std::array<Vec3, 4> localCorners() const;
  std::array<Vec3, 4> worldCorners() const;
  /// localToWorldMatrix() after bringing this node and its ancestors up to date.
  Mat4 worldMatrix() const;

  /// Makes the size along `axis` equal `size` without moving the anchors.
  void setSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors to one edge of the parent and places the rectangle `inset` from it with `size`.
  void setInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// The parent's RectTransform, or null when the parent has none (or there is no parent).
  RectTransform* parentRect() const;
  /// The parent rectangle this one is measured against.
  Rect parentRectangle() const;

  /// Brings the local positions of this node and its RectTransform ancestors in step with their
  /// anchored positions and parent rectangles, adopting local positions written from outside.
  /// Reads of this class do it on their own.
  void sync();

 private:
  Vec2 anchorReference(const Rect& parentRect) const;
  void apply(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 anchoredPosition);
  void place();
  void adopt();
  void syncSelf();
  void record(const Rect& parent);
  void placeChildren();
  void syncIfStale() const { const_cast<RectTransform*>(this)->sync(); }

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 anchoredPosition_{};
  // What the last placement wrote and against what, to tell outside changes apart.
  Vec3 placedLocal_{};
  Rect placedParentRect_{};
  ObjectId placedParent_{};
  bool placed_ = false;
};

}  // namespace kiosa::ui

/*
 * Keeps a rectangle's anchored position and its local position in agreement. Setters first call
 * sync, which settles the ancestors and then this node, and then hand the full set of values to
 * apply, which stores them, places the node and, if the rectangle itself changed, updates the
 * children and tells the UI system. place derives the local position from the anchored one and
 * adopt does the reverse; both end in record, whose snapshot lets syncSelf recognise later
 * changes.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"
#include "engine/ui/axis.h"
#include "engine/ui/ui_system.h"

namespace kiosa::ui {
namespace {
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform* RectTransform::parentRect() const {
  SceneObject* p = gameObject().parent();
  return p ? dynamic_cast<RectTransform*>(&p->transform()) : nullptr;
}

Rect RectTransform::parentRectangle() const {
  RectTransform* p = parentRect();
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
  const Vec2 parentSize = parentRectangle().size();
  // With a parent 200 wide, anchors 0.25 and 0.75 and a sizeDelta of 20, the width is 200 * 0.5 +
  // 20 = 120; a pivot of 0.5 then puts the left side at -60. The parent's size is computed
  // recursively, so no cached size can go stale.
  const Vec2 size = mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorReference(const Rect& parent) const {
  // For a parent from -100 to 100 with anchors 0.25 and 0.75, a pivot of 0 gives -50 and a pivot
  // of 0.5 gives 0.
  return Vec2{parent.x, parent.y} + mul(parent.size(), lerp2(anchorMin_, anchorMax_, pivot_));
}

void RectTransform::sync() {
  if (RectTransform* p = parentRect()) p->sync();
  syncSelf();
}

void RectTransform::syncSelf() {
  const Vec3 local = localPosition();
  SceneObject* p = gameObject().parent();
  const ObjectId parentId = p ? p->id() : ObjectId{};
  if (!placed_) {
    // A fresh node: a local position already written wins, else the anchored position places it.
    if (local == Vec3{}) place(); else adopt();
  } else if (local != placedLocal_ || parentId != placedParent_) {
    // Tested before the parent's rectangle: if both changed, the position written from outside is
    // kept rather than overwritten by place.
    adopt();
  } else if (parentRectangle() != placedParentRect_) {
    // Nobody moved the node but its parent's rectangle changed, so the anchored position holds and
    // the local one follows.
    place();
  }
}

void RectTransform::adopt() {
  const Rect parent = parentRectangle();
  anchoredPosition_ = localPosition().xy() - anchorReference(parent);
  record(parent);
}

void RectTransform::place() {
  const Rect parent = parentRectangle();
  setLocalPosition({anchorReference(parent) + anchoredPosition_, localPosition().z});
  record(parent);
}

void RectTransform::record(const Rect& parent) {
  SceneObject* p = gameObject().parent();
  // Read back from the transform, so the later comparison is against the value as stored.
  placedLocal_ = localPosition();
  placedParentRect_ = parent;
  placedParent_ = p ? p->id() : ObjectId{};
  placed_ = true;
}

void RectTransform::placeChildren() {
  for (const auto& child : gameObject().children()) {
    auto* rt = dynamic_cast<RectTransform*>(&child->transform());
    // Rectangles below such a child measure against an empty parent, so a change here does not
    // affect them.
    if (!rt) continue;
    // Ancestors are already settled here, so climbing through sync again would be wasted.
    rt->syncSelf();
    rt->placeChildren();  // the child's size may follow ours through its anchors
  }
}

void RectTransform::apply(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 anchoredPosition) {
  // Must be worked out before the fields below are overwritten. The pivot counts because it moves
  // the rectangle's origin.
  const bool rectChanged =
      anchorMin != anchorMin_ || anchorMax != anchorMax_ || pivot != pivot_ || sizeDelta != sizeDelta_;
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  sizeDelta_ = sizeDelta;
  anchoredPosition_ = anchoredPosition;
  place();
  // Children are placed in this node's local space, so a pure move leaves their local positions
  // right.
  if (!rectChanged) return;
  placeChildren();
  if (UiSystem* ui = UiSystem::find()) ui->rectChanged(*this);
}

// In these setters sync must come first: it may adopt an outside move into anchoredPosition_,
// which apply would otherwise overwrite with the stale value.
void RectTransform::setAnchorMin(Vec2 v) { sync(); apply(v, anchorMax_, pivot_, sizeDelta_, anchoredPosition_); }
void RectTransform::setAnchorMax(Vec2 v) { sync(); apply(anchorMin_, v, pivot_, sizeDelta_, anchoredPosition_); }
void RectTransform::setAnchors(Vec2 min, Vec2 max) { sync(); apply(min, max, pivot_, sizeDelta_, anchoredPosition_); }
void RectTransform::setPivot(Vec2 v) { sync(); apply(anchorMin_, anchorMax_, v, sizeDelta_, anchoredPosition_); }
void RectTransform::setSizeDelta(Vec2 v) { sync(); apply(anchorMin_, anchorMax_, pivot_, v, anchoredPosition_); }
void RectTransform::setAnchoredPosition(Vec2 v) { sync(); apply(anchorMin_, anchorMax_, pivot_, sizeDelta_, v); }

Vec2 RectTransform::anchoredPosition() const {
  syncIfStale();
  return anchoredPosition_;
}

Vec3 RectTransform::anchoredPosition3D() const { return {anchoredPosition(), localPosition().z}; }

void RectTransform::setAnchoredPosition3D(Vec3 v) {
  sync();
  const Vec3 local = localPosition();
  // z is written first because place carries over the current z.
  setLocalPosition({local.x, local.y, v.z});
  placedLocal_ = localPosition();
  apply(anchorMin_, anchorMax_, pivot_, sizeDelta_, v.xy());
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - mul(sizeDelta_, pivot_); }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + mul(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::setOffsetMin(Vec2 v) {
  sync();
  const Vec2 shift = v - offsetMin();
  // The opposite corner stays put. With pivot 0.5, sizeDelta 100 and position 0, moving the
  // minimum from -50 to -30 is a shift of 20: sizeDelta becomes 80 and the position 10, so the
  // maximum remains 10 + 40 = 50.
  apply(anchorMin_, anchorMax_, pivot_, sizeDelta_ - shift, anchoredPosition_ + mul(shift, Vec2{1, 1} - pivot_));
}

void RectTransform::setOffsetMax(Vec2 v) {
  sync();
  const Vec2 shift = v - offsetMax();
  apply(anchorMin_, anchorMax_, pivot_, sizeDelta_ + shift, anchoredPosition_ + mul(shift, pivot_));
}

void RectTransform::setPlacement(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                                 Vec2 anchoredPosition) {
  sync();
  apply(anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition);
}

void RectTransform::stretchToParent() {
  sync();
  apply({0, 0}, {1, 1}, pivot_, {0, 0}, {0, 0});
}

std::array<Vec3, 4> RectTransform::localCorners() const {
  const Rect r = rect();
  return {Vec3{r.xMin(), r.yMin(), 0}, Vec3{r.xMin(), r.yMax(), 0}, Vec3{r.xMax(), r.yMax(), 0},
          Vec3{r.xMax(), r.yMin(), 0}};
}

Mat4 RectTransform::worldMatrix() const {
  syncIfStale();
  return localToWorldMatrix();
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
  std::array<Vec3, 4> corners = localCorners();
  const Mat4 m = worldMatrix();
  for (Vec3& c : corners) c = m.transformPoint(c);
  return corners;
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
  sync();
  const int a = static_cast<int>(axis);
  Vec2 delta = sizeDelta_;
  Vec2 parentSize = parentRectangle().size();
  Vec2 span = anchorMax_ - anchorMin_;
  // Removes the part the anchors already supply: for a size of 150 in a parent of 200 with a span
  // of 0.5, the delta is 150 - 100 = 50.
  component(delta, a) = size - component(parentSize, a) * component(span, a);
  apply(anchorMin_, anchorMax_, pivot_, delta, anchoredPosition_);
}

void RectTransform::setInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  sync();
  const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  Vec2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_, pos = anchoredPosition_, pivot = pivot_;
  // With both anchors on one edge the span is zero, so sizeDelta is the whole size on this axis.
  component(min, a) = component(max, a) = fromEnd ? 1.0f : 0.0f;
  component(delta, a) = size;
  // The position refers to the pivot. From the right edge with inset 10, size 40 and pivot 0.5 it
  // is -10 - 20 = -30, which puts the right side at -10.
  component(pos, a) = fromEnd ? -inset - size * (1 - component(pivot, a)) : inset + size * component(pivot, a);
  apply(min, max, pivot_, delta, pos);
}

}  // namespace kiosa::ui

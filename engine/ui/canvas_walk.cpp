/*
 * Visits the graphics of one canvas depth first, parents before children, and tells the visitor
 * which group settings and clip apply to each. walkCanvas() seeds the state from the groups above
 * the canvas, then walk() passes it down by value, so changes made for one branch do not reach its
 * siblings. Each enterClip() is matched by a leaveClip() once the children are done.
 */
#include "engine/ui/canvas_walk.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace kiosa::ui {
namespace {

void applyGroups(const SceneObject& o, WalkState& s) {
  // The resets need a pass of their own: in a single pass, a group that ignores its parents would
  // also wipe out the groups listed before it on the same object.
  for (const auto& c : o.components()) {
    auto* g = dynamic_cast<const CanvasGroup*>(c.get());
    if (!g || !g->isActiveAndEnabled()) continue;
    if (g->ignoreParentGroups()) {
      s.alpha = 1;
      s.interactable = true;
      s.blocksRaycasts = true;
    }
  }
  for (const auto& c : o.components()) {
    auto* g = dynamic_cast<const CanvasGroup*>(c.get());
    if (!g || !g->isActiveAndEnabled()) continue;
    s.alpha *= g->alpha();
    s.interactable = s.interactable && g->interactable();
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
  }
}

template <class T>
bool hasEnabled(const SceneObject& o) {
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<const T*>(c.get()); t && t->isActiveAndEnabled()) return true;
  return false;
}

void walk(SceneObject& o, const Canvas& unit, WalkState state, CanvasVisitor& visitor) {
  if (!o.activeInHierarchy()) return;
  // The comparison with unit lets the walk start at its own canvas. A nested canvas that does not
  // override sorting has another canvas as its sortingCanvas(), so it is walked here as part of
  // this unit.
  if (const Canvas* c = o.getComponent<Canvas>(); c && c != &unit && c->isActiveAndEnabled() && &c->sortingCanvas() == c)
    return;  // drawn as a unit of its own
  applyGroups(o, state);
  const Mask* mask = o.getComponent<Mask>();
  const bool masking = (mask && mask->isActiveAndEnabled()) || hasEnabled<RectMask2D>(o);
  // A mask with a hidden graphic still clips, and its graphics are still visited, with false as
  // the last argument. They are visited before the clip is narrowed, so a mask does not clip its
  // own object.
  const bool maskHidden = mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic();
  for (size_t i = 0; i < o.components().size(); ++i)
    if (auto* g = dynamic_cast<Graphic*>(o.components()[i].get()); g && g->isActiveAndEnabled())
      visitor.graphic(*g, state, !maskHidden);
  const auto* rt = dynamic_cast<const RectTransform*>(&o.transform());
  const bool clips = masking && rt;
  if (clips) {
    const Rect own = screenBounds(*rt);
    // Nested masks can only narrow the clip. The first one takes its own bounds as they are,
    // because state.clip has no meaning until clipped is set.
    state.clip = state.clipped ? intersect(state.clip, own) : own;
    state.clipped = true;
    visitor.enterClip(state.clip);
  }
  for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i], unit, state, visitor);
  if (clips) visitor.leaveClip();
}

}  // namespace

Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet give a size of 0 instead of a negative one: x ranges 0 to 10 and
  // 20 to 30 give x0 = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Takes the extremes of all corners, so a rotated rectangle gives the upright box around it: a
// square of side 10 turned by 45 degrees gives a box about 14.1 wide.
Rect screenBounds(const RectTransform& rect) {
  const auto c = rect.worldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void walkCanvas(Canvas& sortingCanvas, CanvasVisitor& visitor) {
  WalkState start;
  if (const SceneObject* parent = sortingCanvas.gameObject().parent()) {
    // Starts at the parent because walk() applies the canvas object's own groups; starting at the
    // canvas would count an alpha of 0.5 twice and give 0.25.
    const GroupState g = groupStateOf(*parent);
    start.alpha = g.alpha;
    start.interactable = g.interactable;
    start.blocksRaycasts = g.blocksRaycasts;
  }
  walk(sortingCanvas.gameObject(), sortingCanvas, start, visitor);
}

}  // namespace kiosa::ui

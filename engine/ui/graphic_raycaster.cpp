/*
 * Answers which graphics lie under a screen point. Sorting canvases are taken from last to first,
 * those without an enabled raycaster on them or above are skipped, and a visitor walks each
 * remaining one in drawing order. The visitor appends its hits to the shared result list, then
 * reverses just its own part.
 */
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_conversion.h"
#include "engine/ui/ui_system.h"

namespace kiosa::ui {
namespace {

bool takesHits(const Canvas& canvas) {
  for (const Canvas* c = &canvas; c; c = c->parentCanvas()) {
    // A disabled raycaster does not end the search; an enabled one on a canvas further up still
    // counts.
    const auto* r = c->getComponent<GraphicRaycaster>();
    if (r && r->isActiveAndEnabled()) return true;
  }
  return false;
}

// Both edges count, so a point on the border shared by two rectangles lies in both.
bool containsInclusive(const Rect& r, Vec2 p) {
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

class HitVisitor : public CanvasVisitor {
 public:
  HitVisitor(Vec2 point, Canvas& canvas, int layer, std::vector<RaycastResult>& out)
      : point_(point), canvas_(canvas), layer_(layer), out_(out), first_(out.size()) {}
  void graphic(Graphic& g, const WalkState& state, bool) override {
    // Counted before any test can reject the graphic, so depth is its place among all visited
    // graphics, not among the hits.
    const int depth = depth_++;
    if (!g.raycastTarget() || !state.blocksRaycasts) return;
    if (state.clipped && !containsInclusive(state.clip, point_)) return;
    const RectTransform* rt = g.rectTransform();
    if (!rt) return;
    Vec2 local;
    if (!screenPointToLocalPointInRectangle(*rt, point_, nullptr, local)) return;
    if (!containsInclusive(rt->rect(), local) || !g.hitsLocalPoint(local)) return;
    RaycastResult hit;
    hit.gameObject = &g.gameObject();
    hit.graphic = &g;
    hit.canvas = &canvas_;
    hit.screenPosition = point_;
    hit.sortingLayer = layer_;
    hit.sortingOrder = canvas_.sortingOrder();
    hit.depth = depth;
    out_.push_back(hit);
  }
  /// Puts this canvas's hits topmost first.
  void finish() { std::reverse(out_.begin() + static_cast<std::ptrdiff_t>(first_), out_.end()); }

 private:
  Vec2 point_;
  Canvas& canvas_;
  int layer_;
  std::vector<RaycastResult>& out_;
  // Where this canvas's hits begin in out_; finish() must leave the earlier, higher canvases' hits
  // as they are.
  size_t first_;
  int depth_ = 0;
};

}  // namespace

void GraphicRaycaster::onEnable() { EventSystem::get(); }

void raycastAll(UiSystem& ui, Vec2 screen, std::vector<RaycastResult>& out) {
  out.clear();
  // This list belongs to the UI system, so nothing called inside the loop may refill it.
  std::vector<Canvas*>& sorted = ui.scratchCanvases();
  ui.sortingCanvases(sorted);
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
    Canvas& c = **it;
    if (!takesHits(c)) continue;
    HitVisitor visitor(screen, c, ui.sortingLayers().rank(c.sortingLayerName()), out);
    walkCanvas(c, visitor);
    visitor.finish();
  }
}

}  // namespace kiosa::ui

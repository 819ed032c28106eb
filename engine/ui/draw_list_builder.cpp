/*
 * Refills the draw list by walking each sorting canvas in turn with one visitor. The walk calls
 * back for graphics, which draw themselves into the list, and for mask boundaries, which become
 * PushClip and PopClip commands. All of this happens between beginCanvas and endCanvas, so each
 * canvas gets its own range.
 */
#include "engine/ui/draw_list_builder.h"

#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace kiosa::ui {
namespace {

class DrawVisitor : public CanvasVisitor {
 public:
  explicit DrawVisitor(DrawList& out) : out_(out) {}
  void graphic(Graphic& g, const WalkState& state, bool shown) override {
    if (!shown) return;
    const RectTransform* rt = g.rectTransform();
    if (!rt) return;
    if (state.clipped) {
      const Rect bounds = screenBounds(*rt);
      const Rect overlap = intersect(bounds, state.clip);
      // Rectangles that merely touch the clip's edge have zero overlap and are dropped.
      if (overlap.width <= 0 || overlap.height <= 0) return;
    }
    g.draw(out_, state.alpha);
  }
  void enterClip(const Rect& clip) override { out_.add(DrawKind::PushClip).clip = clip; }
  void leaveClip() override { out_.add(DrawKind::PopClip); }

 private:
  DrawList& out_;
};

}  // namespace

void buildDrawList(UiSystem& ui, DrawList& out) {
  out.clear();
  std::vector<Canvas*>& sorted = ui.scratchCanvases();
  ui.sortingCanvases(sorted);
  DrawVisitor visitor(out);
  for (Canvas* c : sorted) {
    // Render mode, camera and plane distance come from the root canvas, while layer and order are
    // the sorting canvas's own.
    const Canvas& root = *c->rootCanvas();
    CanvasDraw info;
    info.canvas = c->id();
    info.renderMode = root.renderMode();
    info.camera = root.worldCamera();
    info.planeDistance = root.planeDistance();
    info.sortingLayer = ui.sortingLayers().rank(c->sortingLayerName());
    info.sortingOrder = c->sortingOrder();
    out.beginCanvas(info);
    walkCanvas(*c, visitor);
    out.endCanvas();
  }
}

}  // namespace kiosa::ui

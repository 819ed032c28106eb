/*
 * Registers a canvas with the UiSystem while it is enabled and answers questions about its place
 * by walking up the scene. No parent is cached: parentCanvas() searches afresh, and rootCanvas(),
 * sortingCanvas() and scaleFactor() build on it, so moving or disabling an ancestor shows in the
 * next call.
 */
#include "engine/ui/canvas.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace kiosa::ui {

Canvas::~Canvas() {
  // Covers destruction without a preceding onDisable(), which would otherwise leave the system
  // with a dangling canvas.
  if (registered_)
    if (UiSystem* ui = UiSystem::find()) ui->removeCanvas(*this);
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

void Canvas::onEnable() {
  if (!rectTransform()) {
    Log::error("Canvas on '" + name() + "' needs a RectTransform; it draws nothing.");
    return;
  }
  registered_ = true;
  UiSystem::get().addCanvas(*this);
}

void Canvas::onDisable() {
  if (!registered_) return;
  registered_ = false;
  if (UiSystem* ui = UiSystem::find()) ui->removeCanvas(*this);
}

void Canvas::setRenderMode(RenderMode mode) {
  renderMode_ = mode;
  if (UiSystem* ui = UiSystem::find()) ui->refreshCanvas(*this);
}

Canvas* Canvas::parentCanvas() const {
  for (SceneObject* o = gameObject().parent(); o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->isActiveAndEnabled()) return canvas;
  return nullptr;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = c->parentCanvas()) c = p;
  return const_cast<Canvas*>(c);
}

const Canvas& Canvas::sortingCanvas() const {
  const Canvas* c = this;
  // Stops at the first canvas that overrides sorting, or at the root. A plain canvas nested in an
  // overriding one therefore sorts with that one, not with the root.
  while (!c->overrideSorting_) {
    Canvas* p = c->parentCanvas();
    if (!p) break;
    c = p;
  }
  return *c;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  // While the root is not registered, the factor given to setScaleFactor() stands in for the
  // applied one.
  return root->registered_ ? root->appliedScaleFactor_ : root->ownScaleFactor_;
}

void Canvas::setScaleFactor(float s) {
  // Written as a negated test so that NaN is refused too; s <= 0 would let it through.
  if (!(s > 0)) {
    Log::error("Canvas scale factor must be positive; got " + std::to_string(s) + ".");
    return;
  }
  ownScaleFactor_ = s;
  if (UiSystem* ui = UiSystem::find()) ui->refreshCanvas(*this);
}

float Canvas::referencePixelsPerUnit() const {
  const CanvasScaler* scaler = rootCanvas()->getComponent<CanvasScaler>();
  return scaler ? scaler->referencePixelsPerUnit() : 100.0f;
}

void Canvas::forceUpdateCanvases() {
  if (UiSystem* ui = UiSystem::find()) ui->forceUpdateCanvases();
}

}  // namespace kiosa::ui

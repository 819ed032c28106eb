/*
 * Finds a graphic's canvas by walking up its parents, mixes its draw colour, and passes changes of
 * its layout sizes to the UI system, if one exists.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace kiosa::ui {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const {
  for (SceneObject* o = &gameObject(); o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->isActiveAndEnabled()) return canvas;
  return nullptr;
}

Color Graphic::drawColor(float groupAlpha) const {
  Color c = color_ * tint_;
  // Only alpha takes the group factor: 0.5 under a 0.5 group draws at 0.25.
  c.a *= groupAlpha;
  return c;
}

void Graphic::markLayoutDirty() {
  if (RectTransform* rt = rectTransform())
    if (UiSystem* ui = UiSystem::find()) ui->layoutInputChanged(*rt);
}

}  // namespace kiosa::ui

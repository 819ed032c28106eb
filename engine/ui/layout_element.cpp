/*
 * Stores hand-set layout sizes and reports the object's RectTransform to the UiSystem when a value
 * really changes.
 */
#include "engine/ui/layout_element.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace kiosa::ui {

void LayoutElement::set(float& field, float v) {
  if (field == v) return;
  field = v;
  markDirty();
}

void LayoutElement::setIgnoreLayout(bool on) {
  if (ignoreLayout_ == on) return;
  ignoreLayout_ = on;
  markDirty();
}

void LayoutElement::setLayoutPriority(int p) {
  if (layoutPriority_ == p) return;
  layoutPriority_ = p;
  markDirty();
}

void LayoutElement::markDirty() {
  // Without a RectTransform or a UiSystem there is nothing to notify.
  if (auto* rt = dynamic_cast<RectTransform*>(&transform()))
    if (UiSystem* ui = UiSystem::find()) ui->layoutInputChanged(*rt);
}

}  // namespace kiosa::ui

/*
 * Reports the rectangle to the UI system whenever a fit mode changes and leaves the resizing to
 * fitAlong, which the layout calls run for one axis at a time.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace kiosa::ui {

void ContentSizeFitter::setFit(int axis, FitMode m) {
  if (fit_[axis] == m) return;
  fit_[axis] = m;
  markDirty();
}

void ContentSizeFitter::markDirty() {
  // A transform that is not a RectTransform, or a missing UiSystem, makes this do nothing.
  if (auto* rt = dynamic_cast<RectTransform*>(&transform()))
    if (UiSystem* ui = UiSystem::find()) ui->layoutInputChanged(*rt);
}

void ContentSizeFitter::fitAlong(int axis) {
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (!rt || fit_[axis] == FitMode::Unconstrained) return;
  const float size = fit_[axis] == FitMode::MinSize ? minSize(*rt, axis) : preferredSize(*rt, axis);
  rt->setSizeWithCurrentAnchors(axis == 0 ? Axis::Horizontal : Axis::Vertical, size);
}

}  // namespace kiosa::ui

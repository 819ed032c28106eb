/*
 * Builds the canvas a window group draws on and keeps its sorting order in step with the group's
 * depth. awake adds or reuses the components and keeps handles to the canvas and scaler; start
 * then applies the depth and stretches the node. SetDepth and onResolutionChange update those same
 * components later.
 */
#include "ui/window/window_wid_group.h"

#include "engine/core/scene_object.h"
#include "engine/resources/layer_names.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "kernel/settings/sdk_config.h"
#include "ui/extensions/kiosa_extension.h"
#include "ui/facade/t_adapter.h"

namespace Zun {
namespace {

constexpr int kExtraShaderChannels = 7;

}  // namespace

void WindowWidGroup::awake() {
  kiosa::SceneObject& node = gameObject();
  // With an unknown layer name the node keeps the layer it has.
  if (std::optional<int> layer = kiosa::layerNames().layerOf(SDKConfig::instance().sUIGroup)) node.setLayer(*layer);
  kiosa::ui::Canvas& canvas = KiosaExtension::GetOrAddComponent<kiosa::ui::Canvas>(node);
  canvas.setAdditionalShaderChannels(kExtraShaderChannels);
  canvas.setRenderMode(kiosa::ui::RenderMode::ScreenSpaceOverlay);
  _cachedCanvas = canvas;
  kiosa::ui::CanvasScaler& scaler = KiosaExtension::GetOrAddComponent<kiosa::ui::CanvasScaler>(node);
  scaler.setUiScaleMode(kiosa::ui::ScaleMode::ScaleWithScreenSize);
  scaler.setReferenceResolution(TAdapter::designSize());
  scaler.setScreenMatchMode(kiosa::ui::ScreenMatchMode::Expand);
  _canvasScaler = scaler;
  KiosaExtension::GetOrAddComponent<kiosa::ui::GraphicRaycaster>(node);
}

void WindowWidGroup::start() {
  // Picks up a depth set before awake, when there was no canvas to take it.
  applyDepth();
  if (auto* rect = dynamic_cast<kiosa::ui::RectTransform*>(&transform())) rect->stretchToParent();
}

void WindowWidGroup::SetDepth(int depth) {
  _iDepth = depth;
  applyDepth();
}

void WindowWidGroup::applyDepth() {
  if (!_cachedCanvas) return;
  _cachedCanvas->setOverrideSorting(true);
  // Depth 2 sorts at 20000 and depth 3 at 30000, so orders 20001 to 29999 lie between the two
  // groups.
  _cachedCanvas->setSortingOrder(_iDepth * DepthFactor);
}

void WindowWidGroup::onResolutionChange() {
  if (_canvasScaler) _canvasScaler->setReferenceResolution(TAdapter::designSize());
}

}  // namespace Zun

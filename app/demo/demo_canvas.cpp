/*
 * Builds the root object for a demo's own controls: a new object with a RectTransform gets an
 * overlay canvas and a raycaster. The sorting order is one constant, so two demo canvases share
 * the same order.
 */
#include "app/demo/demo.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"

namespace {

constexpr int kDemoSortingOrder = 32000;  // above every window of the game

}  // namespace

kiosa::SceneObject& createDemoCanvas(const std::string& name) {
  kiosa::SceneObject* go = kiosa::SceneObject::create<kiosa::ui::RectTransform>(name);
  auto* canvas = go->addComponent<kiosa::ui::Canvas>();
  canvas->setRenderMode(kiosa::ui::RenderMode::ScreenSpaceOverlay);
  canvas->setSortingOrder(kDemoSortingOrder);
  go->addComponent<kiosa::ui::GraphicRaycaster>();
  return *go;
}

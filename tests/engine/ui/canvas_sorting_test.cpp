/*
 * Checks the order in which canvases are drawn, from bottom to top. Each test adds canvases beside
 * or under the fixture's own "Canvas" and reads the sorted names from UiSystem. A nested canvas
 * takes its own place in that order only when it overrides sorting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace kiosa::ui::test {
namespace {

class CanvasSorting : public UiFixture {
 protected:
  // Without a parent the canvas becomes a root of its own.
  Canvas* makeCanvas(const std::string& name, int order, SceneObject* parent = nullptr, bool override = false) {
    SceneObject* o = SceneObject::create<RectTransform>(name, parent);
    auto* c = o->addComponent<Canvas>();
    c->setSortingOrder(order);
    c->setOverrideSorting(override);
    return c;
  }
  std::vector<std::string> drawOrder() {
    std::vector<Canvas*> sorted;
    UiSystem::get().sortingCanvases(sorted);
    std::vector<std::string> names;
    for (Canvas* c : sorted) names.push_back(c->name());
    return names;
  }
};

TEST_F(CanvasSorting, CameraCanvasesDrawBelowOverlaysThenLayerThenOrderThenHierarchy) {
  canvas->setSortingOrder(5);
  Canvas* top = makeCanvas("top", 30000);
  Canvas* world = makeCanvas("world", 40000);
  world->setRenderMode(RenderMode::ScreenSpaceCamera);
  Canvas* ui = makeCanvas("ui-layer", -10);
  ui->setSortingLayerName("UI");
  makeCanvas("tie", 5);  // same order as "Canvas", later in the hierarchy
  makeCanvas("nested-plain", 99999, canvasObject);
  makeCanvas("nested-override", 7, canvasObject, true);
  // Render mode outranks order, so "world" is first despite 40000; the layer outranks it too, so
  // "ui-layer" is last despite -10. "nested-plain" is missing because it draws as part of its
  // parent.
  EXPECT_EQ(drawOrder(), (std::vector<std::string>{"world", "Canvas", "tie", "nested-override", "top", "ui-layer"}));
  (void)top;
}

TEST_F(CanvasSorting, NestedCanvasWithoutOverrideDrawsWithItsParent) {
  Canvas* inner = makeCanvas("inner", 100, canvasObject);
  EXPECT_EQ(&inner->sortingCanvas(), canvas);
  EXPECT_EQ(inner->rootCanvas(), canvas);
  inner->setOverrideSorting(true);
  EXPECT_EQ(&inner->sortingCanvas(), inner);
  EXPECT_FALSE(inner->isRootCanvas());
}

TEST_F(CanvasSorting, UnknownSortingLayerDrawsAsDefaultAndIsReportedOnce) {
  int warnings = 0;
  auto token = Log::addListener([&](const LogRecord& r) { warnings += r.type == LogType::Warning; });
  makeCanvas("odd", 1)->setSortingLayerName("Nope");
  // Sorted twice on purpose: a warning on each pass would make the count 2.
  drawOrder();
  drawOrder();
  Log::removeListener(token);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(drawOrder(), (std::vector<std::string>{"Canvas", "odd"}));
}

}  // namespace
}  // namespace kiosa::ui::test

/*
 * Builds a sample page with one row per control template variant, places it under the given parent
 * and reports how many rows and scene objects came out. The rows are only descriptions until
 * GenerateNodes() makes their objects, and the count is taken from the finished tree.
 */
#include "debugpanel/ui/elements_showcase.h"

#include "debugpanel/ui/template_support.h"
#include "debugpanel/ui/utils.h"
#include "engine/ui/image.h"

namespace Zun::WID {
namespace {

// Counts the object itself plus its whole subtree, so a childless object gives 1.
int CountObjects(const kiosa::SceneObject& go) {
  int n = 1;
  for (const auto& child : go.children()) n += CountObjects(*child);
  return n;
}

}  // namespace

ShowcaseResult BuildElementsShowcase(kiosa::SceneObject& parent) {
  using namespace detail;
  const EleNode::ChildList rows = {
      EleStyle::LabelLayout("标签"),
      EleStyle::LabelPairLayout("名称:", "内容", "LabelPairLayout", 24),
      EleStyle::ButtonLayout("按钮"),
      EleStyle::ButtonLayout("Colour", {}, "ColourButton", {0, 0, 1, 1}, {1, 1, 1, 1}),
      EleStyle::InputFieldLayout("输入:", "text"),
      EleStyle::ToggleLayout("Toggle off", "Toggle on", true, true),
      EleStyle::ToggleLayout("Toggle"),
      EleStyle::TitleLineLayout("Title", 30, {0, 0, 0, 1}, {1, 1, 1, 1}),
      EleStyle::SliderLayout(0.5f),
  };
  auto column = FillStyle(Comps<kiosa::ui::Image, kiosa::ui::VerticalLayoutGroup>(), [](EleNode& node) {
    Utils::NodeComp<kiosa::ui::Image>(node).setColor({0.15f, 0.15f, 0.2f, 1});
    auto& group = Utils::NodeComp<kiosa::ui::VerticalLayoutGroup>(node);
    group.setPadding({10, 10, 10, 10});
    group.setSpacing(6);
    // With height neither expanded nor controlled, rows keep their own 30: nine of them need 270,
    // plus 8 gaps of 6 and 20 of padding, 338 in all.
    group.setChildForceExpandHeight(false);
    group.setChildControlHeight(false);
  });
  // Every row is 30 high; the layout spreads them over the width.
  auto row = std::make_shared<EleStyle>();
  row->size = {0, 30};
  StyleDict styles{{"Elements/*", row}};
  auto root = MakeNode("Elements", rows, column);
  Utils::GenerateNodes({root}, &styles, parent);
  // root->go is filled in by the generation above, so it must not be read earlier.
  return {static_cast<int>(rows.size()), CountObjects(*root->go)};
}

}  // namespace Zun::WID

// Node-tree walks: descendants by markers, storage keys, paths, lookups by name, children and
// the full-screen canvas set-up.

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/ui/ui_fixture.h"
#include "ui/facade/t_adapter.h"
#include "ui/reflection/t_node.h"

namespace Zun::Testing {
namespace {

using kiosa::SceneObject;

// Builds small trees of named nodes and compares what the TNode walks return with lists written
// out by hand. Markers in a name steer the walks: some hide only the node, others cut off
// everything below it, and the tests place a child under each marked node to tell the two apart.
// Walk results are compared in visiting order, storage results in key order. The canvas test works
// on components instead and runs the set-up twice on the same panel.
class NodeTree : public UiTest {
 protected:
  SceneObject* Node(const std::string& name, SceneObject* parent) { return SceneObject::create(name, parent); }
  static std::vector<std::string> Names(const std::vector<SceneObject*>& nodes) {
    std::vector<std::string> out;
    for (const SceneObject* n : nodes) out.push_back(n->name());
    return out;
  }
  static std::vector<std::string> Keys(const TNode::NodeMap& nodes) {
    std::vector<std::string> out;
    for (const auto& [key, node] : nodes) out.push_back(key);
    return out;
  }
};

TEST_F(NodeTree, GetAllChildrenSkipsByTheFirstCharacterOfEachName) {
  SceneObject* root = SceneObject::create("root");
  // The blank hides only the node that carries it: its child b is still visited and listed.
  Node("b", Node(" a", root));
  Node("c", root);
  Node("f", Node("$e", root));
  EXPECT_EQ(Names(TNode::GetAllChildren(*root)), (std::vector<std::string>{"root", "b", "c", "$e", "f"}))
      << "a blank is the skip character of the short form";
  // Characters in this list cut off the whole branch, so $e goes together with its child f. The
  // short form above has no such list and returns both.
  const char subtree[] = {'$'};
  std::vector<SceneObject*> handed;
  TNode::GetAllChildren(*root, handed, ' ', subtree);
  EXPECT_EQ(Names(handed), (std::vector<std::string>{"b", "c"})) << "a list handed in does not get the node";
}

TEST_F(NodeTree, StorageNodesReadsDollarAtAndHash) {
  SceneObject* root = SceneObject::create("root");
  // The key is the part before the hash, here x, and the walk does not go below such a node: y is
  // missing from the result.
  Node("y", Node("x#1", root));
  // A dollar drops the node and its branch, so hidden is not stored either.
  Node("hidden", Node("$gone", root));
  // An at sign drops only the node itself; visible below it is stored.
  Node("visible", Node("@skip", root));
  Node("dup", root);
  // Both nodes share one key, so the map holds a single dup and the clash is logged once.
  Node("dup", Node("holder", root));
  Node("off", root)->setActive(false);
  EXPECT_EQ(Keys(TNode::StorageNodes(*root)), (std::vector<std::string>{"dup", "holder", "root", "visible", "x"}));
  EXPECT_EQ(CountContaining("含有同名节点，名称为:dup"), 1u);
  EXPECT_EQ(TNode::StorageNodes(*root, true).count("off"), 1u) << "inactive nodes only when asked for";
}

TEST_F(NodeTree, PathsRunUpToTheGivenAncestorOrTheRoot) {
  SceneObject* root = SceneObject::create("root");
  SceneObject* a = Node("a", root);
  SceneObject* c = Node("c", Node("b", a));
  SceneObject* stranger = SceneObject::create("stranger");
  // The given ancestor is not part of the path: from c up to a gives b/c.
  EXPECT_EQ(TNode::GetNodeChildPath(*c, a), "b/c");
  EXPECT_EQ(TNode::GetNodeChildPath(*c), "root/a/b/c");
  // A node that is not above c never stops the climb, so the path is the same as with no ancestor
  // given.
  EXPECT_EQ(TNode::GetNodeChildPath(*c, stranger), "root/a/b/c");
  EXPECT_EQ(TNode::GetNodeChildPath(*root), "root");
  std::vector<std::string> list{"first"};
  // The names are appended from the root downwards, behind what the list already holds.
  EXPECT_EQ(TNode::GetNodePathList(*c, list), (std::vector<std::string>{"first", "root", "a", "b", "c"}));
}

TEST_F(NodeTree, LookupsByNameAndChildren) {
  SceneObject* root = SceneObject::create("root");
  SceneObject* off = Node("off", root);
  off->addComponent<kiosa::ui::CanvasGroup>();
  off->setActive(false);
  // The nested twin comes before the direct child of the same name, because deep is visited with
  // its branch before root's next child.
  SceneObject* twin = Node("twin", Node("deep", root));
  Node("twin", root);
  EXPECT_EQ(TNode::FindChild(*root, "twin"), twin) << "pre-order: the first one met";
  EXPECT_EQ(TNode::FindChild(*root, "off"), off) << "inactive nodes by default";
  EXPECT_EQ(TNode::FindChild(*root, "off", false), nullptr);
  EXPECT_EQ(TNode::FindChildComponent<kiosa::ui::CanvasGroup>(*root, "off"), nullptr) << "not by default here";
  EXPECT_NE(TNode::FindChildComponent<kiosa::ui::CanvasGroup>(*root, "off", true), nullptr);
  // Direct children only, inactive ones included: off, deep and the outer twin make 3, and the
  // nested twin is not counted.
  EXPECT_EQ(TNode::GetChildren<SceneObject>(*root).size(), 3u);
  EXPECT_EQ(TNode::GetChildren<kiosa::Transform>(*root).front(), &off->transform());
  // Children without the requested component are left out, and having none gives an empty list.
  EXPECT_TRUE(TNode::GetChildren<kiosa::ui::Image>(*root).empty());
}

TEST_F(NodeTree, InternalCanvasMakesAStretchedOverlayCanvas) {
  // The panel starts as a 50 by 50 rectangle away from the corner, so the stretched anchors and
  // zero size below can only come from InternalCanvas.
  SceneObject* panel = UiNode("panel", Canvas(), {10, 10, 50, 50});
  TNode::InternalCanvas(*panel, 31000);
  auto* canvas = panel->getComponent<kiosa::ui::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->renderMode(), kiosa::ui::RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(canvas->additionalShaderChannels(), 7);
  // The panel sits under the fixture's own canvas, so its sorting order is set as an override.
  EXPECT_TRUE(canvas->overrideSorting());
  EXPECT_EQ(canvas->sortingOrder(), 31000);
  EXPECT_NE(panel->getComponent<kiosa::ui::CanvasGroup>(), nullptr);
  EXPECT_NE(panel->getComponent<kiosa::ui::GraphicRaycaster>(), nullptr);
  auto& rect = static_cast<kiosa::ui::RectTransform&>(panel->transform());
  EXPECT_EQ(rect.anchorMin(), (kiosa::Vec2{0, 0}));
  EXPECT_EQ(rect.anchorMax(), (kiosa::Vec2{1, 1}));
  EXPECT_EQ(rect.sizeDelta(), (kiosa::Vec2{0, 0}));
  auto* scaler = panel->getComponent<kiosa::ui::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->uiScaleMode(), kiosa::ui::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler->screenMatchMode(), kiosa::ui::ScreenMatchMode::Expand);
  EXPECT_EQ(scaler->referenceResolution(), TAdapter::designSize());

  TNode::InternalCanvas(*panel, 5);
  EXPECT_EQ(panel->getComponent<kiosa::ui::Canvas>()->sortingOrder(), 5) << "a second call reuses the components";
  // getComponent would return one canvas even if a second had been added, so all of them are
  // collected and counted.
  std::vector<kiosa::ui::Canvas*> canvases;
  panel->getComponents(canvases);
  EXPECT_EQ(canvases.size(), 1u);
}

}  // namespace
}  // namespace Zun::Testing

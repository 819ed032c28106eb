// The node tree's "详情" buttons, tapped on screen, with and without the JSON mapper in the
// registry, and the inspector's switches once its target is gone.

#include <string>
#include <vector>

#include "debugpanel/pages/debug_page_info.h"
#include "debugpanel/pages/debug_page_node_info.h"
#include "debugpanel/pages/debug_page_node_tree_view.h"
#include "debugpanel/pages/node_tree_view_item_data.h"
#include "debugpanel/pages/node_tree_view_item_node.h"
#include "engine/core/object.h"
#include "engine/ui/input_injector.h"
#include "engine/ui/rect_transform.h"
#include "kernel/reflection/t_assembly.h"
#include "tests/debugpanel/panel_services_fixture.h"

namespace Zun::Testing {
namespace {

// Taps the detail buttons of the node tree with injected input and checks which toast or inspector
// comes up. SetUp makes a small scene, opens the tree from the Info page and waits for its rows;
// each test then finds a row by title and taps the middle of its button. The derived fixture runs
// the same path without the JSON mapper.
class NodeDetailTest : public PanelServicesTest {
 protected:
  void SetUp() override {
    PanelServicesTest::SetUp();
    a = kiosa::SceneObject::create("A");
    kiosa::SceneObject::create("A1", a);
    b = kiosa::SceneObject::create("B");
    auto& info = SubPage<DebugPageInfo>(0);
    Press(info.gameObject(), "查看节点");
    tree = dynamic_cast<DebugPageNodeTreeView*>(info.page_nodeTreeView.get());
    ASSERT_NE(tree, nullptr);
    Frames(2, kFrame);
  }

  /// Taps the middle of the detail button of the row in view titled `title`.
  void TapDetail(const std::string& title) {
    // Only rows in view have nodes, so a title scrolled out of sight ends in the failure below.
    for (const auto& handle : tree->scrollHandle->lVisiableItemNodes) {
      const auto& node = static_cast<NodeTreeViewItemNode&>(*handle);
      const auto* record = dynamic_cast<const NodeTreeViewItemData*>(node.itemData().get());
      if (!record || record->sTitle != title) continue;
      ASSERT_TRUE(node.img_showDetail);
      // Corners 0 and 2 lie diagonally opposite, so the mean of their x and y is the centre of the
      // button.
      const auto c = static_cast<const kiosa::ui::RectTransform&>(node.img_showDetail->transform()).worldCorners();
      kiosa::ui::InputInjector input{player};
      input.frameTime = kFrame;
      input.tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
      Frames(2, kFrame);
      return;
    }
    FAIL() << "no row in view titled " << title;
  }
  std::string SceneTitle() { return player.world().activeScene().name() + "(Scene)"; }

  kiosa::SceneObject* a = nullptr;
  kiosa::SceneObject* b = nullptr;
  DebugPageNodeTreeView* tree = nullptr;
};

TEST_F(NodeDetailTest, TheDetailOpensTheInspectorForALiveObjectOnly) {
  ASSERT_TRUE(TAssembly::GetType(DebugPageNodeTreeView::kMapperClass));
  // The scene's row has no object to inspect and gives the same tip as a destroyed one.
  TapDetail(SceneTitle());
  EXPECT_EQ(Toasts(), std::vector<std::string>{DebugPageNodeTreeView::kGoneTip});
  kiosa::destroy(b);  // its row stays until the next refresh
  Frames(1, kFrame);
  TapDetail("B");
  EXPECT_EQ(Toasts(), (std::vector<std::string>{DebugPageNodeTreeView::kGoneTip, DebugPageNodeTreeView::kGoneTip}));
  EXPECT_FALSE(tree->page_nodeInfo);

  TapDetail("A1");
  ASSERT_TRUE(tree->page_nodeInfo);
  EXPECT_EQ(tree->page_nodeInfo->target.get(), a->children()[0].get());
  // The inspector is a sibling of the tree page, not its child.
  EXPECT_EQ(tree->page_nodeInfo->gameObject().parent(), tree->gameObject().parent());
  EXPECT_NE(FindText(tree->page_nodeInfo->gameObject(), "\u00a0name : \"A1\""), nullptr);
}

TEST_F(NodeDetailTest, TheInspectorOfADestroyedTargetToastsAndKeepsItsRows) {
  TapDetail("A");
  DebugPageNodeInfo* page = tree->page_nodeInfo.get();
  ASSERT_NE(page, nullptr);
  // Taken while the target lives, to show later that a failed refresh leaves the list as it was.
  const size_t rows = page->scrollDataHandle->lAllItemData().size();
  ASSERT_GT(rows, 0u);
  kiosa::destroy(a);
  Frames(1, kFrame);
  // Asks for the component view of a dead target: the page toasts and puts both switches back, so
  // the node view stays selected.
  page->toggle_nodeCompInfo->setIsOn(true);
  Frames(2, kFrame);
  EXPECT_EQ(Toasts(), std::vector<std::string>{DebugPageNodeInfo::kGoneTip});
  EXPECT_FALSE(page->toggle_nodeCompInfo->isOn());
  EXPECT_TRUE(page->toggle_nodeInfo->isOn());
  EXPECT_EQ(page->scrollDataHandle->lAllItemData().size(), rows);
  // The second failure adds a toast of its own; the first is still on screen, hence two.
  page->OnToggleShowNonPublic(true);
  Frames(2, kFrame);
  EXPECT_EQ(Toasts().size(), 2u);
  EXPECT_EQ(page->scrollDataHandle->lAllItemData().size(), rows);
}

class NodeDetailWithoutMapperTest : public NodeDetailTest {
 protected:
  // The base SetUp asks this when it registers the panel types, before the tree page is opened.
  bool WithJsonMapper() const override { return false; }
};

TEST_F(NodeDetailWithoutMapperTest, EveryDetailButtonOnlyToastsThatTheMapperIsMissing) {
  ASSERT_FALSE(TAssembly::GetType(DebugPageNodeTreeView::kMapperClass));
  // The scene row would give the gone tip if the target were looked at first; the mapper is
  // checked before it.
  TapDetail(SceneTitle());
  TapDetail("A");
  EXPECT_EQ(Toasts(), (std::vector<std::string>{DebugPageNodeTreeView::kNoMapperTip, DebugPageNodeTreeView::kNoMapperTip}));
  EXPECT_FALSE(tree->page_nodeInfo);
}

}  // namespace
}  // namespace Zun::Testing

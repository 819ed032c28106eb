// The node tree and node inspector pages: row texts, the collapse filter, the tree's records,
// folding, the inspector's views and its copy text.

#include <string>
#include <vector>

#include "debugpanel/pages/debug_page_node_info.h"
#include "debugpanel/pages/debug_page_node_tree_view.h"
#include "debugpanel/pages/node_tree_view_item_data.h"
#include "debugpanel/pages/node_tree_view_item_node.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/rt/class_builder.h"
#include "engine/rt/json_mapping.h"
#include "engine/rt/member_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "tests/debugpanel/debugpanel_fixture.h"

namespace Zun::Testing {
namespace {

// Checks the node pages from the inside out: first the row texts and the collapse filter on
// hand-made records, then the tree and inspector pages over a small live scene. The tree page
// turns scenes and objects into records in pre-order, the filter picks those not under a folded
// row, and the text functions render them. The inspector fills the same kind of record from the
// registered members of its target. Visibility comes from the registration, so SetUp registers a
// probe class before any page is made.
const std::string kNbsp = "\u00a0";

// Makes an active, public record with no target object. The fold state is no constructor argument
// and is set afterwards.
std::shared_ptr<NodeTreeViewItemData> Row(int depth, int children, std::string title, bool expand = true) {
  auto row = std::make_shared<NodeTreeViewItemData>(nullptr, 0, depth, children, std::move(title), true, false);
  row->bExpand = expand;
  return row;
}

TEST(NodeRowTextTest, DepthTabsMarkNoBreakSpaceTitleAndCountWithColours) {
  struct Case {
    int depth, children;
    bool expand, active, nonPublic;
    std::string tree, inspector;
  };
  // The third case reads as one tab for depth 1, the folded mark because there are children and
  // expand is false, the no-break space, the title and "(3)". Without children there is neither
  // mark nor count. Inactive rows turn grey in the tree but half transparent in the inspector, and
  // only the inspector colours non-public rows.
  const Case cases[] = {
      {0, 2, true, true, false, "▽" + kNbsp + "T(2)", "▽" + kNbsp + "T(2)"},
      {2, 0, true, true, false, "\t\t" + kNbsp + "T", "\t\t" + kNbsp + "T"},
      {1, 3, false, true, false, "\t▷" + kNbsp + "T(3)", "\t▷" + kNbsp + "T(3)"},
      {1, 0, true, false, false, "<color=#666666>\t" + kNbsp + "T</color>", "<color=#ffffff77>\t" + kNbsp + "T</color>"},
      {0, 0, true, true, true, kNbsp + "T", "<color=#ff707e>" + kNbsp + "T</color>"},
      {0, 0, true, false, true, "<color=#666666>" + kNbsp + "T</color>", "<color=#ff707e77>" + kNbsp + "T</color>"},
  };
  // One buffer serves all rows and both functions, so text left over from an earlier row must not
  // leak into the next result.
  std::string buffer;
  for (const Case& c : cases) {
    NodeTreeViewItemData row(nullptr, 0, c.depth, c.children, "T", c.active, c.nonPublic);
    row.bExpand = c.expand;
    EXPECT_EQ(TreeRowText(row, buffer), c.tree) << c.tree;
    EXPECT_EQ(InspectorRowText(row, buffer), c.inspector) << c.inspector;
  }
}

// The filter remembers the fold it is inside from row to row. Rows therefore go through one filter
// in pre-order, and each pass starts with a new one.
std::vector<std::string> Pass(const std::vector<std::shared_ptr<NodeTreeViewItemData>>& rows) {
  NodeCollapseFilter filter;
  std::vector<std::string> shown;
  for (const auto& row : rows)
    if (filter(*row)) shown.push_back(row->sTitle);
  return shown;
}

TEST(NodeCollapseFilterTest, FoldingHidesTheSubtreeAndUnfoldingRestoresInnerFolds) {
  auto scene = Row(0, 2, "S"), a = Row(1, 2, "A"), a1 = Row(2, 1, "A1"), a1x = Row(3, 0, "A1x"), a2 = Row(2, 0, "A2"),
       b = Row(1, 0, "B");
  const std::vector<std::shared_ptr<NodeTreeViewItemData>> rows{scene, a, a1, a1x, a2, b};
  EXPECT_EQ(Pass(rows), (std::vector<std::string>{"S", "A", "A1", "A1x", "A2", "B"}));
  // A1 at depth 2 hides A1x at depth 3; A2, back at depth 2, ends the fold.
  a1->bExpand = false;
  EXPECT_EQ(Pass(rows), (std::vector<std::string>{"S", "A", "A1", "A2", "B"}));
  // Everything deeper than 1 is now hidden up to B, whatever A1's own state is.
  a->bExpand = false;
  EXPECT_EQ(Pass(rows), (std::vector<std::string>{"S", "A", "B"}));
  scene->bExpand = false;
  EXPECT_EQ(Pass(rows), (std::vector<std::string>{"S"}));
  scene->bExpand = true;
  a->bExpand = true;  // A1 stays folded
  EXPECT_EQ(Pass(rows), (std::vector<std::string>{"S", "A", "A1", "A2", "B"}));
}

// The members are all public to C++; which of them count as non-public is decided by the
// registration in SetUp.
class Probe : public kiosa::Behaviour {
 public:
  int shown = 7;
  int hidden = 3;
  int secret() const { return 5; }
};

class NodePagesTest : public DebugPanelTest {
 protected:
  void SetUp() override {
    DebugPanelTest::SetUp();
    InitFramework();
    kiosa::rt::registry()
        .add<Probe>("Tests.Probe")
        .base<kiosa::Behaviour>()
        .component()
        .field("shown", &Probe::shown)
        .field("hidden", &Probe::hidden, kiosa::rt::NonPublic)
        .property("secret", &Probe::secret, kiosa::rt::NonPublic);
    // Called for its effect: the canvas goes into the scene ahead of A, and the inspector test
    // expects sibling index 1 for A.
    Canvas();
    a = kiosa::SceneObject::create("A");
    kiosa::SceneObject::create("A1", a);
    // An empty name is listed as "Null" but leaves an empty segment in the path, hence "A//A2x"
    // for its child.
    kiosa::SceneObject* a2 = kiosa::SceneObject::create("", a);
    kiosa::SceneObject::create("A2x", a2);
    b = kiosa::SceneObject::create("B");
    // Only this object's own flag is cleared. A2x stays active itself but is inactive in the
    // hierarchy, a difference the tree and the inspector treat differently.
    a2->setActive(false);
  }

  std::vector<std::string> Titles(const List::ScrollView::DataList::ItemList& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(static_cast<const NodeTreeViewItemData&>(*item).sTitle);
    return out;
  }

  kiosa::SceneObject* a = nullptr;
  kiosa::SceneObject* b = nullptr;
};

TEST_F(NodePagesTest, TheTreeListsScenesAndObjectsInPreOrderAndFolds) {
  auto& page = DebugComp_Base::Init<DebugPageNodeTreeView>(Canvas());
  Frames(1);
  ASSERT_TRUE(page.scrollDataHandle);
  const auto& all = page.scrollDataHandle->lAllItemData();
  const std::string scene = kiosa::Player::current().world().activeScene().name() + "(Scene)";
  const std::vector<std::string> titles = Titles(all);
  ASSERT_GE(titles.size(), 6u);
  EXPECT_EQ(titles[0], scene);
  // The canvas and its objects may be listed before A, so the rows are checked relative to A. If A
  // is missing, the index equals the size and the next assertion stops before the slice.
  const auto at = std::find(titles.begin(), titles.end(), "A") - titles.begin();
  ASSERT_LT(static_cast<size_t>(at) + 4, titles.size());
  EXPECT_EQ(std::vector<std::string>(titles.begin() + at, titles.begin() + at + 5),
            (std::vector<std::string>{"A", "A1", "Null", "A2x", "B"}));
  const auto& rowA = static_cast<const NodeTreeViewItemData&>(*all[static_cast<size_t>(at)]);
  const auto& rowNull = static_cast<const NodeTreeViewItemData&>(*all[static_cast<size_t>(at) + 2]);
  const auto& rowDeep = static_cast<const NodeTreeViewItemData&>(*all[static_cast<size_t>(at) + 3]);
  EXPECT_EQ(rowA.iDepth, 1);
  // Direct children only: A1 and the unnamed object, not A2x.
  EXPECT_EQ(rowA.iChildCount, 2);
  // The scene has depth 0, A 1, the unnamed object 2 and A2x 3.
  EXPECT_EQ(rowDeep.iDepth, 3);
  EXPECT_EQ(rowDeep.sPath, "A//A2x");
  EXPECT_FALSE(rowNull.bIsActive);
  EXPECT_FALSE(rowDeep.bIsActive);  // under an inactive object

  // Folding changes the filtered list alone; the full list keeps its records, so its size still
  // serves for comparison after unfolding.
  page.OnBtnUnExpandAll();
  EXPECT_EQ(Titles(page.scrollDataHandle->lCurUsingData()), std::vector<std::string>{scene});
  page.OnBtnExpandAll();
  EXPECT_EQ(page.scrollDataHandle->lCurUsingData().size(), all.size());

  page.OnNodeImgPointerClick(rowA);
  ASSERT_TRUE(page.page_nodeInfo);
  EXPECT_EQ(page.page_nodeInfo->target.get(), a);

  page.bIncludePersistentScene = true;  // the page's own scene is the active one: no second scene row
  page.UpdateTreeViewNodes();
  int sceneRows = 0;
  for (const auto& item : page.scrollDataHandle->lAllItemData())
    sceneRows += static_cast<const NodeTreeViewItemData&>(*item).iDepth == 0;
  EXPECT_EQ(sceneRows, 1);
}

TEST_F(NodePagesTest, MembersArePropertiesThenFieldsNearestFirstEachNameOnce) {
  const kiosa::rt::ClassInfo& probe = kiosa::rt::registry().get<Probe>();
  std::vector<std::string> names;
  for (const auto* m : kiosa::rt::membersOf(probe, true)) names.push_back(m->name());
  // Properties precede fields and the class precedes its bases, so the probe's own property beats
  // those inherited from Behaviour.
  EXPECT_EQ(names.front(), "secret");
  EXPECT_NE(std::find(names.begin(), names.end(), "hidden"), names.end());
  for (const auto* m : kiosa::rt::membersOf(probe, false)) EXPECT_EQ(m->visibility(), kiosa::rt::Visibility::Public);
}

TEST_F(NodePagesTest, PublicFieldsOnlyJsonLeavesOutPropertiesAndNonPublicFields) {
  Probe* probe = a->addComponent<Probe>();
  const kiosa::rt::Registry& r = kiosa::rt::registry();
  kiosa::rt::JsonOptions fieldsOnly;
  fieldsOnly.publicFieldsOnly = true;
  // Equality with the whole object shows that "hidden", "secret" and the inherited "enabled" are
  // all left out. The default options below bring "enabled" back.
  EXPECT_EQ(kiosa::rt::objectToJson(r, r.ref(probe), fieldsOnly), kiosa::rt::Json::parse(R"({"shown":7})"));
  EXPECT_TRUE(kiosa::rt::objectToJson(r, r.ref(probe)).contains("enabled"));
}

TEST_F(NodePagesTest, TheInspectorsViewsSwitchExclusivelyAndMarkNonPublicAndInactiveRows) {
  // Disabled so that the component rows must come out inactive although A itself is active.
  a->addComponent<Probe>()->setEnabled(false);
  auto& page = DebugComp_Base::Init<DebugPageNodeInfo>(Canvas());
  // The target has to be set before the first frame, after which the rows are expected to be
  // there.
  page.target = a;
  Frames(1);
  auto titles = [&] { return Titles(page.scrollDataHandle->lAllItemData()); };
  // The lambda returns a copy of the list, so a loop over it does not depend on the page's own
  // list staying unchanged.
  auto rows = [&] { return page.scrollDataHandle->lAllItemData(); };
  const std::vector<std::string> node = titles();
  EXPECT_EQ(node.front(), "name : \"A\"");
  EXPECT_NE(std::find(node.begin(), node.end(), "siblingIndex : 1"), node.end());
  for (const auto& r : rows()) EXPECT_EQ(static_cast<const NodeTreeViewItemData&>(*r).iDepth, 0);

  page.toggle_nodeCompInfo->setIsOn(true);
  EXPECT_FALSE(page.toggle_nodeInfo->isOn());
  const std::vector<std::string> comps = titles();
  // A component's heading is the object's name followed by the registered class name; its members
  // sit one level deeper.
  EXPECT_NE(std::find(comps.begin(), comps.end(), "A (Tests.Probe)"), comps.end());
  EXPECT_NE(std::find(comps.begin(), comps.end(), "shown : 7"), comps.end());
  // Non-public members stay out until the switch further down is turned on.
  EXPECT_EQ(std::find(comps.begin(), comps.end(), "hidden : 3"), comps.end());
  for (const auto& r : rows()) {
    const auto& row = static_cast<const NodeTreeViewItemData&>(*r);
    if (row.sTitle == "shown : 7") {
      EXPECT_EQ(row.iDepth, 1);
      EXPECT_FALSE(row.bIsActive);  // a disabled behaviour
    }
  }
  // The selected view cannot be switched off by itself, only by choosing the other one.
  page.toggle_nodeCompInfo->setIsOn(false);  // the view stays
  EXPECT_TRUE(page.toggle_nodeCompInfo->isOn());
  EXPECT_FALSE(page.toggle_nodeInfo->isOn());

  page.OnToggleShowNonPublic(true);
  for (const auto& r : rows()) {
    const auto& row = static_cast<const NodeTreeViewItemData&>(*r);
    const bool nonPublic = row.sTitle == "hidden : 3" || row.sTitle == "secret : 5";
    if (nonPublic || row.sTitle == "shown : 7") {
      EXPECT_EQ(row.bIsNonPublic, nonPublic) << row.sTitle;
    }
  }
  const std::string copy = page.CopyText();
  // Order of the rows: own property, inherited property, then the fields as registered, with one
  // tab for each level of depth.
  EXPECT_NE(copy.find("A (Tests.Probe)\n\tsecret : 5\n\tenabled : false\n\tshown : 7\n\thidden : 3\n"), std::string::npos)
      << copy;
}

// The node view greys by the target's own flag: an object active itself under an inactive parent
// shows plain rows.
TEST_F(NodePagesTest, TheNodeViewIsGreyedByTheTargetsOwnActiveFlagOnly) {
  kiosa::SceneObject* a2 = a->children()[1].get();
  const struct {
    // A2x is the telling case: the tree marks it inactive because of its parent, but here its own
    // flag leaves it plain.
    kiosa::SceneObject* target;
    bool plain;
  } cases[] = {{a, true}, {a2, false}, {a2->children()[0].get(), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target->name());
    auto& page = DebugComp_Base::Init<DebugPageNodeInfo>(Canvas());
    page.target = c.target;
    Frames(1);
    // With no visible rows the loop would check nothing and the case would pass emptily.
    ASSERT_FALSE(page.scrollHandle->lVisiableItemNodes.empty());
    for (const auto& node : page.scrollHandle->lVisiableItemNodes) {
      const std::string text = static_cast<NodeTreeViewItemNode&>(*node).text_Title->text();
      if (c.plain)
        EXPECT_EQ(text.find("<color"), std::string::npos) << text;
      else
        EXPECT_TRUE(text.starts_with("<color=#ffffff77>")) << text;
    }
    // Removes the page before the next case builds its own on the same canvas; the frame lets the
    // destruction take effect.
    kiosa::destroy(&page.gameObject());
    Frames(1);
  }
}

TEST_F(NodePagesTest, TheDetailButtonsKeepToTheViewportsRightEdgeUnderBothScrolls) {
  // Every third name is long, ten of the thirty, so rows differ in width and the list is taller
  // than the viewport.
  for (int i = 0; i < 30; ++i) kiosa::SceneObject::create(i % 3 ? "n" : "an-object-with-a-long-name-" + std::to_string(i));
  auto& page = DebugComp_Base::Init<DebugPageNodeTreeView>(Canvas());
  Frames(2);
  List::ScrollView& view = *page.scrollHandle;
  auto expectAtTheRightEdge = [&](const char* when) {
    SCOPED_TRACE(when);
    // Corner 2 is on the right side and corner 1 on the left, so their distance in x is the
    // button's width of 100.
    const float right = view.viewportRect->worldCorners()[2].x;
    ASSERT_FALSE(view.lVisiableItemNodes.empty());
    for (const auto& handle : view.lVisiableItemNodes) {
      const auto& node = static_cast<NodeTreeViewItemNode&>(*handle);
      ASSERT_TRUE(node.img_showDetail);
      const auto corners = static_cast<const kiosa::ui::RectTransform&>(node.img_showDetail->transform()).worldCorners();
      EXPECT_NEAR(corners[2].x, right, 0.01f) << node.text_Title->text();
      EXPECT_NEAR(corners[2].x - corners[1].x, 100, 0.01f) << node.text_Title->text();
    }
  };
  expectAtTheRightEdge("at the top");
  // Vertical position 0 is the bottom of the list.
  view.scrollRect->setVerticalNormalizedPosition(0);
  Frames(1);
  expectAtTheRightEdge("scrolled to the bottom");
  // Makes the content 150 wider than the viewport, so that scrolling fully right shifts its left
  // edge to -150.
  const float wider = view.viewportRect->rect().width + 150;
  view.contentRect->setSizeDelta({wider, view.contentRect->sizeDelta().y});
  view.scrollRect->setHorizontalNormalizedPosition(1);
  Frames(1);

  // Proves that the sideways scroll really happened; without it the last check would merely repeat
  // the one before.
  ASSERT_NEAR(view.contentRect->offsetMin().x, -150, 0.01f);
  expectAtTheRightEdge("scrolled to the right");
}

}  // namespace
}  // namespace Zun::Testing

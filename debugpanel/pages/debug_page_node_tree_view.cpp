/*
 * Lists the objects of one or two scenes as a tree of collapsible rows and opens a
 * DebugPageNodeInfo for a chosen object. UpdateTreeViewNodes walks the scenes into a flat list of
 * records, parents ahead of their children, and gives it to the scroll view that ExOperation set
 * up. FilterFunc decides which records are shown, and a click flips a record's bExpand and filters
 * again without walking the scenes. The tree is therefore a snapshot: objects made or destroyed
 * later show up only after another UpdateTreeViewNodes. As `filter` keeps state during a pass, it
 * is reset around each one.
 */
#include "debugpanel/pages/debug_page_node_tree_view.h"

#include <utility>

#include "debugpanel/pages/debug_page_node_info.h"
#include "debugpanel/pages/node_page_layout.h"
#include "debugpanel/pages/node_tree_view_item_node.h"
#include "debugpanel/pages/node_tree_view_scroll.h"
#include "debugpanel/shell/debug_panel_main_panel.h"
#include "debugpanel/ui/template_support.h"
#include "engine/core/player.h"
#include "engine/core/scene.h"
#include "engine/rt/registry.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/event_data.h"
#include "engine/ui/screen_conversion.h"
#include "engine/ui/scroll_rect.h"
#include "kernel/reflection/t_assembly.h"
#include "ui/facade/zun_ui.h"

namespace Zun {

using namespace WID;
using namespace WID::detail;

EleNodePtr DebugPageNodeTreeView::GetNode() {
  // Held by the callbacks in place of `this`, so that they do nothing once the page is destroyed.
  const kiosa::Handle<DebugPageNodeTreeView> self(this);
  auto on = [self](void (DebugPageNodeTreeView::*action)()) {
    return [self, action] {
      if (DebugPageNodeTreeView* page = self.get()) (page->*action)();
    };
  };
  auto button = [](const char* text, std::function<void()> action) {
    return PreStyleHelp::ButtonLayout(DebugPanelMainPanel::baseBtnStyle, text, std::move(action), "ButtonLayout");
  };
  // Only stores the choice. The rows change at the next UpdateTreeViewNodes, for which the refresh
  // button is there.
  auto include = [self](bool isOn) {
    if (DebugPageNodeTreeView* page = self.get()) page->bIncludePersistentScene = isOn;
  };
  return MakeNode(
      "Page_NodeTreeView",
      {NodePageLayout::TitleLine(sName(), on(&DebugPageNodeTreeView::OnBtnClose)),
       NodePageLayout::Line("Layout_BtnBar", {button("刷新", on(&DebugPageNodeTreeView::UpdateTreeViewNodes)),
                                              button("展开全部", on(&DebugPageNodeTreeView::OnBtnExpandAll)),
                                              button("折叠全部", on(&DebugPageNodeTreeView::OnBtnUnExpandAll)),
                                              EleStyle::ToggleLayout("包括子场景", "", bIncludePersistentScene, true, include,
                                                                     nullptr, "ToggleLayout", 18)}),
       MakeNode("Layout_TreeGraph", {NodePageLayout::ScrollArea("scroller_nodeTree")})});
}

StyleDict DebugPageNodeTreeView::GetStyles() {
  StyleDict styles = NodePageLayout::Styles("Page_NodeTreeView", {0, 0, 0, 1});
  // The large flexible height gives the tree the space left below the title and the button bar.
  auto graph = NewStyle(Comps<kiosa::ui::LayoutElement, kiosa::ui::HorizontalLayoutGroup>(), [](EleNode& node) {
    Utils::NodeComp<kiosa::ui::LayoutElement>(node).setFlexibleHeight(999);
    Utils::NodeComp<kiosa::ui::HorizontalLayoutGroup>(node).setSpacing(10);
  });
  styles["Page_NodeTreeView/Layout_TreeGraph"] = graph;
  return styles;
}

// Follows a fixed order: find the content node, build the row template in it, create the scroll
// view from that template, then attach the callbacks. Each step uses the result of the one before.
// Records can be added only after this, since scrollDataHandle is null until then.
void DebugPageNodeTreeView::ExOperation() {
  kiosa::SceneObject& root = gameObject();
  contentNode = &Utils::FindComp<kiosa::ui::RectTransform>(root, "Layout_TreeGraph/scroller_nodeTree/Viewport/Content");
  kiosa::ui::RectTransform& row = NodePageLayout::GenerateRowTemplate(contentNode->gameObject(), true);
  List::ScrollView& view = List::ScrollView::CreateScrollViewFromScrollRect(
      Utils::FindComp<kiosa::ui::ScrollRect>(root, "Layout_TreeGraph/scroller_nodeTree"), row, List::ScrollViewConfig{},
      {&kiosa::rt::registry().get<NodeTreeViewScroll>()});
  scrollHandle = &view;
  const kiosa::Handle<DebugPageNodeTreeView> self(this);
  view.UpdateNodeDataAndIndexCallBack = [self](List::ScrollViewNodeBase& node, const List::ScrollView::Record& data) {
    if (DebugPageNodeTreeView* page = self.get()) page->OnUpdateNodeDataAndIndexCallBack(node, data);
  };
  scrollDataHandle = view.dataList;
  // Records of another type get true, as does everything once the page is gone; the rest is left
  // to `filter`, which goes by the records' expanded state.
  scrollDataHandle->FilterFunc = [self](List::ScrollView::DataList&, const List::ScrollView::Record& data) {
    DebugPageNodeTreeView* page = self.get();
    const auto* record = dynamic_cast<const NodeTreeViewItemData*>(data.get());
    return !page || !record || page->filter(*record);
  };
}

// The filter is reset along with the data, so that nothing it noted about the old rows affects the
// new ones.
void DebugPageNodeTreeView::ClearTreeViewNodes() {
  filter.Reset();
  if (scrollDataHandle) scrollDataHandle->ClearData(false);
}

void DebugPageNodeTreeView::UpdateTreeViewNodes() {
  ClearTreeViewNodes();
  if (!scrollDataHandle) return;
  kiosa::World& world = kiosa::Player::current().world();
  // The active scene comes first, so scenes.front() below is valid.
  std::vector<const kiosa::Scene*> scenes{&world.activeScene()};
  if (bIncludePersistentScene) {
    // The second scene is the one holding the topmost ancestor of this page. It is added only if
    // it differs from the active scene, which would otherwise be listed twice.
    const kiosa::Scene* own = gameObject().transform().root()->gameObject().scene();
    if (own && own != scenes.front()) scenes.push_back(own);
  }
  ItemList records;
  for (const kiosa::Scene* scene : scenes) {
    // A scene gets a row of its own at depth 0, and its root objects hang below it at depth 1.
    // They start with an empty path, so paths begin with the root object's name and leave out the
    // scene. The -1 lifts the depth limit.
    auto sceneRow = std::make_shared<NodeTreeViewItemData>(*scene, nullptr, 0, scene->rootCount());
    records.push_back(sceneRow);
    for (int i = 0; i < scene->rootCount(); ++i)
      GetNodeTreeViewArr(*scene->roots()[static_cast<size_t>(i)], sceneRow, 1, i, records, "", -1);
  }
  filter.Reset();
  scrollDataHandle->AddItemDataToSourceEnd(records);
  filter.Reset();
}

// Adds rootGo and then, child by child, everything below it, so a row's descendants follow it
// directly. A root "Canvas" with a child "Panel" gives "Canvas" at depth 1 and "Canvas/Panel" at
// depth 2.
void DebugPageNodeTreeView::GetNodeTreeViewArr(kiosa::SceneObject& rootGo,
                                               const std::shared_ptr<NodeTreeViewItemData>& parentData, int depth,
                                               int iSiblingIndex, ItemList& result, const std::string& sPath,
                                               int iMaxSearchDepth) {
  // A negative limit means none. With a limit of 2, objects at depth 3 are left out. An object
  // being destroyed is skipped together with all that is below it.
  if ((iMaxSearchDepth >= 0 && depth > iMaxSearchDepth) || rootGo.destroyRequested()) return;
  const std::string path = sPath.empty() ? rootGo.name() : sPath + "/" + rootGo.name();
  auto row = std::make_shared<NodeTreeViewItemData>(rootGo, parentData, iSiblingIndex, depth, path, rootGo.childCount());
  result.push_back(row);
  for (int i = 0; i < rootGo.childCount(); ++i)
    GetNodeTreeViewArr(*rootGo.children()[static_cast<size_t>(i)], row, depth + 1, i, result, path, iMaxSearchDepth);
}

void DebugPageNodeTreeView::OnUpdateNodeDataAndIndexCallBack(List::ScrollViewNodeBase& node,
                                                             const List::ScrollView::Record& data) {
  auto* row = dynamic_cast<NodeTreeViewItemNode*>(&node);
  const auto* record = dynamic_cast<const NodeTreeViewItemData*>(data.get());
  if (!row || !record) return;
  // The row may already be without its text component, hence the test. sDepthHolder is passed on
  // to TreeRowText together with the record.
  if (kiosa::ui::Text* text = row->text_Title.get()) text->setText(TreeRowText(*record, sDepthHolder));
  const kiosa::Handle<DebugPageNodeTreeView> self(this);
  row->OnNodePointerClick = [self](NodeTreeViewItemNode& clicked, kiosa::ui::PointerEventData& e) {
    if (DebugPageNodeTreeView* page = self.get()) page->OnNodePointerClick(clicked, e);
  };
}

// Splits a click in two: a press inside the detail image opens the info page, and any other click
// folds or unfolds the row. If there is no image, or the press cannot be converted to its units,
// the click counts as one on the row.
void DebugPageNodeTreeView::OnNodePointerClick(NodeTreeViewItemNode& node, kiosa::ui::PointerEventData& eventData) {
  if (!scrollDataHandle) return;
  if (kiosa::ui::Image* image = node.img_showDetail.get()) {
    // The press in the detail image's own units, so that a scaled canvas does not shift the area.
    const auto& imageRect = static_cast<const kiosa::ui::RectTransform&>(image->transform());
    kiosa::Vec2 local;
    if (kiosa::ui::screenPointToLocalPointInRectangle(imageRect, eventData.pressPosition, nullptr, local) &&
        imageRect.rect().contains(local)) {
      // Without the mapper class only the tip appears; the row is not folded either.
      if (!TAssembly::GetType(kMapperClass)) {
        ui::Tip(kNoMapperTip);
        return;
      }
      if (const auto* record = dynamic_cast<const NodeTreeViewItemData*>(node.itemData().get()))
        OnNodeImgPointerClick(*record);
      // Ends here even if the row had no usable record, so that a press on the image does not also
      // fold the row.
      return;
    }
  }
  const auto& view = scrollDataHandle->lCurUsingData();
  // The index refers to the filtered view and can be negative or past its end, so both bounds are
  // tested before the conversion to size_t.
  if (node.iCurListIndex < 0 || node.iCurListIndex >= static_cast<int>(view.size())) return;
  auto* record = dynamic_cast<NodeTreeViewItemData*>(view[static_cast<size_t>(node.iCurListIndex)].get());
  if (!record) return;
  record->bExpand = !record->bExpand;
  // bExpand has flipped by now, but without children the visible rows stay as they are and no
  // filter pass is needed.
  if (record->iChildCount <= 0) return;
  filter.Reset();
  scrollDataHandle->ApplyFilterFunc();
  filter.Reset();
}

// The record holds a handle taken when the tree was read, so the object may have gone since. That
// is checked before the open info page is touched, so a failed click leaves it in place.
void DebugPageNodeTreeView::OnNodeImgPointerClick(const NodeTreeViewItemData& data) {
  kiosa::SceneObject* target = data.go.get();
  if (!target || target->destroyRequested()) {
    ui::Tip(kGoneTip);
    return;
  }
  // Keeps a single info page: the former one is destroyed before the next is made.
  if (DebugPageNodeInfo* old = page_nodeInfo.get()) kiosa::destroy(&old->gameObject());
  kiosa::SceneObject* parent = gameObject().parent();
  if (!parent) return;
  DebugPageNodeInfo& info = DebugComp_Base::Init<DebugPageNodeInfo>(*parent);
  // Init has already built the page at this point. The page reads target in start(), so the
  // assignment must come before that runs.
  info.target = target;
  page_nodeInfo = &info;
}

// Changes the records in place and returns the same pointers, so the parent links held by other
// rows stay valid. Records of another type pass through unchanged.
void DebugPageNodeTreeView::SetAllExpanded(bool expand) {
  if (!scrollDataHandle) return;
  filter.Reset();
  scrollDataHandle->SetAllItemDataBy<cfg::DataBase>(
      [expand](const std::shared_ptr<cfg::DataBase>& item) {
        if (auto* record = dynamic_cast<NodeTreeViewItemData*>(item.get())) record->bExpand = expand;
        return item;
      },
      true);
  filter.Reset();
}

// An info page opened from here was created under this page's parent, so it is not a child that is
// destroyed along with the tree.
void DebugPageNodeTreeView::OnBtnClose() { kiosa::destroy(&gameObject()); }

}  // namespace Zun
